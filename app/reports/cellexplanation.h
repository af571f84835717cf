#pragma once
// How the figure of one cell was worked out, as the explanation screen shows it: made whole by
// EstimateReports::explainCell, and read-only after.

#include "records/recordlist.h"

#include <QObject>
#include <QString>

// A term of the figure's rule; derived when a rule of its own computes it, so it opens further.
struct ExplainedTerm {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString cell MEMBER cell FINAL)
    Q_PROPERTY(QString valueText MEMBER valueText FINAL)
    Q_PROPERTY(bool derived MEMBER derived FINAL)
public:
    QString name, cell, valueText;
    bool derived = false;
};

class CellExplanation : public QObject {
    Q_OBJECT
    // False for a cell that no rule computes; then only cell is set.
    Q_PROPERTY(bool found MEMBER found CONSTANT FINAL)
    Q_PROPERTY(QString cell MEMBER cell CONSTANT FINAL)
    Q_PROPERTY(QString name MEMBER name CONSTANT FINAL)
    Q_PROPERTY(QString stage MEMBER stage CONSTANT FINAL)
    Q_PROPERTY(QString valueText MEMBER valueText CONSTANT FINAL)
    Q_PROPERTY(QString words MEMBER words CONSTANT FINAL)
    Q_PROPERTY(QString expression MEMBER expression CONSTANT FINAL)
    Q_PROPERTY(QString withNumbers MEMBER withNumbers CONSTANT FINAL)
    // The rule's terms (ExplainedTerm), in the order the rule names them.
    Q_PROPERTY(RecordList *terms READ terms CONSTANT FINAL)
    // Priced figures say what they cost and the labour on it; else both texts are empty.
    Q_PROPERTY(bool priced MEMBER priced CONSTANT FINAL)
    Q_PROPERTY(QString costText MEMBER costText CONSTANT FINAL)
    Q_PROPERTY(QString labourText MEMBER labourText CONSTANT FINAL)

public:
    explicit CellExplanation(QObject *parent = nullptr) : QObject(parent), m_terms(new Records<ExplainedTerm>(this)) {}

    RecordList *terms() const { return m_terms; }
    const std::vector<ExplainedTerm> &termRows() const { return m_terms->rows(); }
    void setTerms(std::vector<ExplainedTerm> terms) { m_terms->replace(std::move(terms)); }

    bool found = false;
    QString cell, name, stage, valueText, words, expression, withNumbers;
    bool priced = false;
    QString costText, labourText;

private:
    Records<ExplainedTerm> *m_terms;
};
