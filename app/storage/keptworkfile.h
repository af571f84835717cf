#pragma once
// The estimator's work in progress, kept as kept-work.json in the app's data folder: beside the
// saves folder, never in it, so no list of saves ever shows it.

#include "keptwork.h"

#include <QString>

#include <optional>

namespace korvane {

struct KeptWorkFileRead {
    std::optional<KeptWork> work;  // the work kept last run; none when there is no file
    QString notice;                // one line for the user when a file was there but unreadable
};

class KeptWorkFile
{
public:
    static inline const QString kFileName = QStringLiteral("kept-work.json");

    // The data folder: KORVANE_DATA_DIR when set, else the app-data location.
    explicit KeptWorkFile(QString storageRoot);

    QString path() const;

    // A file that cannot be read or is not kept work is renamed aside, never deleted (it may be
    // all of an afternoon's rooms), and said so in the notice. What killed writes left beside
    // the file goes on the way.
    KeptWorkFileRead read() const;

    // Replaces the file with text as a whole or not at all (written beside it, flushed to the
    // disk, renamed over it); safe from any thread. Returns why not, or empty.
    QString write(const std::string &text) const;
    // No file afterwards; a file already gone is no failure. Returns why not, or empty.
    QString remove() const;

private:
    QString m_root;
};

}  // namespace korvane
