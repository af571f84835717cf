// korvane-screenshots OUTDIR: renders every screen of the real app window offscreen, at phone
// size, as a new user would meet them, and saves one PNG per screen into OUTDIR.
//
// The run is its own world: saves go to a temporary folder that starts with a few of them, and
// enquiries go to the development enquiry server on 127.0.0.1, so the pictures come out the same
// on every machine and nothing of the user's is read or written.
#include "main.h"
#include "appsetup.h"
#include "theme/density.h"
#include "tools/uidriver.h"

#include "enquiry.h"
#include "enquiryserver.h"
#include "enquirystore.h"
#include "storage/historyfolder.h"
#include "keptwork.h"
#include "storage/keptworkfile.h"
#include "savetext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

namespace {

class Shooter {
public:
    Shooter(QQuickWindow *window, const QDir &dir) : m_window(window), m_dir(dir) {}

    bool shoot(const QString &name)
    {
        // Let bindings, layouts and any transition finish before the picture is taken.
        QTest::qWait(50);
        const QImage image = m_window->grabWindow();
        const QString path = m_dir.filePath(name + QStringLiteral(".png"));
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "Could not write %s\n", qPrintable(path));
            m_failed = true;
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }
    bool failed() const { return m_failed; }

private:
    QQuickWindow *m_window;
    QDir m_dir;
    bool m_failed = false;
};

// The development enquiry server on a free port of 127.0.0.1, serving from a thread of its own
// until it is stopped, with its database in the run's temporary folder.
class LocalEnquiryServer {
public:
    explicit LocalEnquiryServer(const QString &databasePath)
        : m_store(databasePath.toStdString()), m_server(m_store, "1", [](const std::string &) {})
    {
        m_port = m_server.bind("127.0.0.1", 0);
        if (m_port > 0)
            // A screenshot run needs the server only while it lasts; how it ended is of no use here.
            m_thread = std::thread([this] { (void)m_server.run(); });
    }
    ~LocalEnquiryServer() { stop(); }

    // Empty when no port could be bound.
    QString endpoint() const
    {
        return m_port > 0 ? QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(korvane::kEnquiryPath.data(), qsizetype(korvane::kEnquiryPath.size())))
                          : QString();
    }
    void stop()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    korvane::EnquiryStore m_store;
    korvane::EnquiryServer m_server;
    int m_port = -1;
    std::thread m_thread;
};

// A few saves from earlier days, so that the lists have something to show.
bool writeEarlierSaves(const QString &storageRoot)
{
    const korvane::HistoryFolder folder(storageRoot);
    const struct {
        const char *name;
        int daysAgo;
        std::initializer_list<std::pair<int, korvane::RoomRow>> rooms;  // room index, its row
    } saves[] = {
        {"Smith house", 12, {{0, {3.2, 2.4, true}}, {2, {4.5, 4, true}}, {11, {3, 2.8, true}}}},
        {"Beach cottage", 5, {{1, {2.5, 1.8, true}}, {3, {3.6, 3, true}}, {9, {6, 4.5, true}}}},
        {"Granny flat", 1, {{1, {2.2, 1.6, true}}, {2, {3.8, 3.4, true}}}},
    };
    for (const auto &save : saves) {
        korvane::RoomRows rows;
        for (const auto &[index, row] : save.rooms)
            rows[std::size_t(index)] = row;
        const auto text = korvane::buildSaveText(rows);
        const QString name = QString::fromLatin1(save.name);
        if (!text || !folder.write(name, QByteArray::fromStdString(text.text)).isEmpty())
            return false;
        const QString path = korvane::HistoryFolder::kFolder + QLatin1Char('/') + korvane::HistoryFolder::fileNameFor(name);
        QFile file(folder.trueDirectory(path).filePath());
        if (!file.open(QIODevice::ReadWrite)
            || !file.setFileTime(QDateTime::currentDateTime().addDays(-save.daysAgo), QFileDevice::FileModificationTime))
            return false;
    }
    // Something else that found its way into the folder: listed apart, never as a save.
    QFile notes(folder.trueDirectory(korvane::HistoryFolder::kFolder + QStringLiteral("/notes.txt")).filePath());
    return notes.open(QIODevice::WriteOnly) && notes.write("measure the garage again\n") > 0;
}

QQuickItem *topOf(QQuickItem *stack) { return stack->property("currentItem").value<QQuickItem *>(); }

// Pushes the screen that a button opens and waits until it is on top, showing.
bool open(QQuickItem *stack, QQuickItem *button, int depth)
{
    uidriver::click(button);
    return uidriver::waitFor([&] { return stack->property("depth").toInt() == depth; },
                             "the pushed screen to stand on the stack")
        && uidriver::settle(stack);
}

// Goes back one screen through its own back button.
void back(QQuickItem *stack)
{
    uidriver::click(uidriver::get(topOf(stack), QStringLiteral("backBtn")));
    uidriver::settle(stack);
}

// Scrolls the screen's Flickable so that the item stands near its top, or as far down as it goes.
void scrollToTop(QQuickItem *item)
{
    // Controls just shown or hidden move what lies below them once the layout has run.
    uidriver::nextFrame(item->window());
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto *content = p->property("contentItem").value<QQuickItem *>();
        const double maxY = std::max(0.0, p->property("contentHeight").toDouble() - p->height());
        const double margin = 12 * screenScale();
        p->setProperty("contentY", std::clamp(item->mapToItem(content, QPointF()).y() - margin, 0.0, maxY));
        return;
    }
}

// Scrolls the Flickable as far down as it goes.
void scrollToEnd(QQuickItem *flickable)
{
    uidriver::nextFrame(flickable->window());
    flickable->setProperty("contentY", std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->height()));
}

// Rooms typed in a run that ended without a goodbye, as the keeper left them.
bool writeKeptWork(const QString &storageRoot)
{
    korvane::KeptWork work;
    work.rows[0] = {3.6, 3.0, true, "3.6", "3"};
    work.rows[4] = {5.2, 4.0, true, "5.2", "4"};
    return korvane::KeptWorkFile(storageRoot).write(korvane::keptWorkText(work)).isEmpty();
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    prepareApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane-screenshots OUTDIR\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "Cannot create %s\n", argv[1]);
        return 1;
    }

    // Main reads the settings and the saves folder when the window first names it, so both
    // are in place before the window loads.
    QTemporaryDir world;
    if (!world.isValid() || !writeEarlierSaves(world.path())) {
        std::fprintf(stderr, "Cannot prepare the saves in a temporary folder\n");
        return 1;
    }
    qputenv("KORVANE_DATA_DIR", world.path().toLocal8Bit());
    if (!writeKeptWork(world.path())) {
        std::fprintf(stderr, "Cannot prepare the kept work in a temporary folder\n");
        return 1;
    }
    std::unique_ptr<LocalEnquiryServer> server;
    try {
        server = std::make_unique<LocalEnquiryServer>(world.filePath(QStringLiteral("enquiries.sqlite")));
    } catch (const korvane::StoreError &e) {
        std::fprintf(stderr, "Cannot start the enquiry server: %s\n", e.what());
        return 1;
    }
    if (server->endpoint().isEmpty()) {
        std::fprintf(stderr, "Cannot start the enquiry server: no port on 127.0.0.1\n");
        return 1;
    }
    qputenv("KORVANE_ENQUIRY_ENDPOINT", server->endpoint().toUtf8());

    // Made before the engine and ended after it: the home screens' forms commit into this one.
    Main appMain;
    AppEngine engine;
    QQuickWindow *window = uidriver::loadAppWindow(engine);
    if (!window)
        return 1;
    Main *main = Main::instance();
    Shooter shooter(window, dir);
    QQuickItem *homeStack = uidriver::get(window, QStringLiteral("homeStack"));
    QQuickItem *home = topOf(homeStack);
    const auto fail = [](const char *what) {
        std::fprintf(stderr, "%s\n", what);
        return 1;
    };

    // The help of the first start lies over the window until it is put away.
    QQuickItem *helpClose = uidriver::get(window, QStringLiteral("helpClose"));
    if (!uidriver::waitFor([helpClose] { return helpClose->isVisible(); }, "the help of the first start"))
        return fail("The help of the first start did not show");
    uidriver::nextFrame(window);
    shooter.shoot(QStringLiteral("39-help-first-start"));
    uidriver::click(helpClose);
    if (!uidriver::waitFor([helpClose] { return !helpClose->isVisible(); }, "the help to close"))
        return fail("The help did not close");

    // The splash closes itself at the first frame; shown once more and held, for its picture.
    QQuickItem *splash = uidriver::get(window, QStringLiteral("splashScreen"));
    splash->setProperty("closesItself", false);
    splash->setVisible(true);
    shooter.shoot(QStringLiteral("00-splash"));
    splash->setVisible(false);

    // The work of the last run, offered back; the answer here is no, so the rooms start empty.
    shooter.shoot(QStringLiteral("36-home-reopen"));
    uidriver::click(uidriver::get(home, QStringLiteral("discardBtn")));
    uidriver::nextFrame(window);
    shooter.shoot(QStringLiteral("01-home-empty"));

    struct Entry {
        const char *rowId;
        const char *length;
        const char *width;
    };
    // The third length has a decimal comma: the field and the total show what is wrong.
    const Entry entries[] = {{"DE18T", "3.2", "2.4"}, {"DE19T", "2.5", "1.8"}, {"DE20T", "4,5", "4"}};
    for (const Entry &e : entries) {
        QQuickItem *row = uidriver::get(home, QString::fromLatin1(e.rowId));
        uidriver::click(uidriver::get(row, QStringLiteral("enbl")));
        uidriver::type(uidriver::get(row, QStringLiteral("len")), QString::fromLatin1(e.length));
        uidriver::type(uidriver::get(row, QStringLiteral("wid")), QString::fromLatin1(e.width));
    }
    uidriver::scrollIntoView(uidriver::get(home, QStringLiteral("DE18T")));
    shooter.shoot(QStringLiteral("02-home-error"));

    // The same rooms with the comma mended, so the reports have amounts to show.
    QQuickItem *mended = uidriver::get(uidriver::get(home, QStringLiteral("DE20T")), QStringLiteral("len"));
    uidriver::backspace(mended, 3);
    uidriver::type(mended, QStringLiteral("4.5"));
    window->contentItem()->forceActiveFocus();
    shooter.shoot(QStringLiteral("03-home-filled"));

    // The two-step save: the first press asks for a name, the second writes the save.
    uidriver::click(uidriver::get(home, QStringLiteral("txt1")));
    QQuickItem *fnamex = uidriver::get(home, QStringLiteral("fnamex"));
    uidriver::type(fnamex, QStringLiteral("Our new house"));
    scrollToTop(uidriver::get(home, QStringLiteral("clearBtn")));
    shooter.shoot(QStringLiteral("04-home-naming"));
    uidriver::click(uidriver::get(home, QStringLiteral("txt2")));
    if (fnamex->isVisible())
        return fail("The save was not written");

    // The home screen's load list holds the saves that were there when it was made.
    uidriver::click(uidriver::get(home, QStringLiteral("txt3")));
    uidriver::settle(homeStack);
    scrollToTop(uidriver::get(home, QStringLiteral("clearBtn")));
    shooter.shoot(QStringLiteral("05-home-load"));
    uidriver::click(uidriver::get(home, QStringLiteral("cancelLoad")));
    uidriver::scrollIntoView(uidriver::get(home, QStringLiteral("DE18T")));

    if (!open(homeStack, uidriver::get(home, QStringLiteral("menuBackBtn")), 2))
        return fail("The reports menu did not open");
    shooter.shoot(QStringLiteral("06-select"));

    if (!open(homeStack, uidriver::get(topOf(homeStack), QStringLiteral("billBtn")), 3))
        return fail("The bill did not open");
    QQuickItem *bill = topOf(homeStack);
    shooter.shoot(QStringLiteral("07-bill"));

    // An enquiry from the bill's e-mail panel, answered by the local server, then one that finds
    // the server gone.
    uidriver::click(uidriver::get(bill, QStringLiteral("panelToggle")));
    uidriver::type(uidriver::get(bill, QStringLiteral("fnamex")), QStringLiteral("sam@example.com"));
    const auto enquire = [&](std::string_view outcome) {
        uidriver::click(uidriver::get(bill, QStringLiteral("txt1")));
        const QString expected = QString::fromUtf8(outcome.data(), qsizetype(outcome.size()));
        return uidriver::waitFor([&] { return main->enquiry()->sentxviz() && main->enquiry()->sentxmsg() == expected; },
                                 "the enquiry's outcome on the e-mail panel");
    };
    if (!enquire(korvane::kEnquirySuccessText))
        return fail("The enquiry got no success reply");
    window->contentItem()->forceActiveFocus();
    scrollToTop(uidriver::get(bill, QStringLiteral("shareBtn")));
    shooter.shoot(QStringLiteral("08-bill-enquiry-sent"));
    server->stop();
    if (!enquire(korvane::kEnquiryErrorText))
        return fail("The enquiry to a stopped server did not fail");
    window->contentItem()->forceActiveFocus();
    shooter.shoot(QStringLiteral("09-bill-enquiry-failed"));
    back(homeStack);

    // The stage costs hand their text to the share sheet as they open.
    if (!open(homeStack, uidriver::get(topOf(homeStack), QStringLiteral("costsBtn")), 3))
        return fail("The stage costs did not open");
    QQuickItem *costs = topOf(homeStack);
    shooter.shoot(QStringLiteral("10-costs-share-sheet"));
    QTest::keyClick(window, Qt::Key_Escape);
    scrollToTop(uidriver::get(costs, QStringLiteral("stageChart")));
    shooter.shoot(QStringLiteral("11-costs-chart"));
    scrollToEnd(uidriver::get(costs, QStringLiteral("costsFlick")));
    shooter.shoot(QStringLiteral("12-costs-totals"));

    // A stage's materials tapped, then down through an item's cost to its quantity's rule;
    // numbered after the screens that were there before them.
    const auto tapThrough = [&](QQuickItem *screen, const char *name, int depth) {
        QQuickItem *target = uidriver::get(screen, QString::fromLatin1(name));
        scrollToTop(target);
        uidriver::nextFrame(window);
        return open(homeStack, target, depth);
    };
    if (!tapThrough(costs, "E213", 4))
        return fail("The stage's materials did not open their explanation");
    shooter.shoot(QStringLiteral("31-explain-materials"));
    if (!tapThrough(topOf(homeStack), "term_E39", 5) || !tapThrough(topOf(homeStack), "term_D39", 6))
        return fail("The bricks' explanation did not open");
    shooter.shoot(QStringLiteral("32-explain-bricks"));
    for (int i = 0; i < 3; ++i)
        back(homeStack);
    back(homeStack);

    // The prices the estimate was worked out with, then with one of them typed over.
    if (!open(homeStack, uidriver::get(topOf(homeStack), QStringLiteral("pricesBtn")), 3))
        return fail("The prices screen did not open");
    QQuickItem *prices = topOf(homeStack);
    shooter.shoot(QStringLiteral("15-prices"));
    QQuickItem *bricks = uidriver::get(prices, QStringLiteral("priceField39"));
    uidriver::backspace(bricks, 4);
    uidriver::type(bricks, QStringLiteral("0.19"));
    QTest::keyClick(window, Qt::Key_Return);
    if (!uidriver::get(prices, QStringLiteral("builtIn39"))->isVisible())
        return fail("The edited price does not show the built-in one");
    window->contentItem()->forceActiveFocus();
    shooter.shoot(QStringLiteral("16-prices-edited"));
    back(homeStack);

    // The full bill: its first lines, its totals, and the export handed to the file sheet.
    if (!open(homeStack, uidriver::get(topOf(homeStack), QStringLiteral("fullBillBtn")), 3))
        return fail("The full bill did not open");
    QQuickItem *fullBill = topOf(homeStack);
    shooter.shoot(QStringLiteral("17-full-bill"));
    // A list makes its lines as they come into view, so it is told to go to its end.
    QMetaObject::invokeMethod(uidriver::get(fullBill, QStringLiteral("lines")), "positionViewAtEnd");
    uidriver::nextFrame(window);
    shooter.shoot(QStringLiteral("18-full-bill-totals"));
    uidriver::click(uidriver::get(fullBill, QStringLiteral("exportBtn")));
    uidriver::settle(homeStack);
    shooter.shoot(QStringLiteral("19-full-bill-export"));
    uidriver::click(uidriver::get(window, QStringLiteral("exportPdf")));
    uidriver::settle(homeStack);
    shooter.shoot(QStringLiteral("20-full-bill-file-sheet"));
    QTest::keyClick(window, Qt::Key_Escape);
    back(homeStack);
    back(homeStack);

    const struct {
        const char *tab;
        const char *shot;
    } tabs[] = {{"historyTab", "13-history"}, {"contactTab", "14-contact"}};
    for (const auto &t : tabs) {
        uidriver::click(uidriver::get(window, QString::fromLatin1(t.tab)));
        shooter.shoot(QString::fromLatin1(t.shot));
    }

    // The saves by name, the menu of one save, and its rename.
    uidriver::click(uidriver::get(window, QStringLiteral("historyTab")));
    QQuickItem *historyStack = uidriver::get(window, QStringLiteral("historyStack"));
    uidriver::settle(historyStack);
    QQuickItem *history = topOf(historyStack);
    uidriver::click(uidriver::get(history, QStringLiteral("sortButton")));
    uidriver::nextFrame(window);
    shooter.shoot(QStringLiteral("21-history-sort-menu"));
    uidriver::click(uidriver::get(history, QStringLiteral("sortName")));
    uidriver::nextFrame(window);
    shooter.shoot(QStringLiteral("22-history-by-name"));
    uidriver::click(uidriver::get(history, QStringLiteral("rowActions")));
    uidriver::nextFrame(window);
    shooter.shoot(QStringLiteral("23-history-row-actions"));
    uidriver::click(uidriver::get(history, QStringLiteral("actionRename")));
    uidriver::nextFrame(window);
    shooter.shoot(QStringLiteral("24-history-rename"));
    QTest::keyClick(window, Qt::Key_Escape);
    uidriver::nextFrame(window);

    // Two saves compared: the first save's menu starts it, the picker asks for the second.
    uidriver::click(uidriver::get(history, QStringLiteral("rowActions")));
    uidriver::nextFrame(window);
    uidriver::click(uidriver::get(history, QStringLiteral("actionCompare")));
    uidriver::nextFrame(window);
    shooter.shoot(QStringLiteral("25-history-compare-pick"));
    QMetaObject::invokeMethod(history, "openEntry", Q_ARG(QString, korvane::HistoryFolder::fileNameFor(QStringLiteral("Smith house"))));
    if (!uidriver::settle(historyStack) || historyStack->property("depth").toInt() != 2)
        return fail("The comparison did not open");
    QQuickItem *comparison = topOf(historyStack);
    shooter.shoot(QStringLiteral("26-compare"));
    scrollToTop(uidriver::get(comparison, QStringLiteral("pairedChart")));
    shooter.shoot(QStringLiteral("27-compare-chart"));
    scrollToEnd(uidriver::get(comparison, QStringLiteral("compareFlick")));
    shooter.shoot(QStringLiteral("28-compare-items"));
    back(historyStack);

    // The estimate saved earlier carries its name; an edit marks it unsaved.
    uidriver::click(uidriver::get(window, QStringLiteral("homeTab")));
    uidriver::settle(homeStack);
    QQuickItem *lounge = uidriver::get(home, QStringLiteral("DE27T"));
    uidriver::click(uidriver::get(lounge, QStringLiteral("enbl")));
    window->contentItem()->forceActiveFocus();
    uidriver::scrollIntoView(uidriver::get(home, QStringLiteral("DE18T")));
    shooter.shoot(QStringLiteral("29-home-named-unsaved"));

    // The end of the History list: the files that are not saves, apart under their heading.
    uidriver::click(uidriver::get(window, QStringLiteral("historyTab")));
    uidriver::settle(historyStack);
    QQuickItem *historyList = uidriver::get(topOf(historyStack), QStringLiteral("historyList"));
    QMetaObject::invokeMethod(historyList, "positionViewAtEnd");
    uidriver::nextFrame(window);
    shooter.shoot(QStringLiteral("30-history-other-files"));

    // Where the keyboard is: a header button, a tab and a room's box reached by Tab, each with
    // its focus ring.
    uidriver::click(uidriver::get(window, QStringLiteral("homeTab")));
    uidriver::settle(homeStack);
    uidriver::scrollIntoView(uidriver::get(home, QStringLiteral("DE18T")));
    const struct {
        QQuickItem *control;
        const char *shot;
    } focused[] = {{uidriver::get(home, QStringLiteral("menuBackBtn")), "33-focus-header-button"},
                   {uidriver::get(window, QStringLiteral("historyTab")), "34-focus-tab"},
                   {uidriver::get(uidriver::get(home, QStringLiteral("DE19T")), QStringLiteral("enbl")), "35-focus-room"}};
    for (const auto &f : focused) {
        f.control->forceActiveFocus(Qt::TabFocusReason);
        uidriver::nextFrame(window);
        shooter.shoot(QString::fromLatin1(f.shot));
    }
    window->contentItem()->forceActiveFocus();

    // The small phone and the tablet both ways round: the home screen, a room's box reached by
    // Tab, both reports and the History tab.
    const QSize phone = window->size();
    const struct {
        const char *name;
        QSize size;
    } sizes[] = {{"small", {320, 480}}, {"tablet", {800, 1280}}, {"tablet-landscape", {1280, 800}}};
    for (const auto &z : sizes) {
        const QString prefix = QStringLiteral("4%1-%2-").arg(&z - sizes).arg(QLatin1String(z.name));
        window->resize(z.size);
        uidriver::waitFor([&] { return window->size() == z.size; }, "the window's new size");
        uidriver::click(uidriver::get(window, QStringLiteral("homeTab")));
        uidriver::settle(homeStack);
        uidriver::scrollIntoView(uidriver::get(home, QStringLiteral("DE18T")));
        uidriver::nextFrame(window);
        shooter.shoot(prefix + QStringLiteral("home"));
        const bool small = z.size.width() == 320;
        if (small) {
            // The plan of the house under the rooms, on the smallest screen.
            scrollToEnd(uidriver::get(home, QStringLiteral("homeFlick")));
            uidriver::nextFrame(window);
            shooter.shoot(prefix + QStringLiteral("plan"));
            uidriver::scrollIntoView(uidriver::get(home, QStringLiteral("DE18T")));
        }
        uidriver::get(uidriver::get(home, QStringLiteral("DE19T")), QStringLiteral("enbl"))->forceActiveFocus(Qt::TabFocusReason);
        uidriver::nextFrame(window);
        shooter.shoot(prefix + QStringLiteral("focus-room"));
        window->contentItem()->forceActiveFocus();
        if (!open(homeStack, uidriver::get(home, QStringLiteral("menuBackBtn")), 2)
            || !open(homeStack, uidriver::get(topOf(homeStack), QStringLiteral("billBtn")), 3))
            return fail("The bill did not open");
        shooter.shoot(prefix + QStringLiteral("bill"));
        back(homeStack);
        if (!open(homeStack, uidriver::get(topOf(homeStack), QStringLiteral("costsBtn")), 3))
            return fail("The stage costs did not open");
        QTest::keyClick(window, Qt::Key_Escape);
        scrollToTop(uidriver::get(topOf(homeStack), QStringLiteral("stageChart")));
        shooter.shoot(prefix + QStringLiteral("costs"));
        if (small) {
            // Money in thousands, as the person reads it: the whole house's totals.
            scrollToEnd(uidriver::get(topOf(homeStack), QStringLiteral("costsFlick")));
            shooter.shoot(prefix + QStringLiteral("money"));
        }
        back(homeStack);
        if (small) {
            // The help again, from the report menu.
            QQuickItem *help = uidriver::get(topOf(homeStack), QStringLiteral("helpBtn"));
            uidriver::scrollIntoView(help);
            uidriver::click(help);
            if (!uidriver::waitFor([helpClose] { return helpClose->isVisible(); }, "the help from the report menu"))
                return fail("Help on the report menu showed no help");
            uidriver::nextFrame(window);
            shooter.shoot(prefix + QStringLiteral("help"));
            uidriver::click(helpClose);
            uidriver::waitFor([helpClose] { return !helpClose->isVisible(); }, "the help to close");
        }
        back(homeStack);
        uidriver::click(uidriver::get(window, QStringLiteral("historyTab")));
        uidriver::settle(historyStack);
        QMetaObject::invokeMethod(uidriver::get(topOf(historyStack), QStringLiteral("historyList")), "positionViewAtBeginning");
        uidriver::nextFrame(window);
        shooter.shoot(prefix + QStringLiteral("history"));
    }
    window->resize(phone);
    uidriver::waitFor([&] { return window->size() == phone; }, "the phone's size again");
    uidriver::click(uidriver::get(window, QStringLiteral("homeTab")));
    uidriver::settle(homeStack);

    // What the rows say of their sizes: a unit typed after the number, a length that looks like
    // a slip, and sizes in a room that is not ticked.
    const struct {
        const char *rowId;
        bool tick;
        const char *length;
        const char *width;
    } noted[] = {{"DE22T", true, "12.5m", "400"}, {"DE23T", false, "3", "2.5"}};
    for (const auto &n : noted) {
        QQuickItem *row = uidriver::get(home, QString::fromLatin1(n.rowId));
        // The list lays itself out again after the resize and the tab change: press where the
        // box is drawn, not where it was.
        uidriver::scrollIntoView(row);
        uidriver::nextFrame(window);
        if (n.tick)
            uidriver::click(uidriver::get(row, QStringLiteral("enbl")));
        uidriver::type(uidriver::get(row, QStringLiteral("len")), QString::fromLatin1(n.length));
        uidriver::type(uidriver::get(row, QStringLiteral("wid")), QString::fromLatin1(n.width));
    }
    window->contentItem()->forceActiveFocus();
    uidriver::scrollIntoView(uidriver::get(home, QStringLiteral("DE22T")));
    shooter.shoot(QStringLiteral("37-home-size-notes"));

    // A clear offers to take itself back.
    uidriver::click(uidriver::get(home, QStringLiteral("clearBtn")));
    uidriver::scrollIntoView(uidriver::get(home, QStringLiteral("undoClearBtn")));
    shooter.shoot(QStringLiteral("38-home-cleared-undo"));
    uidriver::click(uidriver::get(home, QStringLiteral("undoClearBtn")));
    return shooter.failed() ? 1 : 0;
}
