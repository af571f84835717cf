#pragma once
// KeptPrices: the price book kept from one run to the next (prices.json in the data folder), and
// the one line the home screen shows when the kept book could not be used or kept.

#include "prices/pricestore.h"

#include <QObject>
#include <QString>

class KeptPrices : public QObject {
    Q_OBJECT
    // One line for the home screen when the kept price book could not be used or kept; else empty.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged FINAL)
public:
    explicit KeptPrices(QString storageRoot, QObject *parent = nullptr);

    // The kept book, or the built-in one; the notice says why when a file was there but refused.
    korvane::PriceBook load();
    // Keeps the book for the next start. The book stays in use either way; when it cannot be
    // kept, the notice tells the user it will not outlive this run.
    void keep(const korvane::PriceBook &book);

    QString notice() const { return m_notice; }
    Q_INVOKABLE void dismiss() { setNotice({}); }

signals:
    void noticeChanged();

private:
    void setNotice(const QString &notice);

    korvane::PriceStore m_store;
    QString m_notice;
};
