#pragma once
// A file of ours that could not be read is never deleted (it may hold an afternoon's work):
// it is renamed beside itself under a name that says so and when, for the user to look at.

#include <QString>

namespace korvane {

// folder/stem.json -> folder/stem-unreadable-20261223T211935.json, a number added when that
// name is taken. Returns the new file name, or empty when the rename failed.
QString setAsideUnreadable(const QString &folder, const QString &stem);

}  // namespace korvane
