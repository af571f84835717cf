#include "storage/setaside.h"

#include "atomicfile.h"
#include "boundedread.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace korvane {

QString setAsideUnreadable(const QString &folder, const QString &stem)
{
    const QDir dir(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
    QString aside = dir.filePath(QStringLiteral("%1-unreadable-%2.json").arg(stem, stamp));
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = dir.filePath(QStringLiteral("%1-unreadable-%2-%3.json").arg(stem, stamp).arg(n));
    return QFile::rename(dir.filePath(stem + QStringLiteral(".json")), aside) ? QFileInfo(aside).fileName() : QString();
}

OwnFileRead readOwnFile(const QString &folder, const QString &stem, std::size_t limit,
                        const std::function<std::string(std::string_view)> &use)
{
    removeStaleTemporaries(QFile::encodeName(folder).toStdString());
    OwnFileRead result;
    const QString path = QDir(folder).filePath(stem + QStringLiteral(".json"));
    const BoundedRead read = readBoundedFile(QFile::encodeName(path).toStdString(), limit);
    // A dangling link is something there too: it is set aside like any file that cannot be read.
    if (read.missing() && !QFileInfo(path).isSymLink())
        return result;
    result.found = true;
    const std::string refused = read ? use(read.bytes) : read.problem.reason;
    if (refused.empty()) {
        result.used = true;
        return result;
    }
    result.why = QString::fromStdString(refused);
    result.aside = setAsideUnreadable(folder, stem);
    return result;
}

}  // namespace korvane
