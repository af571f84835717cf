#pragma once
// FullBill: the full bill of quantities for the screen that shows it, as a list model of its
// lines (stage headings, items, rounding, totals), and its export as PDF, CSV or XLSX through
// the platform's file sheet.
//
// It is built from the estimate as it stands when the screen makes it, like every report: the
// screen hands it the Main whose estimate it bills and the home form whose rows it lists.

#include "billdocument.h"
#include "home/homeform.h"  // a Q_PROPERTY type must be complete for moc
#include "main.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <vector>

class FullBill : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The application whose estimate, name, settings and platform the bill is made from; without
    // one the bill is empty.
    Q_PROPERTY(Main *main READ main WRITE setMain NOTIFY partsChanged FINAL)
    // The home screen's rows, for what the room schedule shows of a size that is no number; null
    // lists no rows.
    Q_PROPERTY(HomeForm *form READ form WRITE setForm NOTIFY partsChanged FINAL)
    Q_PROPERTY(QString estimateName READ estimateName NOTIFY rebuilt FINAL)
    Q_PROPERTY(QString madeAt READ madeAt NOTIFY rebuilt FINAL)
    Q_PROPERTY(QString priceBook READ priceBook NOTIFY rebuilt FINAL)
    Q_PROPERTY(QString maker READ maker NOTIFY rebuilt FINAL)
    Q_PROPERTY(QString grandTotal READ grandTotal NOTIFY rebuilt FINAL)
    // "N items could not be priced: check the room sizes", or empty.
    Q_PROPERTY(QString note READ note NOTIFY rebuilt FINAL)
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
        CellRole,                     // the cell whose figure the line shows, as Main.reports.explainCell takes it
                                      // ("D39", "E213"), or empty for one no rule computes
    };
    Q_ENUM(Role)

    // Built once its parts are set: when QML has made it, or at each later change of a part.
    explicit FullBill(QObject *parent = nullptr);

    Main *main() const { return m_main; }
    void setMain(Main *main);
    HomeForm *form() const { return m_form; }
    void setForm(HomeForm *form);
    void classBegin() override { m_building = true; }
    void componentComplete() override;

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
    void partsChanged();

private:
    struct Line {
        QString kind, row, item, unit, quantity, unitPrice, amount, detail, cell;
    };
    // A part set while QML builds the object waits for componentComplete to rebuild.
    void partChanged();

    QPointer<Main> m_main;
    QPointer<HomeForm> m_form;
    bool m_building = false;
    korvane::BillDocument m_doc;
    std::vector<Line> m_lines;
};
