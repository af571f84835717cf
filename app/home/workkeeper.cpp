#include "home/workkeeper.h"

#include "storage/historyfolder.h"
#include "home/homeform.h"

#include <QCoreApplication>

WorkKeeper::WorkKeeper(QObject *parent)
    : QObject(parent), m_file(korvane::HistoryFolder::defaultStorageRoot())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kWriteDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &WorkKeeper::writePending);
    m_writer.setMaxThreadCount(1);
    // The last keystrokes before a quit are written before the program ends.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &WorkKeeper::flush);
}

WorkKeeper::~WorkKeeper() { flush(); }

void WorkKeeper::setForm(HomeForm *form)
{
    if (form == m_form)
        return;
    for (QMetaObject::Connection &c : m_rowsWatch)
        disconnect(c);
    m_form = form;
    if (form) {
        m_rows = form->form().rows();
        m_rowsWatch[0] = connect(form, &QAbstractItemModel::dataChanged, this, &WorkKeeper::rowsChanged);
        m_rowsWatch[1] = connect(form, &QAbstractItemModel::modelReset, this, &WorkKeeper::rowsChanged);
        m_rowsWatch[2] = connect(form, &HomeForm::estimateNameChanged, this, &WorkKeeper::nameChanged);
        m_rowsWatch[3] = connect(form, &HomeForm::unsavedChanged, this, &WorkKeeper::nameChanged);
        m_estimateName = form->estimateName();
        m_unsaved = form->unsaved();
    }
    emit formChanged();
}

void WorkKeeper::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    if (active && !m_checked) {
        m_checked = true;
        offerKeptWork();
    }
}

void WorkKeeper::nameChanged()
{
    m_estimateName = m_form->estimateName();
    m_unsaved = m_form->unsaved();
    // While the earlier work is offered, the file is still that work's; only an edit replaces it.
    if (m_active && !offering())
        schedule();
}

QString WorkKeeper::offeredName() const { return m_offered ? QString::fromStdString(m_offered->estimateName) : QString(); }

void WorkKeeper::offerKeptWork()
{
    korvane::KeptWorkFileRead kept = m_file.read();
    if (!kept.notice.isEmpty())
        setNotice(kept.notice);
    if (!kept.work) {
        m_onDisk = Job::removal();
        return;
    }
    if (korvane::isEmptyForm(kept.work->rows)) {
        // Nothing on it that an empty start does not show: nothing to ask about.
        m_onDisk.reset();
        post(Job::removal());
        return;
    }
    m_onDisk = Job::writing(korvane::keptWorkText(*kept.work));
    m_offered = std::move(kept.work);
    emit offeringChanged();
}

void WorkKeeper::rowsChanged()
{
    if (!m_form)
        return;
    m_rows = m_form->form().rows();
    if (!m_active)
        return;
    if (offering()) {
        // A clear of the empty start leaves nothing that could take the earlier work's place;
        // ending the offer would delete that work, and undoing the clear would not bring it back.
        if (korvane::isEmptyForm(m_rows))
            return;
        endOffer();
    }
    schedule();
}

void WorkKeeper::schedule()
{
    m_dirty = true;
    // Not restarted by each change: during steady typing the file still follows every half second.
    if (!m_timer.isActive())
        m_timer.start();
}

void WorkKeeper::writePending()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    if (korvane::isEmptyForm(m_rows)) {
        post(Job::removal());
        return;
    }
    post(Job::writing(korvane::keptWorkText({m_rows, m_estimateName.toStdString(), m_unsaved})));
}

void WorkKeeper::post(Job job)
{
    if (m_onDisk == job)
        return;
    m_onDisk = job;
    {
        const std::lock_guard lock(m_postedLock);
        m_posted = std::move(job);
    }
    m_writer.start([this] { runPosted(); });
}

void WorkKeeper::runPosted()
{
    std::optional<Job> job;
    {
        const std::lock_guard lock(m_postedLock);
        job.swap(m_posted);
    }
    // A later post took the place of this one's job, and an earlier run wrote it.
    if (!job)
        return;
    const QString error = job->remove ? m_file.remove() : m_file.write(job->text);
    QMetaObject::invokeMethod(this, [this, error] { written(error); }, Qt::QueuedConnection);
}

void WorkKeeper::written(const QString &error)
{
    if (error.isEmpty()) {
        m_announcedWriteError.clear();
        if (m_noticeIsWriteError)
            setNotice({});
        return;
    }
    // Unknown now; the next change writes again whatever it holds.
    m_onDisk.reset();
    // Said once: every keystroke of a full disk would otherwise say it again.
    if (error == m_announcedWriteError)
        return;
    m_announcedWriteError = error;
    setNotice(tr("The estimate you are working on is not being kept: %1.").arg(error));
    m_noticeIsWriteError = true;
}

void WorkKeeper::setNotice(const QString &notice)
{
    m_noticeIsWriteError = false;
    if (notice == m_notice)
        return;
    m_notice = notice;
    emit noticeChanged();
}

void WorkKeeper::endOffer()
{
    m_offered.reset();
    emit offeringChanged();
}

QString WorkKeeper::reopen()
{
    if (!m_offered || !m_form)
        return tr("There is no earlier estimate to reopen.");
    const korvane::KeptWork work = std::move(*m_offered);
    endOffer();
    m_form->reopen(work.rows, QString::fromStdString(work.estimateName), work.unsaved);
    return {};
}

QString WorkKeeper::discard()
{
    if (!m_offered)
        return tr("There is no earlier estimate to discard.");
    endOffer();
    post(Job::removal());
    return {};
}

void WorkKeeper::dismissNotice() { setNotice({}); }

void WorkKeeper::flush()
{
    m_timer.stop();
    writePending();
    m_writer.waitForDone();
}
