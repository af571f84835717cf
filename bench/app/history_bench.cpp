// Many saves: the start-up to the first frame, and a tap on the History tab to the frame that
// shows the list, with 10 and with 10,000 saves in the folder. Each count runs in a process of
// its own, so the second does not start warm from the first.
#include "framewait.h"
#include "storage/historyfolder.h"
#include "main.h"
#include "tools/uidriver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// count saves of a few rooms each, a minute apart, plus a couple of other files. Written
// directly: the set-up is not what is measured, and ten thousand flushed saves would take long.
bool writeSaves(const QString &root, int count)
{
    const korvane::HistoryFolder folder(root);
    const QDir dir(folder.trueDirectory(korvane::HistoryFolder::kFolder).filePath());
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i) {
        QFile f(dir.filePath(korvane::HistoryFolder::fileNameFor(QStringLiteral("house-%1").arg(i))));
        const QByteArray text = QByteArray("0-0-false-0-0-false-") + QByteArray::number(3 + i % 5) + "-4-true"
                                + QByteArray("-0-0-false").repeated(8) + "-5-4-true" + QByteArray("-0-0-false").repeated(6);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()
            || !f.setFileTime(now.addSecs(-60 * i), QFileDevice::FileModificationTime))
            return false;
    }
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    return notes.open(QIODevice::WriteOnly) && notes.write("x") == 1;
}

// One run in this process over the saves already in KORVANE_DATA_DIR: prints
// "startup MS" and one "history MS" per showing of the History tab.
int child(QElapsedTimer &sinceStart, int showings)
{
    prepareApplication();
    Main appMain;
    QQmlApplicationEngine engine;
    double firstFrameMs = -1;
    QQuickWindow *window = loadTimingTheFirstFrame(engine, sinceStart, firstFrameMs);
    if (!window)
        return 1;
    std::printf("startup %.3f\n", firstFrameMs);
    QQuickItem *historyTab = uidriver::get(window, QStringLiteral("historyTab"));
    QQuickItem *homeTab = uidriver::get(window, QStringLiteral("homeTab"));
    QQuickItem *list = uidriver::get(uidriver::get(window, QStringLiteral("HistoryView")), QStringLiteral("historyList"));
    for (int i = 0; i < showings; ++i) {
        QElapsedTimer t;
        t.start();
        uidriver::click(historyTab);
        if (!waitForFrame(window, 5000))
            return 1;
        std::printf("history %.3f %d\n", t.nsecsElapsed() / 1e6, list->property("count").toInt());
        uidriver::click(homeTab);
        waitForFrame(window, 5000);
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QByteArray(argv[1]) == "--child") {
        QGuiApplication app(argc, argv);
        return child(sinceStart, atoi(argv[2]));
    }
    QCoreApplication app(argc, argv);
    const int runs = 5, showings = 10;
    std::printf("saves    start-up to first frame (median of %d runs)    History tab to frame (median of %d)\n", runs,
                runs * showings);
    for (const int count : {10, 10000}) {
        QTemporaryDir data;
        if (!data.isValid() || !writeSaves(data.path(), count)) {
            std::fprintf(stderr, "cannot write %d saves\n", count);
            return 1;
        }
        std::vector<double> startup, history;
        for (int r = 0; r < runs; ++r) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("KORVANE_DATA_DIR"), data.path());
            p.setProcessEnvironment(env);
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QString::number(showings)});
            if (!p.waitForFinished(120000) || p.exitCode() != 0) {
                std::fprintf(stderr, "run with %d saves failed: %s\n", count, p.readAllStandardError().constData());
                return 1;
            }
            for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> w = line.split(' ');
                if (w.size() >= 2 && w[0] == "startup")
                    startup.push_back(w[1].toDouble());
                if (w.size() >= 3 && w[0] == "history") {
                    history.push_back(w[1].toDouble());
                    if (w[2].toInt() != count + 1) {
                        std::fprintf(stderr, "the list showed %d rows, not %d\n", w[2].toInt(), count + 1);
                        return 1;
                    }
                }
            }
        }
        std::sort(history.begin(), history.end());
        std::printf("%6d   %8.1f ms                                    median %.1f ms  p90 %.1f ms  max %.1f ms\n", count,
                    median(startup), history[history.size() / 2], history[history.size() * 9 / 10], history.back());
    }
    return 0;
}
