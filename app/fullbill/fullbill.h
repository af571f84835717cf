#pragma once
// FullBill: the full bill of quantities for the screen that shows it, as a list model of its
// lines (stage headings, items, rounding, totals), and its export as PDF, CSV or XLSX through
// the platform's file sheet.
//
// It is built from the estimate as it stands when the screen makes it, like every report.

#include "billdocument.h"

#include <QAbstractListModel>
#include <QString>

#include <vector>

class FullBill : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QString estimateName READ estimateName NOTIFY rebuilt)
    Q_PROPERTY(QString madeAt READ madeAt NOTIFY rebuilt)
    Q_PROPERTY(QString priceBook READ priceBook NOTIFY rebuilt)
    Q_PROPERTY(QString maker READ maker NOTIFY rebuilt)
    Q_PROPERTY(QString grandTotal READ grandTotal NOTIFY rebuilt)
    // "N items could not be priced: check the room sizes", or empty.
    Q_PROPERTY(QString note READ note NOTIFY rebuilt)
public:
    enum Role {
        KindRole = Qt::UserRole + 1,  // "stage", "item", "rounding", "total" or "grand"
        RowRole,                      // catalogue row of an item, else empty
        ItemRole,                     // the item's name, or the heading or total's label
        UnitRole,
        QuantityRole,                 // the texts as the bill prints them
        UnitPriceRole,
        AmountRole,
        DetailRole,                   // an item's quantity, unit and rate in one line
        CellRole,                     // the cell whose figure the line shows, as Main.explainCell takes it
                                      // ("D39", "E213"), or empty for one no rule computes
    };
    Q_ENUM(Role)

    // Built from Main::instance(), which must exist before the screen.
    explicit FullBill(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString estimateName() const;
    QString madeAt() const;
    QString priceBook() const;
    QString maker() const;
    QString grandTotal() const;
    QString note() const;
    const korvane::BillDocument &document() const { return m_doc; }

    // The estimate now, at this moment.
    Q_INVOKABLE void rebuild();
    // Writes the bill as "pdf", "csv" or "xlsx" into the app's export folder and hands the file
    // to the platform's file sheet. Empty when handed on; otherwise a sentence saying why not.
    Q_INVOKABLE QString exportAs(const QString &format);
    // The file name an export of this format gets: "Full bill - Smith farm.pdf".
    Q_INVOKABLE QString fileName(const QString &format) const;

signals:
    void rebuilt();

private:
    struct Line {
        QString kind, row, item, unit, quantity, unitPrice, amount, detail, cell;
    };
    korvane::BillDocument m_doc;
    std::vector<Line> m_lines;
};
