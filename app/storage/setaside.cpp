#include "storage/setaside.h"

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

}  // namespace korvane
