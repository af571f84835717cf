#pragma once
// The app's window loaded with its first frame timed (waitForFrame, unlike the UI driver's
// nextFrame, asks for no redraw: see measure.h).

#include "measure.h"
#include "tools/uidriver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>

// Loads the app's window into engine and notes, in firstFrameMs, when its first frame was on
// screen as counted by sinceStart; null if the window did not load. With endAtFirstFrame the
// start-up figures are printed at the first frame and callgrind counts no further; the caller
// ends the process once this returns, the window having started (see noteFirstFrame).
inline QQuickWindow *loadTimingTheFirstFrame(AppEngine &engine, const QElapsedTimer &sinceStart,
                                             double &firstFrameMs, bool endAtFirstFrame = false)
{
    firstFrameMs = -1;
    QObject::connect(&engine, &AppEngine::windowCreated, &engine, [&, endAtFirstFrame](QQuickWindow *w) {
        noteFirstFrame(w, sinceStart, firstFrameMs, endAtFirstFrame, endAtFirstFrame);
    });
    return uidriver::loadAppWindow(engine);
}
