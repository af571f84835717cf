#pragma once
// Waiting for the frame a change itself causes: unlike the UI driver's nextFrame, nothing asks
// for a redraw, so the time measured is the change's own way to the screen.

#include "tools/uidriver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

// The next frame the window puts on screen; false if none came within timeoutMs.
inline bool waitForFrame(QQuickWindow *window, int timeoutMs)
{
    QEventLoop loop;
    bool swapped = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return swapped;
}

// Loads the app's window into engine and notes, in firstFrameMs, when its first frame was on
// screen as counted by sinceStart; null if the window did not load.
inline QQuickWindow *loadTimingTheFirstFrame(QQmlApplicationEngine &engine, const QElapsedTimer &sinceStart,
                                             double &firstFrameMs)
{
    firstFrameMs = -1;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [&](QObject *root) {
        if (auto *w = qobject_cast<QQuickWindow *>(root))
            QObject::connect(w, &QQuickWindow::frameSwapped, w, [&] { firstFrameMs = sinceStart.nsecsElapsed() / 1e6; },
                             Qt::SingleShotConnection);
    });
    return uidriver::loadAppWindow(engine);
}
