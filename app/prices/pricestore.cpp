#include "prices/pricestore.h"

#include "storage/setaside.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace korvane {

PriceStore::PriceStore(QString storageRoot) : m_root(std::move(storageRoot)) {}

QString PriceStore::path() const { return QDir(m_root).filePath(kFileName); }

PriceStoreLoad PriceStore::load() const
{
    PriceStoreLoad result;
    result.book = builtInPriceBook();
    const QFileInfo info(path());
    if (!info.exists() && !info.isSymLink())
        return result;
    QString why;
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
    } else {
        // One byte past the limit is enough for the reader to refuse the file as too large.
        const QByteArray bytes = file.read(qint64(kMaxPriceBookBytes) + 1);
        if (file.error() != QFile::NoError) {
            why = file.errorString();
        } else {
            const PriceBookResult read = readPriceBookJson(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            if (read) {
                result.book = read.book;
                return result;
            }
            why = QString::fromStdString(read.error);
        }
    }
    file.close();
    const QString aside = setAsideUnreadable(m_root, QStringLiteral("prices"));
    result.notice = aside.isEmpty()
                        ? QStringLiteral("Built-in prices in use: %1 could not be read (%2) nor set aside.").arg(kFileName, why)
                        : QStringLiteral("Built-in prices in use: %1 could not be read (%2); it was kept as %3.").arg(kFileName, why, aside);
    return result;
}

QString PriceStore::save(const PriceBook &book) const
{
    if (book.isBuiltIn()) {
        if (QFile::exists(path()) && !QFile::remove(path()))
            return QStringLiteral("The built-in prices could not be kept: %1 could not be removed.").arg(kFileName);
        return {};
    }
    if (!QDir().mkpath(m_root))
        return QStringLiteral("The prices could not be kept: the data folder could not be made.");
    const std::string json = priceBookJson(book);
    // Written beside the old file and renamed over it: a full disk or a crash leaves the old book.
    QSaveFile file(path());
    // Unbuffered, so a short write shows in write() itself rather than in a flush that commit()
    // may not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QStringLiteral("The prices could not be kept: ") + file.errorString();
    if (file.write(json.data(), qint64(json.size())) != qint64(json.size())) {
        file.cancelWriting();
        return QStringLiteral("The prices could not be kept: ") + file.errorString();
    }
    if (!file.commit())
        return QStringLiteral("The prices could not be kept: ") + file.errorString();
    return {};
}

}  // namespace korvane
