#pragma once
// The price book in use, kept as prices.json in the app's data folder, beside the saves.

#include "pricebook.h"

#include <QString>

namespace korvane {

struct PriceStoreLoad {
    PriceBook book;  // the book read, or the built-in one
    QString notice;  // one line for the home screen when a file was there but could not be used
};

class PriceStore
{
public:
    static inline const QString kFileName = QStringLiteral("prices.json");

    // The data folder: KORVANE_DATA_DIR when set, else the app-data location.
    explicit PriceStore(QString storageRoot);

    QString path() const;

    // No file means the built-in book, silently. A file that cannot be read or is refused is
    // renamed aside (never deleted: it may hold hours of typing) and the built-in book is used.
    PriceStoreLoad load() const;

    // The built-in book is kept as no file at all, so a later version's own prices reach the user.
    // Returns why the book could not be kept, or empty.
    QString save(const PriceBook &book) const;

private:

    QString m_root;
};

}  // namespace korvane
