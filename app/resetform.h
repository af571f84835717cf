#pragma once
// ResetForm: what the home screen's clear action does to the estimate.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace korvane {
class Estimate;
}

class ResetForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Main.riset is the one ResetForm")

public:
    ResetForm(korvane::Estimate &estimate, QObject *parent = nullptr);

    // Back to the start state: room cells and every computed cell 0, no grand-total text. The
    // rows' setters write no cell, so without this the form, the total and the reports would
    // disagree after a clear.
    Q_INVOKABLE void resetMoney();

signals:
    // After the worksheet went back; Main passes it on as a change of the total.
    void moneyReset();

private:
    korvane::Estimate &m_estimate;
};
