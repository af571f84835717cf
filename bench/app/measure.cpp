/*
 * Sends keys to a window and times each one twice on a single timer that restarts before the key:
 * once to the notify signal of the shown object's text, once to the next swapped frame. The
 * samples gather in the caller's KeystrokeTimes, which the printing then sorts into median, p90
 * and maximum.
 */
#include "measure.h"

#include <QTest>

#include <cstdio>

TextChangeClock::TextChangeClock(QObject *shown, const QElapsedTimer &clock) : m_clock(clock)
{
    const QMetaObject *type = shown->metaObject();
    // Connected by name at run time, so shown can be of any type, but it must have a text property
    // with a notify signal, and note() must stay a slot to be found.
    connect(shown, type->property(type->indexOfProperty("text")).notifySignal(), this,
            metaObject()->method(metaObject()->indexOfSlot("note()")));
}

void TextChangeClock::note() { m_changedAtMs = m_clock.nsecsElapsed() / 1e6; }

bool timeKeystrokes(QQuickWindow *window, QObject *shown, int count, int warmUp, KeystrokeTimes &times)
{
    QElapsedTimer t;
    // Keeps a reference to t, so t is declared first and outlives it.
    TextChangeClock changed(shown, t);
    for (int i = 0; i < count + warmUp; ++i) {
        const QString before = shown->property("text").toString();
        changed.reset();
        t.start();
        // Even turns type a 5 and odd ones delete it, so the text does not grow with the count.
        if (i % 2 == 0)
            QTest::keyClick(window, '5');
        else
            QTest::keyClick(window, Qt::Key_Backspace);
        // Read before the wait for the frame: the text must have changed by the time keyClick
        // returns.
        const double textMs = changed.changedAtMs();
        if (shown->property("text").toString() == before || textMs < 0) {
            std::fprintf(stderr, "keystroke %d left the text at %s\n", i, qPrintable(before));
            return false;
        }
        if (!waitForFrame(window, 1000)) {
            std::fprintf(stderr, "keystroke %d showed no frame\n", i);
            return false;
        }
        if (i >= warmUp) {
            times.toText.push_back(textMs);
            times.toFrame.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    return true;
}

void printKeystrokes(const char *what, const KeystrokeTimes &times)
{
    const Summary text = summarise(times.toText);
    const Summary frame = summarise(times.toFrame);
    int stalls = 0;
    for (double ms : times.toFrame)
        stalls += ms > 50;
    std::printf("keystrokes %s: %zu\n", what, times.toFrame.size());
    std::printf("  key to new text:  median %.3f ms  p90 %.3f ms  max %.3f ms\n", text.median, text.p90, text.max);
    std::printf("  key to frame:     median %.3f ms  p90 %.3f ms  max %.3f ms  over 50 ms: %d\n", frame.median, frame.p90,
                frame.max, stalls);
}
