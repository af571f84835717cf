/*
 * Reads, replaces and deletes one work file in the data folder. The object holds nothing but that
 * folder's path, so each call goes to the disk again. Failures come back as text, with an empty
 * string for success, and a file that fails to read is moved aside before the next write could
 * replace it.
 */
#include "storage/keptworkfile.h"

#include "atomicfile.h"

#include "storage/setaside.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korvane {

KeptWorkFile::KeptWorkFile(QString storageRoot) : m_root(std::move(storageRoot)) {}

QString KeptWorkFile::path() const { return QDir(m_root).filePath(kFileName); }

void KeptWorkFile::removeStaleTemporaries() const
{
    // The writer's ".kept-work.json.XXXXXX"; a write still running is at most a moment old.
    const QDateTime stale = QDateTime::currentDateTime().addSecs(-60);
    // The names start with a dot, so they are listed only with QDir::Hidden. The six question
    // marks stand for exactly six characters, so the kept file itself does not match.
    const QDir root(m_root);
    const QStringList pattern{u'.' + kFileName + QStringLiteral(".??????")};
    for (const QFileInfo &leftover : root.entryInfoList(pattern, QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (leftover.lastModified() < stale)
            QFile::remove(leftover.filePath());
}

// Only a missing file and a good read return early. Every other branch fills why and falls through
// to the setting aside at the end.
KeptWorkFileRead KeptWorkFile::read() const
{
    removeStaleTemporaries();
    KeptWorkFileRead result;
    const QFileInfo info(path());
    // A link whose target is gone reports exists() as false. The second test keeps it from passing
    // for no file, and it is set aside as not a file.
    if (!info.exists() && !info.isSymLink())
        return result;
    QString why;
    QFile file(path());
    if (!info.isFile()) {
        why = QStringLiteral("it is not a file");
    } else if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
    } else {
        // One byte past the limit is enough for the reader to refuse the file as too large.
        const QByteArray bytes = file.read(qint64(kMaxKeptWorkBytes) + 1);
        // Checked before parsing, since a read that broke off may have returned only part of the
        // text.
        if (file.error() != QFile::NoError) {
            why = file.errorString();
        } else {
            KeptWorkRead kept = readKeptWork(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            if (kept) {
                result.work = std::move(kept.work);
                return result;
            }
            why = QString::fromStdString(kept.error);
        }
    }
    // Closed before it is moved, because some systems refuse to rename an open file.
    file.close();
    const QString aside = setAsideUnreadable(m_root, QStringLiteral("kept-work"));
    result.notice = aside.isEmpty()
                        ? QStringLiteral("The estimate you were working on could not be read (%1) nor set aside.").arg(why)
                        : QStringLiteral("The estimate you were working on could not be read (%1); it was kept as %2.").arg(why, aside);
    return result;
}

QString KeptWorkFile::write(const std::string &text) const
{
    if (!QDir().mkpath(m_root))
        return QStringLiteral("the data folder could not be made");
    const FileWriteResult written = writeFileAtomically(QFile::encodeName(path()).toStdString(), text);
    return QString::fromStdString(written.error);
}

QString KeptWorkFile::remove() const
{
    const QByteArray name = QFile::encodeName(path());
    // ENOENT means the file was already gone, which counts as done.
    if (std::remove(name.constData()) != 0 && errno != ENOENT)
        return QStringLiteral("cannot remove \"%1\": %2").arg(path(), QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

}  // namespace korvane
