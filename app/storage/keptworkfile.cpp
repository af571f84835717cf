#include "storage/keptworkfile.h"

#include "atomicfile.h"

#include "storage/setaside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korvane {

KeptWorkFile::KeptWorkFile(QString storageRoot) : m_root(std::move(storageRoot)) {}

QString KeptWorkFile::path() const { return QDir(m_root).filePath(kFileName); }

KeptWorkFileRead KeptWorkFile::read() const
{
    KeptWorkFileRead result;
    const OwnFileRead read = readOwnFile(m_root, QStringLiteral("kept-work"), kMaxKeptWorkBytes, [&](std::string_view bytes) {
        KeptWorkRead kept = readKeptWork(bytes);
        if (kept)
            result.work = std::move(kept.work);
        return kept.error;
    });
    if (!read.found || read.used)
        return result;
    result.notice = read.aside.isEmpty()
                        ? QStringLiteral("The estimate you were working on could not be read (%1) nor set aside.").arg(read.why)
                        : QStringLiteral("The estimate you were working on could not be read (%1); it was kept as %2.").arg(read.why, read.aside);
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
    if (std::remove(name.constData()) != 0 && errno != ENOENT)
        return QStringLiteral("cannot remove \"%1\": %2").arg(path(), QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

}  // namespace korvane
