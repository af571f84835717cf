#pragma once
// A file of ours in the data folder (the price book, the kept work), read once at start. A file
// that cannot be read or used is never deleted (it may hold an afternoon's work): it is renamed
// beside itself under a name that says so and when, for the user to look at.

#include <QString>

#include <functional>
#include <string>
#include <string_view>

namespace korvane {

// folder/stem.json -> folder/stem-unreadable-20261223T211935.json, a number added when that
// name is taken. Returns the new file name, or empty when the rename failed.
QString setAsideUnreadable(const QString &folder, const QString &stem);

struct OwnFileRead {
    bool found = false;  // a file (or anything else) stood at the name
    bool used = false;   // it was read, and use took it
    QString why;         // else why not, as the end of a sentence
    QString aside;       // the name it was set aside under; empty when that failed too
};

// Reads folder/stem.json, regular files only and at most limit bytes (a FIFO at the name must
// not hang the start), and hands the bytes to use, which gives why it cannot take them or
// empty. A file that is there but cannot be read or used is set aside. What killed writes left
// in the folder goes on the way.
OwnFileRead readOwnFile(const QString &folder, const QString &stem, std::size_t limit,
                        const std::function<std::string(std::string_view)> &use);

}  // namespace korvane
