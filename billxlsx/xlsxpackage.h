#pragma once
// The spreadsheet file is a zip package; the writer library names itself in it as the
// application. This sets the name of the program that really made the file.

#include <string>
#include <string_view>

namespace korvane {

// Rewrites docProps/app.xml of the package at path so that its Application is the given name.
// Empty on success, else why the package could not be changed (the file is then as it was).
std::string setPackageApplication(const std::string &path, std::string_view application);

}  // namespace korvane
