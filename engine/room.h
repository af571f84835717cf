#pragma once
// Committing a room row: what one tick or keystroke in a room row does to the worksheet.

#include "estimate.h"
#include "roomrow.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// "DE20T" -> 20; any other id -> nothing.
std::optional<int> roomRowFromId(std::string_view id);

// The row's commit: the stored numbers follow the box and the texts, the row's cells D, E and C
// are written (only for a known row) and the whole chain runs.
void commitRoom(Estimate &estimate, std::optional<int> worksheetRow, RoomRow &row);
// The same without the chain, for a caller that commits several rows and then runs it once.
void writeRoom(Estimate &estimate, std::optional<int> worksheetRow, RoomRow &row);

// Row number of a room given by its worksheet row ("20") or its name, compared without regard
// to case and with runs of blanks folded ("main lounge" finds "MAIN  LOUNGE").
std::optional<int> findRoom(std::string_view roomOrRow);

// The ticked rooms (column C not 0) whose stored length or width is no usable size
// (isUsableSize), by their names in column B, in row order: the rooms whose fields are red.
std::vector<std::string> roomsWithoutUsableSize(const Worksheet &ws);

}  // namespace korvane
