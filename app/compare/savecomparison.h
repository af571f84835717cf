#pragma once
// Two houses side by side for the comparison screen: two saves, or the estimate on screen and a
// save. Every figure comes ready as text; the bars' lengths come as fractions of the longest.

#include "main.h"  // a Q_PROPERTY type must be complete for moc

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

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
    // {name, sizeA, sizeB, note}: the rooms in either house, "only in A", "only in B" or "resized".
    Q_PROPERTY(QVariantList rooms READ rooms NOTIFY compared FINAL)
    // {label, a, b, difference}: the floor area first, then the other derived dimensions.
    Q_PROPERTY(QVariantList dimensions READ dimensions NOTIFY compared FINAL)
    // {name, a, b, difference, percent, fractionA, fractionB}: the eight stages.
    Q_PROPERTY(QVariantList stages READ stages NOTIFY compared FINAL)
    // {name, a, b, difference, percent} of the grand totals.
    Q_PROPERTY(QVariant grandTotal READ grandTotal NOTIFY compared FINAL)
    // {name, quantities, costs, difference}: the ten items whose cost differs most.
    Q_PROPERTY(QVariantList items READ items NOTIFY compared FINAL)
    Q_PROPERTY(QString roomCounts READ roomCounts NOTIFY compared FINAL)

public:
    using QObject::QObject;

    Main *main() const { return m_main; }
    void setMain(Main *main);
    QString fileA() const { return m_fileA; }
    QString fileB() const { return m_fileB; }
    void setFileA(const QString &f);
    void setFileB(const QString &f);
    QString nameA() const { return m_nameA; }
    QString nameB() const { return m_nameB; }
    QString error() const { return m_error; }
    QVariantList rooms() const { return m_rooms; }
    QVariantList dimensions() const { return m_dimensions; }
    QVariantList stages() const { return m_stages; }
    QVariant grandTotal() const { return m_grandTotal; }
    QVariantList items() const { return m_items; }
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
    QVariantList m_rooms, m_dimensions, m_stages, m_items;
    QVariantMap m_grandTotal;
};
