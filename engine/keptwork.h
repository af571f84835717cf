#pragma once
// The work on the estimator's home screen as it is kept between runs, so that a run that ends
// without warning (the phone kills the app, the battery dies) loses none of it.
//
// The text is JSON. "rows" is the rows in the save text format, so a person can read it as any
// save; "typed" holds what each row's two inputs held as typed ("4,5" is no number and "04.50"
// reads back as 4.5, yet both are what the user sees and goes on editing); "name" and "unsaved"
// are what the screen's title showed of a saved estimate.

#include "roomrow.h"

#include <string>
#include <string_view>

namespace korvane {

struct KeptWork {
    RoomRows rows{};           // stored values, boxes and typed texts, as the form holds them
    std::string estimateName;  // the save the rows were loaded from or saved as; empty when none
    bool unsaved = false;      // the rows changed since that save
};

// A kept file is a couple of kilobytes; anything far larger is not one of ours.
inline constexpr std::size_t kMaxKeptWorkBytes = 256 * 1024;

// Every box clear and every input blank or as a clear leaves it ("0"): nothing worth offering back.
bool isEmptyForm(const RoomRows &rows);

// The work as the kept file holds it. Never fails: a stored number the save text cannot hold
// (negative, an infinity, NaN) is written as 0; that is only ever a ticked row's, which
// readKeptWork works out from its typed texts again.
std::string keptWorkText(const KeptWork &work);

struct [[nodiscard]] KeptWorkRead {
    KeptWork work;
    std::string error;  // why the bytes are not kept work; then work is empty
    explicit operator bool() const { return error.empty(); }
};

// Only what keptWorkText writes is taken: every field present and of its type, all 54 fields of
// the save text. A ticked row's stored numbers are those of its typed texts, as its last commit
// made them.
KeptWorkRead readKeptWork(std::string_view bytes);

}  // namespace korvane
