/*
 * Sends a save out as a file copy and takes a file in as a new save, reporting each result through
 * one message and its failed flag. An opened file is checked first and then held in the pending
 * fields while add() tries to store it. If the name is taken it stays there until replace() or
 * keep() settles it; any other result empties the name and text. The pending name shares its
 * signal with the message, so it has to be up to date before say() is called.
 */
#include "storage/savesharing.h"

#include "storage/historyfolder.h"

#include "platform/platform.h"

#include "boundedread.h"
#include "savetext.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

QString fromStd(const std::string &s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

QString SaveSharing::nameOfFile(const QString &fileName)
{
    if (const std::optional<QString> saved = korvane::HistoryFolder::savedName(fileName))
        return *saved;
    // Cuts at the last dot only: notes.v2.txt gives notes.v2.
    return QFileInfo(fileName).completeBaseName();
}

void SaveSharing::setPlatform(Platform *platform)
{
    if (m_platform == platform)
        return;
    m_platform = platform;
    emit platformChanged();
}

// Emits even when the text is the same as before, since the pending name may have changed with it.
void SaveSharing::say(const QString &message, bool failed)
{
    m_message = message;
    m_failed = failed;
    emit changed();
}

void SaveSharing::share(const QString &fname)
{
    const korvane::HistoryRead save = korvane::HistoryFolder().read(fname);
    if (!save) {
        say(tr("Not shared: %1").arg(save.error), true);
        return;
    }
    // What the other side would refuse is not sent: a damaged save, or one past a save's size
    // (of which the read holds only the start).
    if (const std::string problem = korvane::saveTextProblem(save.bytes.toStdString()); !problem.empty()) {
        say(tr("Not shared. %1").arg(fromStd(problem)), true);
        return;
    }
    // The QPointer also turns null when the platform object is destroyed, not only when none was
    // set.
    if (!m_platform) {
        say(tr("Not shared: this screen has no way to hand a file on."), true);
        return;
    }
    // A copy waits in the app's cache for the sheet, so a rename or delete meanwhile leaves the
    // file being shared as it was.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/shared");
    if (!QDir().mkpath(folder)) {
        say(tr("Not shared: the folder %1 could not be made.").arg(folder), true);
        return;
    }
    korvane::removeStaleTemporaries(QFile::encodeName(folder).toStdString());
    // The copy keeps the save's file name, so the receiving side can get the same name back
    // through nameOfFile().
    const QString path = folder + u'/' + fname;
    const korvane::FileResult written = korvane::writeFileAtomically(QFile::encodeName(path).toStdString(), save.bytes.toStdString());
    if (!written) {
        say(tr("Not shared: %1.").arg(fromStd(written.reason)), true);
        return;
    }
    // Clears the sentence of an earlier failure before the file is handed over.
    say({}, false);
    m_platform->shareFile(tr("Saved estimate: %1").arg(nameOfFile(fname)), path, QStringLiteral("text/plain"));
}

bool SaveSharing::open(const QUrl &file)
{
    // An earlier file still waiting is dropped even if this one is refused, so replace() cannot
    // store it later.
    m_pendingName.clear();
    m_pendingText.clear();
    if (!file.isLocalFile()) {
        say(tr("Not opened: only a file on this device can be opened."), true);
        return false;
    }
    const QString path = file.toLocalFile();
    const QString shown = QFileInfo(path).fileName();
    const korvane::BoundedRead read =
        korvane::readBoundedFile(QFile::encodeName(path).toStdString(), korvane::kMaxSaveTextBytes, "shared estimate");
    if (!read) {
        say(tr("%1 was not opened: %2. Nothing was changed.").arg(shown, fromStd(read.problem.reason)), true);
        return false;
    }
    // An editor's line end after the last field is no part of the save.
    std::string text = read.bytes;
    if (text.ends_with('\n'))
        text.pop_back();
    // Comes after the line feed so that a "\r\n" pair goes whole. Only one line end is taken: a
    // text ending in "\n\n" keeps the first and is checked with it.
    if (text.ends_with('\r'))
        text.pop_back();
    if (const std::string problem = korvane::saveTextProblem(text); !problem.empty()) {
        say(tr("%1 was not opened. %2 Nothing was changed.").arg(shown, fromStd(problem)), true);
        return false;
    }
    // add() works from these fields alone, so all three are set before the call.
    m_pendingName = nameOfFile(shown);
    m_pendingFile = shown;
    m_pendingText = QByteArray::fromStdString(text);
    return add(false);
}

void SaveSharing::replace()
{
    if (!m_pendingName.isEmpty())
        add(true);
}

void SaveSharing::keep()
{
    if (m_pendingName.isEmpty())
        return;
    // Copied first, because the sentence needs the name after the field is emptied.
    const QString name = m_pendingName;
    m_pendingName.clear();
    m_pendingText.clear();
    say(tr("Nothing was opened: \u2018%1\u2019 is as it was.").arg(name), false);
}

// The first try passes false and gives way to an existing save; only replace() passes true.
bool SaveSharing::add(bool replace)
{
    const korvane::FileOutcome done =
        korvane::HistoryFolder().write(m_pendingName, m_pendingText, replace ? korvane::Existing::Replace : korvane::Existing::Keep);
    // Returns with the pending fields still filled, which is what lets replace() store the same
    // text without reading the file again.
    if (done.kind == korvane::FileError::NameInUse) {
        say(tr("A saved estimate is already called \u2018%1\u2019.").arg(m_pendingName), false);
        return false;
    }
    const QString name = m_pendingName;
    m_pendingName.clear();
    m_pendingText.clear();
    // The fields are already empty here, so after any other failure the file has to be opened
    // again.
    if (!done) {
        say(tr("%1 was not opened. %2").arg(m_pendingFile, done.error), true);
        return false;
    }
    say(tr("Opened %1 as \u2018%2\u2019.").arg(m_pendingFile, name), false);
    return true;
}
