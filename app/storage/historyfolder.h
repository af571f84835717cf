#pragma once
// The saves folder "myHistory" in the app's private storage directory: resolving paths in it,
// listing it, and reading and writing whole save files.

#include "atomicfile.h"
#include "fileerror.h"
#include "storage/listedrows.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <optional>

namespace korvane {

// One item of the saves folder as the lists show it.
struct HistoryEntry {
    QString fname;    // the item's file name, extension included
    QDateTime datem;  // its last modification
};

// What a file operation on a save came to.
struct [[nodiscard]] FileOutcome {
    FileError kind = FileError::None;  // NameInUse: refused only because another save has that name; ask, then replace
    QString error;                     // empty on success, else the whole sentence for the user
    explicit operator bool() const { return kind == FileError::None; }
};

struct [[nodiscard]] HistoryRead {
    QByteArray bytes;  // the file's bytes, at most one more than a save text may hold
    FileError kind = FileError::None;
    QString error;     // else why it could not be read
    explicit operator bool() const { return kind == FileError::None; }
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
    // The name a save file was saved under: everything between the fixed prefix and suffix,
    // hyphens included; empty when fname is not named as a save.
    static std::optional<QString> savedName(const QString &fname);
    // Named as the writer of earlier versions named its temporaries, "<save file>.XXXXXX": not
    // a save (its name would be the save's name plus the tail), so it is listed apart. Since a
    // person's own "<save file>.backup" looks the same, such files are never deleted.
    static bool isEarlierWriterTemporary(const QString &fname);

    // A folder, or a folder and a name in it, in the storage directory; the folder is created
    // if missing. Pieces after the second "/" are dropped.
    QFileInfo trueDirectory(const QString &relativePath) const;

    // Every item of the saves folder, in the order the directory gives them, except the
    // atomic writer's temporaries.
    QList<HistoryEntry> list() const;
    // The same items, saves told apart from other files; the writer's stale temporaries (and no
    // other name) are removed on the way.
    QList<ListedItem> scan() const;
    // The same as rows, when the folder holds at most maxItems names; nothing, with no file
    // looked at, when it holds more (a screen reads such a folder away from its thread).
    std::optional<ListedRows> scanUpTo(qsizetype maxItems) const;
    ListedRows scanRows() const;

    // Replaces the save called name with text as a whole or not at all; returns why not, or empty.
    [[nodiscard]] QString write(const QString &name, const QByteArray &text) const;
    // The same; with Existing::Keep a save already under that name stays, refused as NameInUse.
    FileOutcome write(const QString &name, const QByteArray &text, Existing existing) const;
    // A save file (not a folder or a link, which no save replaces) goes by that name.
    bool exists(const QString &name) const;

    // Each on a listed save file (fname as listed); atomic on the real files.
    FileOutcome rename(const QString &fname, const QString &newName, Existing existing) const;
    FileOutcome duplicate(const QString &fname, const QString &newName, Existing existing) const;
    FileOutcome remove(const QString &fname) const;

    HistoryRead read(const QString &fileName) const;

private:
    QString savesPath() const;
    // The listed item fname names, or why it is not a save that can be acted on.
    FileOutcome checkSaveFile(const QString &fname, const char *verb) const;
    // Why name cannot take the save, NameInUse when only an existing save is in the way.
    FileOutcome checkTarget(const QString &name, Existing existing, const char *verb) const;

    QString m_root;
};

}  // namespace korvane
