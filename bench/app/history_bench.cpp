// Many saves: the start-up to the first frame, the resident memory after it, and a tap on the
// History tab to the frame that shows it, with 10,000 and with 100,000 saves in the folder.
// The first showing starts the read of the folder, and the rows come in when it is done; every
// later one finds it unchanged; the last comes after a save was written on the other tab. Each
// count runs in processes of its own, so the second does not start warm from the first.
// With --write DIR COUNT it only writes the saves, and with --child SHOWINGS (the saves in
// KORVANE_DATA_DIR) it is one run, for callgrind to count.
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
#include <functional>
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

// The moment, on the clock t, of the first frame on screen once shown() holds; the frame is
// watched from before the tap, since a tap's own delivery may draw it.
class FrameAfter {
public:
    FrameAfter(QQuickWindow *window, const QElapsedTimer &t, std::function<bool()> shown)
    {
        m_connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [this, &t, shown = std::move(shown)] {
            if (m_ms < 0 && shown())
                m_ms = t.nsecsElapsed() / 1e6;
        });
        m_window = window;
    }
    ~FrameAfter() { QObject::disconnect(m_connection); }
    // Milliseconds to that frame; -1 if none came within timeoutMs.
    double wait(int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (m_ms < 0 && waited.elapsed() < timeoutMs)
            waitForFrame(m_window, timeoutMs);
        return m_ms;
    }

private:
    QQuickWindow *m_window = nullptr;
    QMetaObject::Connection m_connection;
    double m_ms = -1;
};

// One run in this process over the saves already in KORVANE_DATA_DIR. Prints "startup MS",
// "rss KIB", "first MS" (the tap to its frame), "filled MS ROWS" (to the frame with every row)
// and "filledrss KIB", one "history MS ROWS" per later showing, and "newsave MS" (the tap after
// a save was written to its frame) and "newrow MS" (to the frame with the save's row).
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
    QQuickItem *historyStack = uidriver::get(window, QStringLiteral("historyStack"));
    QQuickItem *list = nullptr;
    const auto rows = [&list] { return list ? list->property("count").toInt() : -1; };
    const auto tapHistory = [&](QElapsedTimer &t) {
        FrameAfter shown(window, t, [historyStack] { return historyStack->isVisible(); });
        t.start();
        uidriver::click(historyTab);
        const double ms = shown.wait(5000);
        // Found once shown: the screen need not exist before its tab is first tapped.
        if (!list)
            list = uidriver::get(uidriver::get(window, QStringLiteral("HistoryView")), QStringLiteral("historyList"));
        return ms;
    };
    const auto tapHome = [&] {
        QElapsedTimer t;
        FrameAfter shown(window, t, [historyStack] { return !historyStack->isVisible(); });
        t.start();
        uidriver::click(homeTab);
        return shown.wait(5000) >= 0;
    };
    // The rows after the first read of the folder: the frame that shows them all.
    int all = -1;
    for (int i = 0; i < showings; ++i) {
        QElapsedTimer t;
        const double ms = tapHistory(t);
        if (ms < 0)
            return 1;
        if (i == 0) {
            std::printf("first %.3f %d\n", ms, rows());
            QObject *model = uidriver::get(window, QStringLiteral("HistoryView"))->property("fileArr").value<QObject *>();
            FrameAfter filled(window, t, [model] { return model->property("listed").toBool() && !model->property("reading").toBool(); });
            const double filledMs = filled.wait(60000);
            all = rows();
            std::printf("filled %.3f %d\n", filledMs, all);
            std::printf("filledrss %ld\n", residentKiB());
        } else {
            std::printf("history %.3f %d\n", ms, rows());
        }
        if (!tapHome())
            return 1;
    }
    // A save made meanwhile: the tap shows the screen at once, and the row comes in after.
    const korvane::HistoryFolder folder;
    if (!folder.write(QStringLiteral("made since"), QByteArrayLiteral("0-0-false-0-0-false-4-3-true")).isEmpty())
        return 1;
    QElapsedTimer t;
    FrameAfter rowIn(window, t, [&] { return rows() == all + 1; });
    const double ms = tapHistory(t);
    std::printf("newsave %.3f %d\n", ms, rows());
    const double rowMs = rowIn.wait(60000);
    std::printf("newrow %.3f %d\n", rowMs, rows());
    // The next run starts from the same folder.
    QFile::remove(folder.trueDirectory(korvane::HistoryFolder::kFolder).filePath() + u'/' + korvane::HistoryFolder::fileNameFor(QStringLiteral("made since")));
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
    if (argc == 4 && QByteArray(argv[1]) == "--write")
        return writeSaves(QString::fromLocal8Bit(argv[2]), atoi(argv[3])) ? 0 : 1;
    const int runs = 3, showings = 11;
    std::printf("saves    start-up  RSS after start-up  first tap: frame, rows in, RSS then    later taps to frame (%d)       after a new save: frame, row in\n",
                runs * (showings - 1));
    for (const int count : {10000, 100000}) {
        QTemporaryDir data;
        if (!data.isValid() || !writeSaves(data.path(), count)) {
            std::fprintf(stderr, "cannot write %d saves\n", count);
            return 1;
        }
        std::vector<double> startup, rss, first, filled, filledRss, history, newSave, newRow;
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
            // Each figure with the rows the list held at that moment, where it must hold all.
            const struct { const char *word; std::vector<double> *into; int rows; } figures[] = {
                {"startup", &startup, -1},  {"rss", &rss, -1},           {"first", &first, -1},
                {"filled", &filled, count + 1}, {"filledrss", &filledRss, -1}, {"history", &history, count + 1},
                {"newsave", &newSave, -1},  {"newrow", &newRow, count + 2}};
            for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> w = line.split(' ');
                for (const auto &f : figures) {
                    if (w.size() < 2 || w[0] != f.word)
                        continue;
                    if (w[1].toDouble() < 0) {
                        std::fprintf(stderr, "with %d saves, no frame came for %s\n", count, f.word);
                        return 1;
                    }
                    if (f.rows >= 0 && (w.size() < 3 || w[2].toInt() != f.rows)) {
                        std::fprintf(stderr, "with %d saves, the list showed %s rows at %s, not %d\n", count,
                                     w.size() < 3 ? "no" : w[2].constData(), f.word, f.rows);
                        return 1;
                    }
                    f.into->push_back(w[1].toDouble());
                }
            }
        }
        const Summary shown = summarise(history);
        std::printf("%6d  %7.1f ms  %9.0f KiB       %6.1f ms, %6.1f ms, %7.0f KiB  median %.1f ms  p90 %.1f ms  max %.1f ms  %6.1f ms, %6.1f ms\n",
                    count, median(startup), median(rss), median(first), median(filled), median(filledRss), shown.median,
                    shown.p90, shown.max, median(newSave), median(newRow));
    }
    return 0;
}
