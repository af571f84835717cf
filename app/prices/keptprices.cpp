/*
 * Passes price books to and from the store and turns its messages into one notice, which signals
 * only when its text changes.
 */
#include "prices/keptprices.h"

KeptPrices::KeptPrices(QString storageRoot, QObject *parent) : QObject(parent), m_store(std::move(storageRoot)) {}

korvane::PriceBook KeptPrices::load()
{
    korvane::PriceStoreLoad kept = m_store.load();
    setNotice(kept.notice);
    return std::move(kept.book);
}

void KeptPrices::keep(const korvane::PriceBook &book)
{
    // A successful save leaves an earlier notice standing.
    if (const QString error = m_store.save(book); !error.isEmpty())
        setNotice(error);
}

void KeptPrices::setNotice(const QString &notice)
{
    if (notice != m_notice) {
        m_notice = notice;
        emit noticeChanged();
    }
}
