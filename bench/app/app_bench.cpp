// A keystroke as the user makes it: a key event into the length field of a ticked room, which
// commits the row, runs the whole recalculation and rebinds the total; timed once to the new
// text in the header's label and once to the frame that shows it, as korvane-hello-bench times
// its floor. Also the start-up to the first frame and the resident memory; with --startup it
// stops once the app has started, counted by callgrind to the first frame.
#include "framewait.h"
#include "appsetup.h"
#include "main.h"
#include "settings/firstrunhelp.h"
#include "tools/uidriver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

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
    // Timed as a person starts it every day after the first: without the first start's help.
    FirstRunHelp().dismiss();
    prepareApplication();
    const bool startupOnly = argc > 1 && std::strcmp(argv[1], "--startup") == 0;
    const int keystrokes = argc > 1 && !startupOnly ? std::max(10, atoi(argv[1])) : 400;

    // Made before the engine and ended after it: the home screens' forms commit into this one.
    Main appMain;
    AppEngine engine;
    double firstFrameMs = -1;
    // With --startup the process ends once the window has started (the rows below the first
    // screen are made after the first frame), printing the resident memory at both; the tear-down
    // is no part of the start-up, and callgrind counts to the first frame.
    QQuickWindow *window = loadTimingTheFirstFrame(engine, sinceStart, firstFrameMs, startupOnly);
    if (!window)
        return 1;
    if (startupOnly) {
        // The window has started (see uidriver::loadAppWindow): every row is made.
        std::printf("resident memory once started: %ld KiB\n", residentKiB());
        std::fflush(stdout);
        std::_Exit(0);
    }
    std::printf("start-up to first frame: %.3f ms\n", firstFrameMs);
    std::printf("resident memory after start-up: %ld KiB\n", residentKiB());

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

    KeystrokeTimes times;
    if (!timeKeystrokes(window, total, keystrokes, 20, times))
        return 1;
    printKeystrokes("in a length field", times);
    std::printf("resident memory after the keystrokes: %ld KiB\n", residentKiB());
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    return 0;
}
