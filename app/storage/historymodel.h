#pragma once
// The saves folder as a list a screen can show: the saves in the chosen order, then every other
// item of the folder apart. Listing is a directory read and a sort; the date texts, room counts
// and totals are worked out only for the rows a view asks for, so ten thousand saves list fast.
// Once listed, the list is read again only when the folder changed (a watcher, and the folder's
// own modification time), and then row by row: a view keeps its delegates and its place.
// A folder of more than a few hundred items is read on a thread of its own, so the frame that
// shows the screen never waits for it: the rows come in when the read is done.

#include "storage/folderwatch.h"
#include "storage/historyfolder.h"
#include "storage/listedrows.h"

#include "pricebook.h"

#include <QAbstractListModel>
#include <QHash>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <utility>

struct FileAction;

class HistoryModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(SortOrder sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    Q_PROPERTY(int saveCount READ saveCount NOTIFY countChanged FINAL)
    // True once the folder has been read; a view lists when it is first shown, not when made.
    Q_PROPERTY(bool listed READ listed NOTIFY countChanged FINAL)
    // A read of the folder is under way on the reading thread; the rows follow when it is done.
    Q_PROPERTY(bool reading READ reading NOTIFY readingChanged FINAL)

public:
    // Where each save's total takes its prices from: the app's book in use. Without one the
    // built-in prices are used.
    using PriceBookSource = std::function<const korvane::PriceBook &()>;
    static void setPriceBookSource(PriceBookSource source);

    enum Role {
        FileNameRole = Qt::UserRole,  // the item's file name
        NameRole,                     // a save's whole name; for another item its file name
        DateTextRole,                 // its modification, as the lists write dates
        ModifiedRole,                 // the same as a QDateTime
        IsSaveRole,                   // false for the other files, which cannot be loaded
        SectionRole,                  // "" for saves, "Other files" for the rest
        RoomCountRole,                // rooms ticked in the save; -1 when it cannot be read
        TotalTextRole,                // its grand total under today's prices, or why there is none
        OpenProblemRole,              // why it could not be opened last time; "" for none
    };
    Q_ENUM(Role)
    enum SortOrder {
        NewestFirst = int(korvane::ListOrder::NewestFirst),
        OldestFirst = int(korvane::ListOrder::OldestFirst),
        ByName = int(korvane::ListOrder::ByName),
    };
    Q_ENUM(SortOrder)
    // The file results' kinds (korvane::FileError) as QML names them.
    enum ErrorKind {
        NoError = int(korvane::FileError::None),
        NotAFile = int(korvane::FileError::NotAFile),
        Missing = int(korvane::FileError::Missing),
        NameInUse = int(korvane::FileError::NameInUse),
        NoRoom = int(korvane::FileError::NoRoom),
        NotAllowed = int(korvane::FileError::NotAllowed),
        TooLarge = int(korvane::FileError::TooLarge),
        OtherError = int(korvane::FileError::Other),
    };
    Q_ENUM(ErrorKind)

    explicit HistoryModel(QObject *parent = nullptr);
    // Tests and tools give a folder of their own; screens use the app's.
    explicit HistoryModel(const QString &storageRoot, QObject *parent = nullptr);
    ~HistoryModel() override;

    // A folder of at most this many items is read on the spot; a larger one on the reading thread.
    static constexpr qsizetype kReadInPlaceUpTo = 256;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    SortOrder sortOrder() const { return m_order; }
    void setSortOrder(SortOrder order);
    int saveCount() const { return m_saveCount; }
    bool listed() const { return m_listed; }
    bool reading() const { return m_reading; }

    // Reads the folder again, changed or not; otherwise as bringUpToDate.
    Q_INVOKABLE void refresh();
    // What a screen calls as it comes into view: the first time it lists the folder; after that
    // it takes away the open-problem mark, prices the totals again if the price book changed,
    // and, only if the folder changed since, inserts and removes the rows of the files that
    // came, went or changed (a new list when most of them did). A change seen while a read is
    // under way is read as soon as it is done.
    Q_INVOKABLE void bringUpToDate();
    // The row of a file name, or -1.
    Q_INVOKABLE int rowOf(const QString &fname) const;
    // Marks the item that could not be opened, and why; one at a time, so the last try shows.
    // An empty reason, or reading the folder again, takes the mark away.
    Q_INVOKABLE void setOpenProblem(const QString &fname, const QString &reason);

    // Each gives what came of it; the list follows a success.
    Q_INVOKABLE FileAction rename(const QString &fname, const QString &newName, bool replace);
    Q_INVOKABLE FileAction duplicate(const QString &fname, const QString &newName, bool replace);
    Q_INVOKABLE FileAction remove(const QString &fname);

signals:
    void sortOrderChanged();
    void countChanged();
    void readingChanged();

private:
    korvane::ListOrder order() const { return korvane::ListOrder(m_order); }
    // The folder's path and modification time, to tell whether it changed since the last read.
    QFileInfo folderInfo() const;
    void watchFolder();
    bool folderChanged();
    // Reads the folder: on the spot when it is small, else on the reading thread.
    void read();
    void landed(korvane::ListChanges changes);
    void take(korvane::ListChanges changes);
    void update(bool readAnyway);
    // A screen's second line and summary, worked out the first time a view shows the row.
    struct Shown {
        std::optional<QString> dateText;
        std::optional<std::pair<int, QString>> summary;  // rooms ticked, total text
    };
    Shown &shown(const QString &fname) const;
    const std::pair<int, QString> &summaryOf(const QString &fname) const;
    FileAction outcome(const korvane::FileOutcome &done);

    korvane::HistoryFolder m_folder;
    korvane::ListedRows m_rows;  // shared with a read under way, which only reads them
    int m_saveCount = 0;
    SortOrder m_order = NewestFirst;
    bool m_listed = false;
    bool m_reading = false;
    bool m_readAgain = false;  // a read was asked for while one was under way
    FolderWatch m_watch;  // the folder's changes since the last read began
    bool m_folderChanged = false;  // without a watch: a change the folder's time may not show
    qint64 m_folderModifiedMs = 0;  // the folder's modification time at the last read; -1: none
    std::optional<korvane::PriceBook> m_pricedWith;  // the book the summaries were worked out with
    // By file name; a row's file that changed comes back under a new item, so its entry goes.
    mutable QHash<QString, Shown> m_shown;
    QString m_problemFile;  // the item of OpenProblemRole, and its reason
    QString m_problem;
    QThreadPool m_reader;  // one thread; the model waits for it as it goes
};

// What came of a rename, a copy or a delete: a kind to act on and the sentence to show.
struct FileAction {
    Q_GADGET
    // NameInUse means only an existing save stood in the way, so the screen asks before calling
    // again with replace true.
    Q_PROPERTY(HistoryModel::ErrorKind kind MEMBER kind FINAL)
    Q_PROPERTY(QString error MEMBER error FINAL)
public:
    HistoryModel::ErrorKind kind = HistoryModel::NoError;
    QString error;  // empty on success
};
