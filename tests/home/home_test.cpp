// The home screen, its rows and the report menu in the real app window, driven by clicks and
// key presses.
#include "appwindowtest.h"
#include "home/homeform.h"
#include "home/loadstep.h"
#include "storage/historyfolder.h"
#include "roomform.h"

#include <QAccessible>
#include <QFile>
#include <QPointer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using uidriver::get;

namespace {

// Fixture for the home screen tests: it finds rows and inputs by object name, drives them with
// clicks and keys, and reads the worksheet cells behind them, so that a test can compare what is
// shown with what is stored.
class HomeTest : public AppWindowTest {
protected:
    // Row ids repeat on every home screen, so a test with two of them passes the screen to search;
    // without one the first home screen is used.
    QQuickItem *row(const char *rowId, QQuickItem *screen = nullptr) { return get(screen ? screen : home, QString::fromLatin1(rowId)); }
    static QString text(QQuickItem *item) { return item->property("text").toString(); }
    static QString inputText(QQuickItem *room, const char *input) { return text(get(room, QString::fromLatin1(input))); }
    double cell(const QString &name) const { return main->cell(name).toDouble(); }
    // What the screen shows as the total, read off the label itself.
    QString totalOnScreen() { return text(get(home, QStringLiteral("valx"))); }
    // Expects an unticked row with empty inputs. The click toggles, so a ticked row would be
    // switched off, and the keys add to the text already there: "12" typed after "5" gives "512".
    void fill(QQuickItem *room, const QString &length, const QString &width)
    {
        uidriver::click(get(room, QStringLiteral("enbl")));
        uidriver::type(get(room, QStringLiteral("len")), length);
        uidriver::type(get(room, QStringLiteral("wid")), width);
    }
    // Column C holds the tick as 1 or 0, D the length and E the width. EXPECT is used so that a
    // failure shows all three values of the row.
    void expectRoomCells(int r, double included, double length, double width)
    {
        const QString n = QString::number(r);
        EXPECT_EQ(cell(QStringLiteral("C") + n), included) << "row " << r;
        EXPECT_EQ(cell(QStringLiteral("D") + n), length) << "row " << r;
        EXPECT_EQ(cell(QStringLiteral("E") + n), width) << "row " << r;
    }
};

TEST_F(HomeTest, StartsWithEighteenRowsCaptionedFromTheWorksheetAndNoTotal)
{
    EXPECT_TRUE(main->isComplete());
    EXPECT_FALSE(main->hasValx());
    // Starts below zero so that a first row placed at y 0 still counts as lower than the one
    // before it.
    double lastY = -1;
    for (int r = 18; r <= 35; ++r) {
        // The temporary byte array lives until the end of this full statement, so the pointer
        // stays valid while row looks the item up.
        QQuickItem *room = row(QStringLiteral("DE%1T").arg(r).toLatin1().constData());
        EXPECT_EQ(room->property("lbl").toString(), main->cell(QStringLiteral("B%1").arg(r)).toString()) << r;
        EXPECT_EQ(room->property("rowId").toString(), room->objectName());
        const double y = room->mapToItem(home, QPointF()).y();
        EXPECT_GT(y, lastY) << "DE" << r << "T is out of order";
        lastY = y;
        EXPECT_FALSE(room->property("ticked").toBool());
        // An untouched row has no size yet, which is NaN and not 0. NaN equals nothing, itself
        // included, hence isnan.
        EXPECT_TRUE(std::isnan(room->property("plength").toDouble()));
    }
    // The two spaces belong to the label and must survive the way to the screen.
    EXPECT_EQ(main->cell(QStringLiteral("B27")).toString(), QStringLiteral("MAIN  LOUNGE"));
    EXPECT_FALSE(totalOnScreen().startsWith(QLatin1Char('$')));
}

// What a screen reader says for each named control: its own words, never empty.
TEST_F(HomeTest, NamedControlsHaveAccessibleNames)
{
    // As a screen reader's bridge does before it asks anything: turned on after the window is
    // up, which is also when the interfaces are first built for real.
    QAccessible::setActive(true);
    QQuickItem *bedroom = row("DE20T");
    const struct {
        QQuickItem *item;
        const char *name;
    } controls[] = {
        {bedroom, "MAIN BEDROOM"},
        {get(bedroom, QStringLiteral("enbl")), "Include MAIN BEDROOM"},
        {get(bedroom, QStringLiteral("len")), "MAIN BEDROOM length in metres"},
        {get(bedroom, QStringLiteral("wid")), "MAIN BEDROOM width in metres"},
        {get(home, QStringLiteral("menuBackBtn")), "Open the reports menu"},
        {get(home, QStringLiteral("clearBtn")), "Clear all rooms"},
        {home, "Korvane Estimator"},
    };
    for (const auto &c : controls) {
        // The interface stays owned by Qt's accessibility cache, so the test must not delete it. A
        // null here has to stop the test before the name is read.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(c.item);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromLatin1(c.name));
    }
}

TEST_F(HomeTest, ATickAndEachKeystrokeReachTheCellsAndTheTotalAtOnce)
{
    QQuickItem *bedroom = row("DE20T");
    // Counts recalculations, to show that each click or keystroke causes exactly one.
    QSignalSpy chains(main, &Main::recalculated);
    uidriver::click(get(bedroom, QStringLiteral("enbl")));
    EXPECT_TRUE(bedroom->property("ticked").toBool());
    expectRoomCells(20, 1, 0, 0);
    EXPECT_EQ(chains.count(), 1);

    QQuickItem *len = get(bedroom, QStringLiteral("len"));
    const struct {
        char key;
        double length;
    } keys[] = {{'5', 5}, {'.', 5}, {'5', 5.5}};
    for (const auto &k : keys) {
        uidriver::type(len, QString(QLatin1Char(k.key)));
        EXPECT_EQ(cell(QStringLiteral("D20")), k.length) << "after " << k.key;
        // The label groups thousands with commas and valx does not, so the commas are taken out
        // before the two are compared.
        EXPECT_EQ(totalOnScreen().remove(u','), main->valx());
    }
    // One for the tick and three for the keys 5, point and 5.
    EXPECT_EQ(chains.count(), 4);
    uidriver::type(get(bedroom, QStringLiteral("wid")), QStringLiteral("4"));
    expectRoomCells(20, 1, 5.5, 4);
    EXPECT_EQ(bedroom->property("plength").toDouble(), 5.5);
    EXPECT_EQ(bedroom->property("pwidth").toDouble(), 4.0);
    EXPECT_TRUE(main->valxIsNumber());
    EXPECT_EQ(totalOnScreen().remove(u','), main->valx());
    // Keeps the comparison above from passing merely because both sides show a total of zero.
    EXPECT_NE(main->valx(), QStringLiteral("$0.00"));
}

TEST_F(HomeTest, UntickWritesZerosWhileTheInputsKeepTheirText)
{
    QQuickItem *kitchen = row("DE29T");
    fill(kitchen, QStringLiteral("5"), QStringLiteral("4"));
    expectRoomCells(29, 1, 5, 4);

    uidriver::click(get(kitchen, QStringLiteral("enbl")));
    EXPECT_FALSE(kitchen->property("ticked").toBool());
    expectRoomCells(29, 0, 0, 0);
    EXPECT_EQ(inputText(kitchen, "len"), QStringLiteral("5"));
    EXPECT_EQ(inputText(kitchen, "wid"), QStringLiteral("4"));
    EXPECT_EQ(kitchen->property("plength").toDouble(), 0.0);
    EXPECT_EQ(kitchen->property("pwidth").toDouble(), 0.0);

    // Typing into an unticked row still commits, every keystroke, and still writes zeros.
    QSignalSpy chains(main, &Main::recalculated);
    // The field now reads "512", but the row is unticked, so the cells stay at 0 through both
    // recalculations. The new text shows up in the cells only at the next tick, as 512 by 4.
    uidriver::type(get(kitchen, QStringLiteral("len")), QStringLiteral("12"));
    EXPECT_EQ(chains.count(), 2);
    expectRoomCells(29, 0, 0, 0);

    uidriver::click(get(kitchen, QStringLiteral("enbl")));
    expectRoomCells(29, 1, 512, 4);
}

TEST_F(HomeTest, SettingARowFromCodeWritesNothing)
{
    QQuickItem *pantry = row("DE30T");
    fill(pantry, QStringLiteral("2"), QStringLiteral("3"));
    uidriver::click(get(pantry, QStringLiteral("enbl")));  // stored length and width are now 0
    const QString totalBefore = main->valx();
    QSignalSpy chains(main, &Main::recalculated);

    // Setting a property must refresh the input without passing through the commit that typing
    // triggers; otherwise filling rows from code would recalculate and overwrite cells.
    pantry->setProperty("plength", 7.25);
    EXPECT_EQ(inputText(pantry, "len"), QStringLiteral("7.25"));
    // The stored value does not change here, yet the input must still show it.
    pantry->setProperty("pwidth", 0.0);
    EXPECT_EQ(inputText(pantry, "wid"), QStringLiteral("0"));
    pantry->setProperty("ticked", true);
    EXPECT_TRUE(get(pantry, QStringLiteral("enbl"))->property("checked").toBool());
    pantry->setProperty("plength", std::nan(""));
    EXPECT_EQ(inputText(pantry, "len"), QStringLiteral("NaN"));
    // Small values are written out in plain decimals, not as 1e-07.
    pantry->setProperty("plength", 1e-7);
    EXPECT_EQ(inputText(pantry, "len"), QStringLiteral("0.0000001"));

    EXPECT_EQ(chains.count(), 0);
    // The row looks ticked and sized by now, yet the cells still hold what the last click on the
    // tick wrote.
    expectRoomCells(30, 0, 0, 0);
    EXPECT_EQ(main->valx(), totalBefore);
}

// The number pad is offered, yet a field drops nothing: what is typed stays, and the row says
// what is wrong with it.
TEST_F(HomeTest, InputsKeepEveryCharacterAndSayWhatIsWrong)
{
    QQuickItem *dining = row("DE32T");
    uidriver::click(get(dining, QStringLiteral("enbl")));
    QQuickItem *len = get(dining, QStringLiteral("len"));
    QQuickItem *error = get(dining, QStringLiteral("lenError"));
    // Masked, because the field may carry other input hints besides this one.
    EXPECT_EQ(len->property("inputMethodHints").toInt() & Qt::ImhFormattedNumbersOnly, int(Qt::ImhFormattedNumbersOnly));

    // The text has letters, a minus and two points; the message about the second point is the one
    // shown.
    uidriver::type(len, QStringLiteral("-a1.2.3e"));
    EXPECT_EQ(text(len), QStringLiteral("-a1.2.3e"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(text(error), QStringLiteral("Only one decimal point, e.g. 4.5"));
    // An unreadable size reaches the cell as NaN, not as 0, so the room can't silently drop out of
    // the total. The total line then names the room to check instead of showing a sum.
    EXPECT_TRUE(std::isnan(cell(QStringLiteral("D32"))));
    EXPECT_EQ(totalOnScreen(), QStringLiteral("Check the room sizes: DINING"));

    // Eight presses remove all eight characters of "-a1.2.3e", so the next text starts from an
    // empty field.
    uidriver::backspace(len, 8);
    uidriver::type(len, QStringLiteral("4,5"));
    EXPECT_EQ(text(len), QStringLiteral("4,5"));
    EXPECT_TRUE(std::isnan(cell(QStringLiteral("D32"))));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(text(error), QStringLiteral("Use a point for decimals, e.g. 4.5"));
    EXPECT_EQ(totalOnScreen(), QStringLiteral("Check the room sizes: DINING"));

    // Removes ",5" and leaves "4", which the next keys complete to "4.5".
    uidriver::backspace(len, 2);
    uidriver::type(len, QStringLiteral(".5"));
    EXPECT_FALSE(error->isVisible());
    EXPECT_EQ(cell(QStringLiteral("D32")), 4.5);
    EXPECT_EQ(totalOnScreen().remove(u','), main->valx());
}

TEST_F(HomeTest, ClearResetsRowsCellsAndTotal)
{
    // The first and last rows are filled too, so a clear that misses either end of the range 18 to
    // 35 is noticed.
    fill(row("DE18T"), QStringLiteral("3"), QStringLiteral("2"));
    fill(row("DE20T"), QStringLiteral("5"), QStringLiteral("4"));
    fill(row("DE35T"), QStringLiteral("6"), QStringLiteral("6"));
    ASSERT_TRUE(main->hasValx());

    uidriver::click(get(home, QStringLiteral("clearBtn")));
    for (int r = 18; r <= 35; ++r) {
        QQuickItem *room = row(QStringLiteral("DE%1T").arg(r).toLatin1().constData());
        EXPECT_FALSE(room->property("ticked").toBool()) << r;
        // The rows store 0 by 0; the fields show empty, so what is typed next is the size alone.
        EXPECT_EQ(inputText(room, "len"), QString()) << r;
        EXPECT_EQ(inputText(room, "wid"), QString()) << r;
        expectRoomCells(r, 0, 0, 0);
        // The form counts its rows from 0, so sheet row 18 is index 0 and row 35 is index 17.
        EXPECT_EQ(home->property("form").value<HomeForm *>()->form().row(std::size_t(r - 18)).length, 0.0) << r;
    }
    EXPECT_FALSE(main->hasValx());
    EXPECT_EQ(cell(QStringLiteral("T39")), 0.0);
    EXPECT_FALSE(totalOnScreen().startsWith(QLatin1Char('$')));

    // The rows must be usable again after a clear. A leftover 0 in the field would make this "05"
    // instead of "5".
    fill(row("DE20T"), QStringLiteral("5"), QStringLiteral("4"));
    EXPECT_EQ(inputText(row("DE20T"), "len"), QStringLiteral("5"));
    expectRoomCells(20, 1, 5, 4);
}

// A loaded save shows its sizes of 0 empty, as a clear does: typing into such a field gives the
// size, not "05". The sizes themselves and the save written again are unchanged.
TEST_F(HomeTest, ALoadedSaveShowsItsSizesOfZeroEmpty)
{
    HomeForm *form = home->property("form").value<HomeForm *>();
    fill(row("DE21T"), QStringLiteral("4"), QStringLiteral("3"));
    // A ticked room with a typed width of 0: after loading, the length must show and the width
    // must be empty.
    fill(row("DE24T"), QStringLiteral("2.5"), QStringLiteral("0"));
    const QString name = QStringLiteral("zero sizes house");
    ASSERT_EQ(form->save(name), QString());
    const QString fname = korvane::HistoryFolder::fileNameFor(name);
    // Keeps the bytes of the first save for comparison with the second one below.
    const korvane::HistoryRead saved = korvane::HistoryFolder().read(fname);
    ASSERT_TRUE(saved);

    // Empties the rows first, so whatever they show afterwards comes from the file and not from
    // the typing above.
    uidriver::click(get(home, QStringLiteral("clearBtn")));
    ASSERT_TRUE(form->loading()->open(fname));
    for (int r = 18; r <= 35; ++r) {
        QQuickItem *room = row(QStringLiteral("DE%1T").arg(r).toLatin1().constData());
        // Only rows 21 and 24 were given a length; every other row was saved with nothing to show.
        const QString length = r == 21 ? QStringLiteral("4") : r == 24 ? QStringLiteral("2.5") : QString();
        EXPECT_EQ(inputText(room, "len"), length) << r;
        EXPECT_EQ(inputText(room, "wid"), r == 21 ? QStringLiteral("3") : QString()) << r;
    }
    expectRoomCells(24, 1, 2.5, 0);
    // Saves under the same name, so the read that follows gets the new bytes. They must match the
    // first save exactly, which shows that an empty field is still stored as it was before
    // loading.
    ASSERT_EQ(form->save(name), QString());
    const korvane::HistoryRead again = korvane::HistoryFolder().read(fname);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.bytes, saved.bytes);

    fill(row("DE26T"), QStringLiteral("5"), QStringLiteral("4"));
    EXPECT_EQ(inputText(row("DE26T"), "len"), QStringLiteral("5"));
    expectRoomCells(26, 1, 5, 4);
    // Removes the save so that it does not stay in the history folder after this test.
    EXPECT_TRUE(korvane::HistoryFolder().remove(fname).error.isEmpty());
}

TEST_F(HomeTest, TheHomeScreenKeepsItsRowsAcrossTheMenuAndATabSwitch)
{
    fill(row("DE21T"), QStringLiteral("3.5"), QStringLiteral("3"));
    // A QPointer turns null when its item is destroyed, so the checks at the end can tell a kept
    // screen from one that was rebuilt with the same contents.
    const QPointer<QQuickItem> first = home;

    uidriver::click(get(home, QStringLiteral("menuBackBtn")));
    ASSERT_TRUE(uidriver::settle(homeStack));
    ASSERT_EQ(top(homeStack)->objectName(), QStringLiteral("Select"));
    uidriver::click(get(top(homeStack), QStringLiteral("backBtn")));
    ASSERT_TRUE(uidriver::settle(homeStack));

    QQuickItem *tabs = get(window, QStringLiteral("tabs"));
    uidriver::click(get(window, QStringLiteral("historyTab")));
    EXPECT_EQ(tabs->property("currentIndex").toInt(), 1);
    EXPECT_FALSE(home->isVisible());
    uidriver::click(get(window, QStringLiteral("homeTab")));

    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(top(homeStack), first.data());
    EXPECT_TRUE(row("DE21T")->property("ticked").toBool());
    EXPECT_EQ(inputText(row("DE21T"), "len"), QStringLiteral("3.5"));
    EXPECT_EQ(inputText(row("DE21T"), "wid"), QStringLiteral("3"));
}

TEST_F(HomeTest, TheMenuOpensANewReportEachTimeAndGoesBack)
{
    uidriver::click(get(home, QStringLiteral("menuBackBtn")));
    ASSERT_TRUE(uidriver::settle(homeStack));
    QQuickItem *select = top(homeStack);
    ASSERT_EQ(select->objectName(), QStringLiteral("Select"));
    EXPECT_EQ(select->property("title").toString(), QStringLiteral("Select an Option"));

    const struct {
        const char *button;
        // Bill comes twice, with Costs in between, so that reopening a report already seen is
        // covered as well.
        const char *screen;
    } options[] = {{"billBtn", "Bill"}, {"costsBtn", "Costs"}, {"billBtn", "Bill"}};
    QPointer<QQuickItem> previous;
    for (const auto &o : options) {
        uidriver::click(get(select, QString::fromLatin1(o.button)));
        ASSERT_TRUE(uidriver::settle(homeStack));
        // Home, the menu and the report.
        ASSERT_EQ(depth(homeStack), 3) << o.button;
        QQuickItem *report = top(homeStack);
        EXPECT_EQ(report->objectName(), QString::fromLatin1(o.screen));
        // Popped report screens are gone; the next press builds a new one.
        EXPECT_TRUE(previous.isNull());
        // Tracks this report without owning it; the pointer clears itself once the popped screen
        // is deleted.
        previous = report;
        // The stage costs screen hands its text to the share sheet as it opens; close that as a
        // user would before going back. The sheet is made at the first share.
        QObject *sheet = window->findChild<QObject *>(QStringLiteral("shareSheet"));
        // In the first round no sheet has been made yet, so the null check must come before the
        // property is read.
        const bool shown = sheet != nullptr && sheet->property("visible").toBool();
        // In the third round the sheet still exists from Costs, so being hidden, not being absent,
        // is what counts for Bill.
        EXPECT_EQ(shown, report->objectName() == QStringLiteral("Costs")) << o.screen;
        if (shown) {
            QTest::keyClick(window, Qt::Key_Escape);
            ASSERT_TRUE(uidriver::waitFor([sheet] { return !sheet->property("visible").toBool(); }, "the share sheet to close"));
        }
        uidriver::click(get(report, QStringLiteral("backBtn")));
        ASSERT_TRUE(uidriver::settle(homeStack));
        EXPECT_EQ(top(homeStack), select);
        // The deletion may come some time after the pop, so it is waited for here. The next round
        // relies on it when it checks that the previous report is gone.
        ASSERT_TRUE(uidriver::waitFor([&] { return previous.isNull(); }, "the popped screen to go")) << o.screen << " outlived its pop";
    }

    uidriver::click(get(select, QStringLiteral("backBtn")));
    ASSERT_TRUE(uidriver::settle(homeStack));
    EXPECT_EQ(depth(homeStack), 1);
    EXPECT_EQ(top(homeStack), home);
}

TEST_F(HomeTest, TwoHomeScreensWriteTheSameCells)
{
    // A second home screen on the saved-estimates tab, as that tab opens them.
    QQuickItem *historyStack = get(window, QStringLiteral("historyStack"));
    uidriver::click(get(window, QStringLiteral("historyTab")));
    // Evaluated in the stack's own context and scope, so that push is called on the history stack.
    QQmlExpression push(qmlContext(historyStack), historyStack, QStringLiteral("push(Qt.resolvedUrl(\"qrc:/Korvane/App/qml/views/HomeView.qml\"))"));
    push.evaluate();
    ASSERT_FALSE(push.hasError()) << qPrintable(push.error().toString());
    ASSERT_TRUE(uidriver::settle(historyStack));
    QQuickItem *second = top(historyStack);
    ASSERT_EQ(second->objectName(), QStringLiteral("HomeView"));
    // The same kind of screen, but a separate instance with its own rows.
    ASSERT_NE(second, home);

    fill(row("DE20T", second), QStringLiteral("6"), QStringLiteral("3"));
    expectRoomCells(20, 1, 6, 3);
    const QString secondTotal = main->valx();

    uidriver::click(get(window, QStringLiteral("homeTab")));
    EXPECT_EQ(inputText(row("DE20T"), "len"), QString());  // each screen keeps its own rows
    fill(row("DE20T"), QStringLiteral("5"), QStringLiteral("4"));
    expectRoomCells(20, 1, 5, 4);
    // Both screens write row 20 of one worksheet, so the last commit wins: 6 by 3 has become 5 by
    // 4 and the total has moved with it.
    EXPECT_NE(main->valx(), secondTotal);

    uidriver::click(get(window, QStringLiteral("historyTab")));
    uidriver::type(get(row("DE20T", second), QStringLiteral("wid")), QString());
    uidriver::backspace(get(row("DE20T", second), QStringLiteral("wid")), 1);
    // Deleting the "3" commits the whole row of the second screen, not just its width. The cells
    // go from 5 by 4 to 6 by 0, the 6 being the length this screen had kept.
    expectRoomCells(20, 1, 6, 0);
}

}  // namespace
