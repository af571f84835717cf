#pragma once
// The stage costs as the stage costs screen shows them: the eight stages, then the whole house,
// read from the worksheet once, when the screen asks (EstimateReports::stageFigures).

#include "records/recordlist.h"

#include <QObject>
#include <QString>
#include <QStringList>

// One stage's figures, or the whole house's. captions are the engine's for the subtotal, labour
// and total; cells name the cells that hold them ("E213"), as their labels are named; fraction
// is the total over the dearest stage's, 0 to 1, and 0 for a total that draws no bar.
struct StageFigure {
    Q_GADGET
    Q_PROPERTY(QString heading MEMBER heading FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QList<QString> captions MEMBER captions FINAL)
    Q_PROPERTY(QString column MEMBER column FINAL)
    Q_PROPERTY(QList<QString> cells MEMBER cells FINAL)
    Q_PROPERTY(double subtotal MEMBER subtotal FINAL)
    Q_PROPERTY(double labour MEMBER labour FINAL)
    Q_PROPERTY(double total MEMBER total FINAL)
    Q_PROPERTY(QString totalText MEMBER totalText FINAL)
    Q_PROPERTY(double fraction MEMBER fraction FINAL)
public:
    QString heading, name;
    QStringList captions;
    QString column;
    QStringList cells;
    double subtotal = 0, labour = 0, total = 0;
    QString totalText;
    double fraction = 0;
};

class StageFigures : public QObject {
    Q_OBJECT
    // The eight stages (StageFigure), in the worksheet's order.
    Q_PROPERTY(RecordList *stages READ stages CONSTANT FINAL)
    // All stages together; it draws no bar.
    Q_PROPERTY(StageFigure wholeHouse MEMBER wholeHouse CONSTANT FINAL)
    // The stages' names, for the chart to measure the widest.
    Q_PROPERTY(QList<QString> names MEMBER names CONSTANT FINAL)
    // The stages' totals as shown at the bars' ends, for the chart to leave room for the widest.
    Q_PROPERTY(QList<QString> totalTexts MEMBER totalTexts CONSTANT FINAL)
    // No stage has a total to draw.
    Q_PROPERTY(bool empty MEMBER empty CONSTANT FINAL)

public:
    explicit StageFigures(QObject *parent = nullptr) : QObject(parent), m_stages(new Records<StageFigure>(this)) {}

    RecordList *stages() const { return m_stages; }
    void setStages(std::vector<StageFigure> stages)
    {
        names.clear();
        totalTexts.clear();
        empty = true;
        for (const StageFigure &s : stages) {
            names << s.name;
            totalTexts << s.totalText;
            empty = empty && !(s.fraction > 0);
        }
        m_stages->replace(std::move(stages));
    }

    StageFigure wholeHouse;
    QStringList names;
    QStringList totalTexts;
    bool empty = true;

private:
    Records<StageFigure> *m_stages;
};
