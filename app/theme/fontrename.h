#pragma once
// Gives a TrueType or OpenType font file a family name of the app's own, so the style can ask
// for "swissNormal" whichever font file serves it, and the same file can be registered a second
// time under another family name.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane {

struct [[nodiscard]] RenamedFont {
    std::string data;   // the whole font file with its new names; empty on error
    std::string error;  // why the file could not be renamed
    explicit operator bool() const { return error.empty(); }
};

// Replaces the family, full, unique and PostScript names and drops the typographic family
// names, which font matchers would otherwise prefer. The style name (Regular, Bold, Italic) and
// every other table are kept. `family` must be printable ASCII.
RenamedFont renameFontFamily(std::string_view font, std::string_view family);

// A TrueType collection of the font once under each family, renamed as renameFontFamily does.
// Its faces share every table but the names, so the glyphs are stored once: registering the
// collection gives every family while only one copy of the glyphs is read into memory.
RenamedFont fontCollection(std::string_view font, const std::vector<std::string_view> &families);

// The family name a font file, or the face of a collection, declares: the Windows English name,
// else the Macintosh one; empty when there is no such face.
std::string fontFamilyName(std::string_view font, std::size_t face = 0);

// Every name record of a font file (or of a collection's face) as {name id, text}, in the file's
// order; texts wider than ASCII show '?' for each such character. Empty when it cannot be read.
std::vector<std::pair<int, std::string>> fontNames(std::string_view font, std::size_t face = 0);

}  // namespace korvane
