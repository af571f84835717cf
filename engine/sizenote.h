#pragma once
// What a room's typed length or width means for the user: nothing to say, why it is no size,
// a quiet question about a size that looks like a slip, or that the room is not counted.
//
// The worksheet takes textToNumber of the text whatever is said here; these notes only explain.

#include <string>
#include <string_view>

namespace korvane {

enum class SizeNoteKind {
    Fine,      // nothing to say
    Error,     // the text gives no usable size: told in red, as the field's error
    Check,     // a usable size so large or so small that it may be a slip; blocks nothing
    Unticked,  // sizes typed into a room that is not included, said once for the row
};

struct SizeNote {
    SizeNoteKind kind = SizeNoteKind::Fine;
    std::string text;  // the sentence for the user; empty when Fine
};

// Sizes above this or below kSmallestLikelySize (0 excepted) get a Check note in a ticked room.
inline constexpr double kLargestLikelySize = 100;
inline constexpr double kSmallestLikelySize = 0.5;

// The note beside one typed size. An error is told whether or not the row is ticked, so the
// text is right before the row counts; a Check note only in a ticked row, where it counts.
// Never Unticked: that is the row's, from roomNote.
SizeNote sizeNote(std::string_view typed, bool ticked);

// The row's own note: Unticked when the row is not ticked and either text holds anything but
// a 0 (blank counts as 0); Check when it is ticked and a text is blank or 0; Fine otherwise.
SizeNote roomNote(bool ticked, std::string_view lengthText, std::string_view widthText);

// Whether a stored length or width can stand as a room's size: a finite number, not below 0.
// sizeNote gives an Error for exactly the texts whose number fails this.
bool isUsableSize(double value);

}  // namespace korvane
