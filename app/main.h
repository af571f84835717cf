#pragma once
// Main: the one application object, and the only door from QML to the estimate.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "estimate.h"

class Main : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Main(QObject *parent = nullptr);

private:
    korvane::Estimate m_estimate;  // the engine owns every cell; Main only forwards
};
