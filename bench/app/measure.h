#pragma once
// What the app's benchmarks and their hello-world floor measure alike: the frame a change
// causes, the resident memory, and the median and tail of a run of timings.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The next frame the window puts on screen; false if none came within timeoutMs. Nothing asks
// for a redraw, so the time measured is the change's own way to the screen.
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

// This process's resident memory, KiB; -1 where /proc cannot tell.
inline long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Notes in firstFrameMs, as counted by sinceStart, when window's first frame was on screen. With
// endThere the process prints the start-up time and its resident memory at that frame and ends
// at once, so that callgrind counts exactly the instructions to the first frame and nothing of a
// harness's waiting after it. With untilStarted as well, it goes on (the caller waits for the
// window to start and ends there) with callgrind counting no further.
inline void noteFirstFrame(QQuickWindow *window, const QElapsedTimer &sinceStart, double &firstFrameMs,
                           bool endThere = false, bool untilStarted = false)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&sinceStart, &firstFrameMs, endThere, untilStarted] {
            firstFrameMs = sinceStart.nsecsElapsed() / 1e6;
            if (!endThere)
                return;
            std::printf("start-up to first frame: %.3f ms\n", firstFrameMs);
            std::printf("resident memory after start-up: %ld KiB\n", residentKiB());
            std::fflush(stdout);
            if (!untilStarted)
                std::_Exit(0);
            CALLGRIND_STOP_INSTRUMENTATION;
        },
        Qt::SingleShotConnection);
}

struct Summary {
    double median, p90, max;
};
inline Summary summarise(std::vector<double> ms)
{
    if (ms.empty())
        return {0, 0, 0};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back()};
}

// The moment an object's text last changed, on a clock that the caller starts: a key's time to
// the new text is taken where the text changes, not where the key's event returns, so work that
// the key leaves for later in the same turn of the event loop (and the frame) is not counted in
// it, on either side.
class TextChangeClock : public QObject {
    Q_OBJECT
public:
    TextChangeClock(QObject *shown, const QElapsedTimer &clock);
    // Milliseconds on the clock at the last change since reset(); -1 while none came.
    double changedAtMs() const { return m_changedAtMs; }
    void reset() { m_changedAtMs = -1; }
public slots:
    void note();

private:
    const QElapsedTimer &m_clock;
    double m_changedAtMs = -1;
};

// Keystrokes into the focused field of window, "5" and Backspace in turn, each timed to the new
// text of shown (which every keystroke must change) and to the frame that shows it; warmUp
// keystrokes first go unmeasured. False, with a line on stderr, if a keystroke changed nothing
// or showed no frame.
struct KeystrokeTimes {
    std::vector<double> toText, toFrame;
};
bool timeKeystrokes(QQuickWindow *window, QObject *shown, int count, int warmUp, KeystrokeTimes &times);
// The two summaries and the count of keystrokes whose frame took over 50 ms, as the bench
// table reads them ("key to new text: median M", "key to frame: median M ... over 50 ms: N").
void printKeystrokes(const char *what, const KeystrokeTimes &times);
