#pragma once
// The name of a save's file, "KORVANE-" + the estimate's name + "-HISTORY.txt": the one rule the
// app's history folder, the full bill's heading and the command line's --load all read.

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::string_view kSaveFilePrefix = "KORVANE-";
inline constexpr std::string_view kSaveFileSuffix = "-HISTORY.txt";

std::string saveFileName(std::string_view estimateName);

struct SaveFileName {
    std::string estimateName;  // may be empty: "KORVANE--HISTORY.txt" is a save of no name
    // The prefix and no suffix: a name an earlier version cut at a "/". Such files still load.
    bool cutShort = false;
};

// The estimate's name in a file name without its folder; nothing for a name without the prefix.
std::optional<SaveFileName> parseSaveFileName(std::string_view fileName);

}  // namespace korvane
