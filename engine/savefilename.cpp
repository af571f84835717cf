/*
 * Joins an estimate's name to the fixed prefix and suffix and takes it out again, so a built name
 * parses back to the same estimate name.
 */
#include "savefilename.h"

namespace korvane {

std::string saveFileName(std::string_view estimateName)
{
    std::string name(kSaveFilePrefix);
    name += estimateName;
    name += kSaveFileSuffix;
    return name;
}

std::optional<SaveFileName> parseSaveFileName(std::string_view fileName)
{
    if (!fileName.starts_with(kSaveFilePrefix))
        return std::nullopt;
    const std::string_view rest = fileName.substr(kSaveFilePrefix.size());
    if (fileName.size() >= kSaveFilePrefix.size() + kSaveFileSuffix.size() && rest.ends_with(kSaveFileSuffix))
        return SaveFileName{std::string(rest.substr(0, rest.size() - kSaveFileSuffix.size())), false};
    // Everything after the prefix is the name: "KORVANE-Plot 7" gives "Plot 7".
    return SaveFileName{std::string(rest), true};
}

}  // namespace korvane
