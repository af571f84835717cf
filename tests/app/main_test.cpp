/*
 * Drives the program's Main object through its public calls and checks what comes back: cells by
 * name, the total and its signals, the enquiry's fields and the instance a QML engine receives.
 * Room sizes go in through a HomeForm built on the same Main; an edit there ends in Main's cells
 * and a recalculation, which the tests read back with cell(), valx() and totalText(). Tests that
 * edit rooms and check the total call init() first. Signal spies count notifications, so where a
 * spy is created decides what it counts. The density scale is a plain function, checked from a
 * table without a Main.
 */
#include "home/homeform.h"
#include "appsetup.h"
#include "enquiry.h"
#include "main.h"
#include "theme/density.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// C, D and E of one worksheet row, as a room row writes them.
struct RoomCells {
    // Filled by position from columns C, D and E, so the order of the fields matters. A ticked row
    // holds 1 in included, an unticked one 0.
    double included, length, width;
};
RoomCells roomCells(const Main &m, int row)
{
    const auto n = QString::number(row);
    return {m.cell(QStringLiteral("C") + n).toDouble(), m.cell(QStringLiteral("D") + n).toDouble(),
            m.cell(QStringLiteral("E") + n).toDouble()};
}

TEST(Main, StartsEmptyAndTheFirstFrameOnlyWritesLabels)
{
    Main m;
    EXPECT_EQ(Main::instance(), &m);
    EXPECT_FALSE(m.hasValx());
    EXPECT_TRUE(m.valx().isEmpty());
    EXPECT_TRUE(m.totalText().isEmpty());
    // Before the labels are written, even a label cell holds the number 0, neither empty text nor
    // an invalid variant.
    EXPECT_EQ(m.cell(QStringLiteral("B18")), QVariant(0.0));

    // The spy is made before the first frame is reported, so a total announced while the labels
    // are written would be counted.
    QSignalSpy totals(&m, &Main::valxChanged);
    m.applicationCompleteHandler();
    EXPECT_EQ(m.cell(QStringLiteral("B18")).toString(), QStringLiteral("ENSUITE BATH/DRESSER"));
    EXPECT_EQ(m.cell(QStringLiteral("C39")).toString(), QStringLiteral("No"));
    // No recalculation at start: computed cells keep 0 and there is no total.
    EXPECT_EQ(m.cell(QStringLiteral("T39")).toDouble(), 0.0);
    EXPECT_FALSE(m.hasValx());
    EXPECT_EQ(totals.count(), 0);

    // Once only: a second report of completeness leaves a changed label alone.
    ASSERT_TRUE(m.setCell(QStringLiteral("B18"), QStringLiteral("changed")));
    m.applicationCompleteHandler();
    EXPECT_EQ(m.cell(QStringLiteral("B18")).toString(), QStringLiteral("changed"));
}

// A room row's commit goes through the home screen's form; row 20 is the form's row 2.
TEST(Main, CommitRoomWritesTheRowAndRecalculates)
{
    Main m;
    m.init();
    // The form is given a pointer to m. Declared after it, the form and the spies are destroyed
    // first and never outlive the Main they watch.
    HomeForm rooms(&m);
    QSignalSpy totals(&m, &Main::valxChanged);
    QSignalSpy chains(&m, &Main::recalculated);

    // The blanks around the 5 are accepted: the size still reads as 5.0.
    rooms.edit(2, true, QStringLiteral(" 5 "), QStringLiteral("4"));
    EXPECT_EQ(rooms.length(2), 5.0);
    EXPECT_EQ(rooms.width(2), 4.0);
    const RoomCells ticked = roomCells(m, 20);
    EXPECT_EQ(ticked.included, 1.0);
    EXPECT_EQ(ticked.length, 5.0);
    EXPECT_EQ(ticked.width, 4.0);
    // One commit fills three cells, yet recalculates once and announces the total once.
    EXPECT_EQ(totals.count(), 1);
    EXPECT_EQ(chains.count(), 1);
    ASSERT_TRUE(m.valx().startsWith(QLatin1Char('$'))) << qPrintable(m.valx());
    EXPECT_TRUE(m.valxIsNumber());
    // remove() changes the string it is called on, so it works on a copy. A text such as $1,234.56
    // becomes $1234.56, the form valx() uses.
    EXPECT_EQ(QString(m.totalText()).remove(u','), m.valx());  // grouped for the screen
    EXPECT_NE(m.valx(), QStringLiteral("$0.00"));

    // The same commit again writes and recalculates, but the total did not move.
    rooms.edit(2, true, QStringLiteral("5"), QStringLiteral("4"));
    EXPECT_EQ(chains.count(), 2);
    EXPECT_EQ(totals.count(), 1);

    // Unticking clears the sizes too, although this edit still passes 5 and 4.
    rooms.edit(2, false, QStringLiteral("5"), QStringLiteral("4"));
    EXPECT_EQ(rooms.length(2), 0.0);
    EXPECT_EQ(rooms.width(2), 0.0);
    const RoomCells unticked = roomCells(m, 20);
    EXPECT_EQ(unticked.included + unticked.length + unticked.width, 0.0);
}

TEST(Main, ARowOutsideTheRoomsWritesNoCellButRecalculates)
{
    Main m;
    m.init();
    HomeForm rooms(&m);
    QSignalSpy chains(&m, &Main::recalculated);
    // Worksheet rows 18 to 35 are the rooms, rows 0 to 17 of the form. These three become form
    // rows -19, -1 and 18, with 17 and 36 just past either end.
    for (int row : {-1, 17, 36}) {
        const QString error = rooms.edit(row - 18, true, QStringLiteral("5"), QStringLiteral("4"));
        EXPECT_TRUE(error.startsWith(QStringLiteral("There is no room row %1 to edit").arg(row - 18))) << error.toStdString();
        EXPECT_EQ(m.cell(QStringLiteral("D%1").arg(row)).toDouble(), 0.0) << row;
    }
    for (int r = 18; r <= 35; ++r)
        EXPECT_EQ(roomCells(m, r).included, 0.0) << r;
    EXPECT_EQ(chains.count(), 3);
    // An accepted edit returns an empty string. It comes after the count of chains, which
    // therefore covers the three refused edits alone.
    EXPECT_EQ(rooms.edit(0, true, QStringLiteral("5"), QStringLiteral("4")), QString());
    EXPECT_TRUE(m.hasValx());
}

TEST(Main, ADecimalCommaGivesNaNAndAWarningInPlaceOfTheTotal)
{
    Main m;
    m.init();
    HomeForm rooms(&m);
    rooms.edit(2, true, QStringLiteral("4,5"), QStringLiteral("4"));
    // NaN is unequal even to itself, so it takes isnan() and not EXPECT_EQ.
    EXPECT_TRUE(std::isnan(m.cell(QStringLiteral("D20")).toDouble()));
    // valx() keeps the raw result of the calculation; totalText() is what puts the warning in its
    // place.
    EXPECT_EQ(m.valx(), QStringLiteral("$NaN"));
    EXPECT_FALSE(m.valxIsNumber());
    EXPECT_EQ(m.totalText(), QStringLiteral("Check the room sizes: MAIN BEDROOM"));
    // Every ticked room whose size is no number is named, in the order of the rows; an unticked
    // one is not.
    rooms.edit(9, true, QStringLiteral("3"), QStringLiteral("1.2.3"));
    // Form row 4 has a bad length but is unticked, so the list below names only rows 2 and 9.
    rooms.edit(4, false, QStringLiteral("4,5"), QStringLiteral("3"));
    EXPECT_EQ(m.totalText(), QStringLiteral("Check the room sizes: MAIN BEDROOM, MAIN LOUNGE"));
}

// The header and the reports name a room by the same rule that makes its field red: a negative
// or infinite size as much as one that is no number; a size that only looks unlikely is fine.
TEST(Main, TheRoomsNamedAreThoseWhoseFieldShowsAnError)
{
    Main m;
    m.init();
    HomeForm rooms(&m);
    // 1e400 is beyond the range of a double and counts as infinite. -0 is not less than zero, so
    // it passes, and an empty length is no error either.
    const struct {
        const char *length;
        bool unusable;
    } cases[] = {{"-3", true},  {"-0.5", true}, {"1e400", true}, {"4,5", true}, {"12.5m", true},
                 {"4.5", false}, {"0", false},   {"", false},     {"-0", false}, {"1e3", false}};
    // Each case edits the same room again, so a usable size that follows a bad one also has to
    // clear the earlier error.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        rooms.edit(2, true, QString::fromLatin1(c.length), QStringLiteral("4"));
        const QString fieldError = rooms.data(rooms.index(2), HomeForm::LengthErrorRole).toString();
        EXPECT_EQ(fieldError.isEmpty(), !c.unusable) << fieldError.toStdString();
        EXPECT_EQ(m.badSizeRooms(), c.unusable ? QStringLiteral("MAIN BEDROOM") : QString());
        // This pins the warning for an unusable size; for a usable one the text is compared with
        // valx() below.
        EXPECT_EQ(m.totalText(), c.unusable ? QStringLiteral("Check the room sizes: MAIN BEDROOM") : m.totalText());
        EXPECT_EQ(m.totalIsPrice(), !c.unusable);
        if (!c.unusable)
            EXPECT_EQ(QString(m.totalText()).remove(u','), m.valx());
    }
}

TEST(Main, ResetMoneyReturnsToTheStartState)
{
    Main m;
    m.init();
    HomeForm rooms(&m);
    rooms.edit(2, true, QStringLiteral("5"), QStringLiteral("4"));
    rooms.edit(11, true, QStringLiteral("3"), QStringLiteral("3"));
    // Without a figure here first, the zero expected after the reset would prove nothing.
    ASSERT_NE(m.cell(QStringLiteral("T39")).toDouble(), 0.0);
    // Made after the two edits, so it counts only what the reset announces.
    QSignalSpy totals(&m, &Main::valxChanged);

    m.riset()->resetMoney();
    EXPECT_FALSE(m.hasValx());
    EXPECT_EQ(totals.count(), 1);
    for (int row : {20, 29}) {
        const RoomCells c = roomCells(m, row);
        EXPECT_EQ(c.included + c.length + c.width, 0.0) << row;
    }
    EXPECT_EQ(m.cell(QStringLiteral("T39")).toDouble(), 0.0);
    EXPECT_EQ(m.cell(QStringLiteral("V217")).toDouble(), 0.0);
    // The reset clears figures and sizes but keeps the labels.
    EXPECT_EQ(m.cell(QStringLiteral("B18")).toString(), QStringLiteral("ENSUITE BATH/DRESSER"));
}

TEST(Main, CellsByName)
{
    Main m;
    EXPECT_TRUE(m.setCell(QStringLiteral("D39"), 12.5));
    EXPECT_EQ(m.cell(QStringLiteral("D39")), QVariant(12.5));
    EXPECT_TRUE(m.setCell(QStringLiteral("B4"), QStringLiteral("label")));
    EXPECT_EQ(m.cell(QStringLiteral("B4")), QVariant(QStringLiteral("label")));

    // In turn: a column out of range, row zero, a lower-case column, a row past the end, and no
    // name. Reading gives an invalid variant and writing returns false.
    for (const char *bad : {"Z1", "A0", "d39", "A256", ""}) {
        EXPECT_FALSE(m.cell(QString::fromLatin1(bad)).isValid()) << bad;
        EXPECT_FALSE(m.setCell(QString::fromLatin1(bad), 1.0)) << bad;
    }
    // A list is neither number nor text, so it is refused and the cell keeps its 12.5.
    EXPECT_FALSE(m.setCell(QStringLiteral("D39"), QVariantList{1, 2}));
    EXPECT_EQ(m.cell(QStringLiteral("D39")), QVariant(12.5));
}

// The enquiry's fields follow its state, waiting and the last outcome; each field notifies once
// when a change of state moves it, and not at all when it stays.
TEST(Main, EnquiryFieldsFollowTheStateAndNotifyOnlyWhenTheyMove)
{
    using Outcome = EnquiryStatus::Outcome;
    Main m;
    EnquiryStatus &e = *m.enquiry();
    // Only a pointer is passed, without a length, so these texts must end in a null character.
    const QString wait = QString::fromUtf8(korvane::kEnquiryWaitText.data());
    const QString sent = QString::fromUtf8(korvane::kEnquirySuccessText.data());
    const QString failed = QString::fromUtf8(korvane::kEnquiryErrorText.data());
    // The steps build on each other and their order matters: "the same again" expects no
    // notification only because the failure before it left the same state.
    const struct Step {
        const char *what;
        bool waiting;
        Outcome outcome;
        QString status;
        bool viz;
        QString msg;
        bool sentx;
    } steps[] = {
        {"a send waits", true, Outcome::None, wait, false, {}, false},
        {"it is answered", false, Outcome::Sent, {}, true, sent, true},
        {"the next waits beside the result", true, Outcome::Sent, wait, true, sent, false},
        {"it fails", false, Outcome::Failed, {}, true, failed, false},
        {"the same again", false, Outcome::Failed, {}, true, failed, false},
        {"dismissed", false, Outcome::None, {}, false, {}, false},
    };
    const char *fields[] = {"sentxstatus", "sentxviz", "sentxmsg", "sentx"};
    for (const Step &s : steps) {
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        std::vector<QVariant> before;
        for (const char *f : fields) {
            const QMetaProperty p = e.metaObject()->property(e.metaObject()->indexOfProperty(f));
            ASSERT_TRUE(p.hasNotifySignal()) << f;
            // New spies for each step start from zero. The signal comes from the property itself,
            // so the test follows the notifier a QML binding would use.
            spies.push_back(std::make_unique<QSignalSpy>(&e, p.notifySignal()));
            before.push_back(e.property(f));
        }
        // The outcome first, as a reply lands before its wait ends.
        e.setOutcome(s.outcome);
        // sentx is true only for a sent outcome with no wait. At "it fails" the state is Sent and
        // waiting; ending the wait first would turn sentx true and then false again, two
        // notifications where none is expected.
        e.setWaiting(s.waiting);
        EXPECT_EQ(e.sentxstatus(), s.status) << s.what;
        EXPECT_EQ(e.sentxviz(), s.viz) << s.what;
        EXPECT_EQ(e.sentxmsg(), s.msg) << s.what;
        EXPECT_EQ(e.sentx(), s.sentx) << s.what;
        for (std::size_t k = 0; k < std::size(fields); ++k)
            EXPECT_EQ(spies[k]->count(), before[k] == e.property(fields[k]) ? 0 : 1) << s.what << ": " << fields[k];
    }
    e.setWaiting(true);
    // Leaving drops the wait and the outcome together.
    e.leave();
    EXPECT_FALSE(e.waiting());
    EXPECT_EQ(e.outcome(), Outcome::None);
}

TEST(Main, InputErrorsSayWhatIsWrong)
{
    // A comma decides the message first: a lone comma gets the hint about decimals, a lone point
    // the general one. A point at either end of the digits is accepted.
    const struct {
        const char *text;
        const char *error;
    } cases[] = {
        {"", ""}, {"4.5", ""}, {"4.", ""}, {".5", ""}, {"12", ""},
        {"4,5", "Use a point for decimals, e.g. 4.5"},
        {",", "Use a point for decimals, e.g. 4.5"},
        {".", "Type a number, e.g. 4.5"},
    };
    Main m;
    HomeForm rooms(&m);
    // The form's error roles follow the row's texts.
    for (const auto &c : cases) {
        rooms.edit(0, true, QString::fromLatin1(c.text), QStringLiteral("1"));
        EXPECT_EQ(rooms.index(0).data(HomeForm::LengthErrorRole).toString(), QString::fromLatin1(c.error)) << '"' << c.text << '"';
        EXPECT_EQ(rooms.index(0).data(HomeForm::WidthErrorRole).toString(), QString()) << '"' << c.text << '"';
    }
    // 400 nines exceed the largest double, about 1.8e308.
    rooms.edit(0, true, QStringLiteral("1"), QString(400, QLatin1Char('9')));
    EXPECT_EQ(rooms.index(0).data(HomeForm::WidthErrorRole).toString(), QStringLiteral("That number is too large"));
}

TEST(Main, RvalOfAnyValue)
{
    // Missing values, a NaN number and the text "NaN" all count as 0, but other text that is no
    // number stays NaN, so a mistyped size still shows in the total.
    Main m;
    EXPECT_EQ(m.rval(QVariant()), 0.0);
    EXPECT_EQ(m.rval(QVariant::fromValue(nullptr)), 0.0);
    EXPECT_EQ(m.rval(std::nan("")), 0.0);
    EXPECT_EQ(m.rval(QStringLiteral("NaN")), 0.0);
    EXPECT_TRUE(std::isnan(m.rval(QStringLiteral("4,5"))));  // text that is no number stays NaN
    EXPECT_EQ(m.rval(QStringLiteral(" 4.5 ")), 4.5);
    EXPECT_EQ(m.rval(7), 7.0);
    EXPECT_EQ(m.rval(true), 1.0);
}

TEST(DensityScale, FollowsTheDensityClassOverTheDevicePixelRatio)
{
    // The expected scale is the density class over the ratio, over 240. 401 lies just past the
    // midpoint of 320 and 480, so it counts as 480, and 480 / 2 / 240 = 1. A zero or NaN input
    // gives 1.
    const struct {
        double dpi, ratio, scale;
    } cases[] = {
        {240, 1, 1.0},       {250, 1, 1.0},    {320, 1, 4.0 / 3},  {160, 1, 2.0 / 3},
        {120, 1, 0.5},       {480, 3, 2.0 / 3}, {640, 4, 2.0 / 3}, {401, 2, 1.0},
        {0, 1, 1.0},         {240, 0, 1.0},    {std::nan(""), 1, 1.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(densityScale(c.dpi, c.ratio), c.scale) << c.dpi << " dpi at ratio " << c.ratio;
}

}  // namespace

// Every engine that names Main gets the one the program made, however many engines come and go.
TEST(Main, EveryEngineGetsTheMainTheProgramMade)
{
    Main m;
    for (int round = 0; round < 3; ++round) {
        QQmlEngine engine;
        // The engine has to be prepared before the component that imports the module is created.
        prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Korvane.App\nQtObject { property QtObject main: Main }", QUrl());
        // create() hands the object to the caller. Declared after the engine, it is destroyed
        // before it.
        std::unique_ptr<QObject> object(component.create());
        ASSERT_TRUE(object) << qPrintable(component.errorString());
        EXPECT_EQ(object->property("main").value<QObject *>(), &m) << "engine " << round;
    }
    // The engines are gone and the program's Main still works.
    m.init();
    // m lives on the stack, so an engine that took ownership and deleted it would break the
    // program here or earlier.
    EXPECT_EQ(m.cell(QStringLiteral("B18")).toString(), QStringLiteral("ENSUITE BATH/DRESSER"));
}
