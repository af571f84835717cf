#pragma once
// EstimateReports: the reports of the estimate Main owns, as the report screens ask for them
// (the bill text, the stage figures, one cell's explanation, money in the book's symbol), and
// their hand-over to the share sheet of the platform in use.

#include <QObject>
#include <QString>
#include "reports/cellexplanation.h"  // an invokable's type must be complete for moc
#include "reports/stagefigures.h"

class Main;

class EstimateReports : public QObject {
    Q_OBJECT
public:
    explicit EstimateReports(const Main &main, QObject *parent = nullptr);

    // The bill for the worksheet now and this second of the minute (0 to 59).
    Q_INVOKABLE QString billText(int second) const;
    Q_INVOKABLE void shareBill(const QString &text) const;
    // Builds the stage totals text from the worksheet now and shares it.
    Q_INVOKABLE void shareStageTotals() const;
    // The stages' and the whole house's figures now; a new object without a parent, so the QML
    // that asked owns it.
    Q_INVOKABLE StageFigures *stageFigures() const;
    Q_INVOKABLE QString moneyText(double amount) const;
    // A measured figure for a screen: grouped, without the binary tail of a sum.
    QString quantityText(double value) const;
    // How the figure of one cell ("D39", "E213") was worked out, as the explanation screen shows
    // it; a new object without a parent, so the QML that asked owns it.
    Q_INVOKABLE CellExplanation *explainCell(const QString &cell) const;

private:
    const Main &m_main;
};
