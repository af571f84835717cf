#pragma once
// Waiting for the frame a change itself causes: unlike the UI driver's nextFrame, nothing asks
// for a redraw, so the time measured is the change's own way to the screen.

#include <QEventLoop>
#include <QObject>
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
