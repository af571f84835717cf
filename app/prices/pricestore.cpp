#include "prices/pricestore.h"

#include "atomicfile.h"
#include "storage/setaside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace korvane {

PriceStore::PriceStore(QString storageRoot) : m_root(std::move(storageRoot)) {}

QString PriceStore::path() const { return QDir(m_root).filePath(kFileName); }

PriceStoreLoad PriceStore::load() const
{
    PriceStoreLoad result;
    result.book = builtInPriceBook();
    const OwnFileRead read = readOwnFile(m_root, QStringLiteral("prices"), kMaxPriceBookBytes, [&](std::string_view bytes) {
        const PriceBookResult book = readPriceBookJson(bytes);
        if (book)
            result.book = book.book;
        return book.error;
    });
    if (!read.found || read.used)
        return result;
    result.notice = read.aside.isEmpty()
                        ? QStringLiteral("Built-in prices in use: %1 could not be read (%2) nor set aside.").arg(kFileName, read.why)
                        : QStringLiteral("Built-in prices in use: %1 could not be read (%2); it was kept as %3.").arg(kFileName, read.why, read.aside);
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
    // Written beside the old file and renamed over it: a full disk or a crash leaves the old book.
    const FileResult written = writeFileAtomically(QFile::encodeName(path()).toStdString(), priceBookJson(book));
    if (!written)
        return QStringLiteral("The prices could not be kept: %1.").arg(QString::fromStdString(written.reason));
    return {};
}

}  // namespace korvane
