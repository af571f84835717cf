#pragma once
// The app's three font families, each registered twice: once under its own name and once with
// "CFF" appended, so the style sheet can give the two embeddings to different kinds of text.

#include <QString>
#include <QStringList>

namespace korvane {

struct EmbeddedFont {
    const char *family;  // the name the style sheet asks for
    const char *file;    // the font file that serves it, in app/assets/fonts
};

// Every file of this table is renamed by the build (app/theme/CMakeLists.txt, which lists them
// again) into the resource :/Korvane/fonts/FAMILY-NAME.ttc (NAME the file's without its suffix):
// a collection whose two faces are FAMILY and FAMILYCFF, sharing the file's glyphs.
inline constexpr EmbeddedFont kEmbeddedFonts[] = {
    {"swissNormal", "OpenSans-Regular.ttf"},
    {"swissNormal", "OpenSans-Bold.ttf"},
    {"thinNormal",  "Roboto-Light.ttf"},
    {"thinItalics", "Roboto-LightItalic.ttf"},
};

// Registers every embedding with QFontDatabase; call it once after the QGuiApplication exists
// and before the first window loads. Returns an empty list when all were registered, otherwise
// one sentence per font that was not; the app then falls back to the system's fonts.
QStringList loadEmbeddedFonts();

}  // namespace korvane
