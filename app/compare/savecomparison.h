#pragma once
// Two houses side by side for the comparison screen: two saves, or the estimate on screen and a
// save. Every figure comes ready as text; the bars' lengths come as fractions of the longest.

#include "main.h"  // a Q_PROPERTY type must be complete for moc
#include "records/recordlist.h"

#include <QObject>
#include <QPointer>
#include <QString>

// A room in either house; note is "only in A", "only in B", "resized" or empty.
struct ComparedRoom {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString sizeA MEMBER sizeA FINAL)
    Q_PROPERTY(QString sizeB MEMBER sizeB FINAL)
    Q_PROPERTY(QString note MEMBER note FINAL)
public:
    QString name, sizeA, sizeB, note;
};

// A derived dimension of both houses, and the change from A to B.
struct ComparedDimension {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString a MEMBER a FINAL)
    Q_PROPERTY(QString b MEMBER b FINAL)
    Q_PROPERTY(QString difference MEMBER difference FINAL)
public:
    QString label, a, b, difference;
};

// Two amounts of money, a stage's or the grand totals, with the change in money and per cent;
// the fractions are each amount over the dearest stage's, 0 to 1, for the bars.
struct ComparedAmounts {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString a MEMBER a FINAL)
    Q_PROPERTY(QString b MEMBER b FINAL)
    Q_PROPERTY(QString difference MEMBER difference FINAL)
    Q_PROPERTY(QString percent MEMBER percent FINAL)
    Q_PROPERTY(double fractionA MEMBER fractionA FINAL)
    Q_PROPERTY(double fractionB MEMBER fractionB FINAL)
public:
    QString name, a, b, difference, percent;
    double fractionA = 0, fractionB = 0;
};

// An item whose cost differs: "12 → 15 m²", "$ 10.00 → $ 12.50", and the change.
struct ComparedItem {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString quantities MEMBER quantities FINAL)
    Q_PROPERTY(QString costs MEMBER costs FINAL)
    Q_PROPERTY(QString difference MEMBER difference FINAL)
public:
    QString name, quantities, costs, difference;
};

class SaveComparison : public QObject
{
    Q_OBJECT
    // The application whose estimate is "the estimate on screen" and whose price book prices
    // both houses; without one, the built-in book and an empty estimate.
    Q_PROPERTY(Main *main READ main WRITE setMain NOTIFY mainChanged FINAL)
    // A save's file name as the History list gives it; empty for the estimate on screen.
    Q_PROPERTY(QString fileA READ fileA WRITE setFileA NOTIFY filesChanged FINAL)
    Q_PROPERTY(QString fileB READ fileB WRITE setFileB NOTIFY filesChanged FINAL)
    Q_PROPERTY(QString nameA READ nameA NOTIFY compared FINAL)
    Q_PROPERTY(QString nameB READ nameB NOTIFY compared FINAL)
    // Why a side could not be read; then every list is empty.
    Q_PROPERTY(QString error READ error NOTIFY compared FINAL)
    // The rooms in either house (ComparedRoom).
    Q_PROPERTY(RecordList *rooms READ rooms CONSTANT FINAL)
    // The floor area first, then the other derived dimensions (ComparedDimension).
    Q_PROPERTY(RecordList *dimensions READ dimensions CONSTANT FINAL)
    // The eight stages (ComparedAmounts).
    Q_PROPERTY(RecordList *stages READ stages CONSTANT FINAL)
    // The grand totals; every text empty while a side could not be read.
    Q_PROPERTY(ComparedAmounts grandTotal READ grandTotal NOTIFY compared FINAL)
    // The ten items whose cost differs most (ComparedItem).
    Q_PROPERTY(RecordList *items READ items CONSTANT FINAL)
    Q_PROPERTY(QString roomCounts READ roomCounts NOTIFY compared FINAL)

public:
    explicit SaveComparison(QObject *parent = nullptr);

    Main *main() const { return m_main; }
    void setMain(Main *main);
    QString fileA() const { return m_fileA; }
    QString fileB() const { return m_fileB; }
    void setFileA(const QString &f);
    void setFileB(const QString &f);
    QString nameA() const { return m_nameA; }
    QString nameB() const { return m_nameB; }
    QString error() const { return m_error; }
    RecordList *rooms() const { return m_rooms; }
    RecordList *dimensions() const { return m_dimensions; }
    RecordList *stages() const { return m_stages; }
    ComparedAmounts grandTotal() const { return m_grandTotal; }
    RecordList *items() const { return m_items; }
    QString roomCounts() const { return m_roomCounts; }

    // Works the comparison out again from the files and the estimate as they are now.
    Q_INVOKABLE void recompare();

signals:
    void mainChanged();
    void filesChanged();
    void compared();

private:
    QPointer<Main> m_main;
    QString m_fileA, m_fileB, m_nameA, m_nameB, m_error, m_roomCounts;
    Records<ComparedRoom> *m_rooms;
    Records<ComparedDimension> *m_dimensions;
    Records<ComparedAmounts> *m_stages;
    Records<ComparedItem> *m_items;
    ComparedAmounts m_grandTotal;
};
