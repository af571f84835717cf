#pragma once
// WorkKeeper: keeps the rows of the estimator's home screen in the data folder as they change,
// and at the next start offers them back. The app still starts empty; only the user's answer
// puts the rows back.
//
// Writes are coalesced (one at most every kWriteDelayMs) and run on a thread of their own, so a
// keystroke never waits for the disk; quitting, or the screen going, writes what is pending.

#include "home/homeform.h"  // a Q_PROPERTY type must be complete for moc
#include "storage/keptworkfile.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <mutex>
#include <optional>
#include <string>


class WorkKeeper : public QObject {
    Q_OBJECT
    // The rows to keep, with the form's estimateName and unsaved mark.
    Q_PROPERTY(HomeForm *form READ form WRITE setForm NOTIFY formChanged FINAL)
    // Only one screen keeps work, the estimator tab's own; any other leaves the kept file alone.
    // The kept file is read the first time this turns true.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
    // An earlier run's work waits for Reopen or Discard. An edit of the rows first ends the
    // offer: the rows on screen are then the work kept. A change that leaves the form empty
    // (a clear) does not: an empty form is never kept.
    Q_PROPERTY(bool offering READ offering NOTIFY offeringChanged FINAL)
    // The offered work's name and unsaved mark, for the screen's title once reopened.
    Q_PROPERTY(QString offeredName READ offeredName NOTIFY offeringChanged FINAL)
    Q_PROPERTY(bool offeredUnsaved READ offeredUnsaved NOTIFY offeringChanged FINAL)
    // One line for the user: the kept file could not be read, or the work is not being kept.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged FINAL)

public:
    // Long enough that a burst of typing is one write, short enough that a kill loses little.
    static constexpr int kWriteDelayMs = 500;

    explicit WorkKeeper(QObject *parent = nullptr);
    ~WorkKeeper() override;

    HomeForm *form() const { return m_form; }
    void setForm(HomeForm *form);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool offering() const { return m_offered.has_value(); }
    QString offeredName() const;
    bool offeredUnsaved() const { return m_offered && m_offered->unsaved; }
    QString notice() const { return m_notice; }

    // Fills the rows with the offered work and recalculates once. Returns why it could not (no
    // work is offered), in a sentence; empty when done.
    Q_INVOKABLE QString reopen();
    // Removes the offered work; the rows stay as they are. Returns as reopen does.
    Q_INVOKABLE QString discard();
    Q_INVOKABLE void dismissNotice();
    // Writes what is pending now and waits until it is on the disk.
    Q_INVOKABLE void flush();

signals:
    void formChanged();
    void activeChanged();
    void offeringChanged();
    void noticeChanged();

private:
    // One job for the writing thread: the text to write, or the file to go.
    struct Job {
        bool remove = false;
        std::string text;  // when not remove
        bool operator==(const Job &) const = default;
        static Job removal() { return {true, {}}; }
        static Job writing(std::string text) { return {false, std::move(text)}; }
    };

    void offerKeptWork();
    void rowsChanged();
    void nameChanged();
    void schedule();
    void writePending();
    void post(Job job);
    void runPosted();  // on the writing thread
    void written(const QString &error);
    void setNotice(const QString &notice);
    void endOffer();

    QPointer<HomeForm> m_form;
    QMetaObject::Connection m_rowsWatch[4];
    bool m_active = false;
    bool m_checked = false;  // the kept file has been read
    // The form's name and mark as last seen, for the same reason as m_rows.
    QString m_estimateName;
    bool m_unsaved = false;
    std::optional<korvane::KeptWork> m_offered;
    QString m_notice;
    bool m_noticeIsWriteError = false;
    QString m_announcedWriteError;  // the failure the user was last told of

    korvane::KeptWorkFile m_file;
    QTimer m_timer;
    // The rows as last seen, so a write at the end needs no form that may already be gone.
    korvane::RoomRows m_rows{};
    bool m_dirty = false;
    // What the kept file holds once every posted job is done; nothing while unknown.
    std::optional<Job> m_onDisk;

    QThreadPool m_writer;  // one thread: jobs run in the order posted
    std::mutex m_postedLock;
    std::optional<Job> m_posted;  // the newest job not yet taken by the writer
};
