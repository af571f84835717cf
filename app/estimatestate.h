#pragma once
// EstimateState: the estimate part of Main, the worksheet and the figures of its total as the
// screens bind them. Main is one, so QML reads Main.valx; C++ changes the estimate through it.

#include "estimate.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class EstimateState : public QObject {
    Q_OBJECT
    // The grand-total text in the price book's symbol, "$1234.50"; empty while the estimate has none.
    Q_PROPERTY(QString valx READ valx NOTIFY valxChanged FINAL)
    Q_PROPERTY(bool hasValx READ hasValx NOTIFY hasValxChanged FINAL)
    // False while valx holds "$NaN" or an infinity: some room size is not a number.
    Q_PROPERTY(bool valxIsNumber READ valxIsNumber NOTIFY valxIsNumberChanged FINAL)
    // What the screen shows for the total: valx, or a short warning in place of "$NaN" or of a
    // total worked out from a size that cannot be one.
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalTextChanged FINAL)
    // True while totalText is the total as a price, false while it warns or there is none.
    Q_PROPERTY(bool totalIsPrice READ totalIsPrice NOTIFY totalIsPriceChanged FINAL)
    // The ticked rooms whose length or width is no usable size (no number, infinite or negative),
    // by name, joined by ", "; empty when every ticked room has a size. The report screens warn
    // with it.
    Q_PROPERTY(QString badSizeRooms READ badSizeRooms NOTIFY badSizeRoomsChanged FINAL)

public:
    using QObject::QObject;

    korvane::Estimate &estimate() { return m_estimate; }
    const korvane::Estimate &estimate() const { return m_estimate; }

    // A change of the estimate from outside (a room row's commit); afterwards the screens hear
    // of the total if it moved, and of the recalculation.
    template <typename Change>
    void changeEstimate(Change &&change)
    {
        const std::optional<std::string> before = m_estimate.valx();
        change(m_estimate);
        afterChain(before);
    }

    QString valx() const;
    bool hasValx() const { return m_estimate.valx().has_value(); }
    bool valxIsNumber() const;
    QString totalText() const;
    bool totalIsPrice() const;
    QString badSizeRooms() const;

signals:
    // Each of the six figures of the total notifies alone, and only when it changed: a keystroke
    // that leaves the header's text as it was lays nothing out again.
    void valxChanged();
    void hasValxChanged();
    void valxIsNumberChanged();
    void totalTextChanged();
    void totalIsPriceChanged();
    void badSizeRoomsChanged();
    // After every run of the chain (a commit, prepare, a reset).
    void recalculated();

protected:
    // Whatever ran, valx may have moved; the display bindings hear of it only if it did.
    void afterChain(const std::optional<std::string> &before);
    // Notifies valx when it moved (a reset says so whatever it was), and each other figure of
    // the total that differs from what the screens were last told.
    void publishTotals(bool valxMoved);

    korvane::Estimate m_estimate;  // the engine owns every cell; this only forwards

private:
    // totalText and totalIsPrice, given badSizeRooms.
    QString totalTextWith(const QString &rooms) const;
    bool totalIsPriceWith(const QString &rooms) const;

    struct ShownTotals {
        bool hasValx = false;
        bool valxIsNumber = false;
        bool totalIsPrice = false;
        QString totalText;
        QString badSizeRooms;
    } m_shown;
};
