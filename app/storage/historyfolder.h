#pragma once
// The saves folder "myHistory" in the app's private storage directory: resolving paths in it,
// listing it, and reading and writing whole save files.

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>

namespace korvane {

// One item of the saves folder as the lists show it.
struct HistoryEntry {
    QString fname;    // the item's file name, extension included
    QDateTime datem;  // its last modification
};

struct HistoryRead {
    QByteArray bytes;  // the file's bytes, at most one more than a save text may hold
    QString error;     // else why it could not be read
    explicit operator bool() const { return error.isEmpty(); }
};

class HistoryFolder
{
public:
    static inline const QString kFolder = QStringLiteral("myHistory");

    // KORVANE_DATA_DIR when set (tests point it at a temporary folder), else the app-data location.
    static QString defaultStorageRoot();

    explicit HistoryFolder(QString storageRoot = defaultStorageRoot());

    // "KORVANE-" + name + "-HISTORY.txt".
    static QString fileNameFor(const QString &name);
    // Why a typed name cannot be saved under, or empty when it can.
    static QString nameError(const QString &name);
    // The list row's label: the text between the first and second "-" of the file name.
    static QString entryLabel(const QString &fname);
    // The full date and time, e.g. "Wed Dec 23 02:28:18 GMT+0000 2026".
    static QString dateText(const QDateTime &when);

    // A folder, or a folder and a name in it, in the storage directory; the folder is created
    // if missing. Pieces after the second "/" are dropped.
    QFileInfo trueDirectory(const QString &relativePath) const;

    // Every item of the saves folder, in the order the directory gives them.
    QList<HistoryEntry> list() const;

    // Replaces the save called name with text as a whole or not at all; returns why not, or empty.
    QString write(const QString &name, const QByteArray &text) const;

    HistoryRead read(const QString &fileName) const;

private:
    QString m_root;
};

}  // namespace korvane
