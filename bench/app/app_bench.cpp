// A keystroke as the user makes it: a key event into the length field of a ticked room, which
// commits the row, runs the whole recalculation and rebinds the total; timed once to the new
// text in the header's label and once to the frame that shows it.
#include "framewait.h"
#include "main.h"
#include "tools/uidriver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

namespace {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

struct Summary {
    double median, p90, max;
};
Summary summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back()};
}

}  // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The benchmark's saves folder is its own, so it neither reads nor creates the user's.
    QTemporaryDir dataDir;
    qputenv("KORVANE_DATA_DIR", dataDir.path().toUtf8());
    prepareApplication();
    const int keystrokes = argc > 1 ? std::max(10, atoi(argv[1])) : 400;

    // Made before the engine and ended after it: the home screens' forms commit into this one.
    Main appMain;
    QQmlApplicationEngine engine;
    double firstFrameMs = -1;
    QQuickWindow *window = loadTimingTheFirstFrame(engine, sinceStart, firstFrameMs);
    if (!window)
        return 1;
    const long startRss = residentKiB();

    // A house of a few rooms, so the recalculation has real quantities to carry.
    QQuickItem *home = uidriver::get(window, QStringLiteral("HomeView"));
    const char *rooms[][3] = {{"DE18T", "3.2", "2.4"}, {"DE20T", "4", "4"}, {"DE21T", "3.5", "3"}, {"DE27T", "6", "5"},
                              {"DE29T", "4", "3"}};
    for (const auto &r : rooms) {
        QQuickItem *row = uidriver::get(home, QString::fromLatin1(r[0]));
        uidriver::click(uidriver::get(row, QStringLiteral("enbl")));
        uidriver::type(uidriver::get(row, QStringLiteral("len")), QString::fromLatin1(r[1]));
        uidriver::type(uidriver::get(row, QStringLiteral("wid")), QString::fromLatin1(r[2]));
    }
    QQuickItem *len = uidriver::get(uidriver::get(home, QStringLiteral("DE20T")), QStringLiteral("len"));
    QQuickItem *total = uidriver::get(home, QStringLiteral("valx"));
    uidriver::click(len);
    QTest::keyClick(window, Qt::Key_End);
    waitForFrame(window, 1000);

    std::vector<double> toText, toFrame;
    const int warmUp = 20;
    for (int i = 0; i < keystrokes + warmUp; ++i) {
        const QString before = total->property("text").toString();
        // "4" and "45" in turn: every keystroke moves the total.
        const bool append = i % 2 == 0;
        QElapsedTimer t;
        t.start();
        if (append)
            QTest::keyClick(window, '5');
        else
            QTest::keyClick(window, Qt::Key_Backspace);
        const double textMs = t.nsecsElapsed() / 1e6;
        if (total->property("text").toString() == before) {
            std::fprintf(stderr, "keystroke %d left the total at %s\n", i, qPrintable(before));
            return 1;
        }
        if (!waitForFrame(window, 1000)) {
            std::fprintf(stderr, "keystroke %d showed no frame\n", i);
            return 1;
        }
        const double frameMs = t.nsecsElapsed() / 1e6;
        if (i >= warmUp) {
            toText.push_back(textMs);
            toFrame.push_back(frameMs);
        }
    }

    const Summary text = summarise(toText);
    const Summary frame = summarise(toFrame);
    std::printf("keystrokes in a length field: %d (after %d to warm up)\n", keystrokes, warmUp);
    std::printf("  key to new total text:  median %.3f ms  p90 %.3f ms  max %.3f ms\n", text.median, text.p90, text.max);
    std::printf("  key to frame showing it: median %.3f ms  p90 %.3f ms  max %.3f ms\n", frame.median, frame.p90, frame.max);
    std::printf("start-up to first frame: %.1f ms\n", firstFrameMs);
    std::printf("resident memory: %ld KiB after start-up, %ld KiB after the keystrokes\n", startRss, residentKiB());
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    return 0;
}
