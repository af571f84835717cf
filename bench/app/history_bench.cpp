// Many saves: the start-up to the first frame, the resident memory after it, and a tap on the
// History tab to the frame that shows the list, with 10,000 and with 100,000 saves in the folder.
// The first showing lists the folder; every later one finds it unchanged. Each count runs in
// processes of its own, so the second does not start warm from the first.
#include "framewait.h"
#include "appsetup.h"
#include "storage/historyfolder.h"
#include "main.h"
#include "settings/firstrunhelp.h"
#include "tools/uidriver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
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
    // The help of a first start would lie over the tab that is timed.
    FirstRunHelp().dismiss();
    Main appMain;
    AppEngine engine;
    double firstFrameMs = -1;
    QQuickWindow *window = loadTimingTheFirstFrame(engine, sinceStart, firstFrameMs);
    if (!window)
        return 1;
    std::printf("startup %.3f\n", firstFrameMs);
    std::printf("rss %ld\n", residentKiB());
    QQuickItem *historyTab = uidriver::get(window, QStringLiteral("historyTab"));
    QQuickItem *homeTab = uidriver::get(window, QStringLiteral("homeTab"));
    QQuickItem *list = nullptr;
    for (int i = 0; i < showings; ++i) {
        QElapsedTimer t;
        t.start();
        uidriver::click(historyTab);
        if (!waitForFrame(window, 5000))
            return 1;
        const double ms = t.nsecsElapsed() / 1e6;
        // Found once shown: the screen need not exist before its tab is first tapped.
        if (!list)
            list = uidriver::get(uidriver::get(window, QStringLiteral("HistoryView")), QStringLiteral("historyList"));
        std::printf("%s %.3f %d\n", i == 0 ? "first" : "history", ms, list->property("count").toInt());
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
    const int runs = 3, showings = 11;
    std::printf("saves    start-up (median of %d)  RSS after start-up  first showing (lists)  History tab to frame (median of %d)\n",
                runs, runs * (showings - 1));
    for (const int count : {10000, 100000}) {
        QTemporaryDir data;
        if (!data.isValid() || !writeSaves(data.path(), count)) {
            std::fprintf(stderr, "cannot write %d saves\n", count);
            return 1;
        }
        std::vector<double> startup, rss, first, history;
        for (int r = 0; r < runs; ++r) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("KORVANE_DATA_DIR"), data.path());
            p.setProcessEnvironment(env);
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QString::number(showings)});
            if (!p.waitForFinished(300000) || p.exitCode() != 0) {
                std::fprintf(stderr, "run with %d saves failed: %s\n", count, p.readAllStandardError().constData());
                return 1;
            }
            for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> w = line.split(' ');
                if (w.size() >= 2 && w[0] == "startup")
                    startup.push_back(w[1].toDouble());
                if (w.size() >= 2 && w[0] == "rss")
                    rss.push_back(w[1].toDouble());
                if (w.size() >= 3 && (w[0] == "history" || w[0] == "first")) {
                    (w[0] == "first" ? first : history).push_back(w[1].toDouble());
                    if (w[2].toInt() != count + 1) {
                        std::fprintf(stderr, "the list showed %d rows, not %d\n", w[2].toInt(), count + 1);
                        return 1;
                    }
                }
            }
        }
        const Summary shown = summarise(history);
        std::printf("%6d   %8.1f ms           %7.0f KiB          %8.1f ms              median %.1f ms  p90 %.1f ms  max %.1f ms\n",
                    count, median(startup), median(rss), median(first), shown.median, shown.p90, shown.max);
    }
    return 0;
}
