// Undo and redo of the room rows in the real app window: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y as key
// events, and the offer to take back "Clear all rooms", each checked against everything the
// screen shows and the worksheet holds.
#include "appwindowtest.h"
#include "home/homeform.h"
#include "storage/historyfolder.h"

#include <QQmlExpression>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

using uidriver::get;

namespace {

class UndoTest : public AppWindowTest {
public:
    // Public for the cases' own steps, which the tables hold.
    QQuickItem *screen() const { return home; }
    static QString rowId(int r) { return QStringLiteral("DE%1T").arg(r); }
    QQuickItem *row(int r, QQuickItem *screen = nullptr) { return get(screen ? screen : home, rowId(r)); }
    QQuickItem *input(int r, const char *name, QQuickItem *screen = nullptr)
    {
        return get(row(r, screen), QString::fromLatin1(name));
    }
    static HomeForm *formOf(QQuickItem *screen) { return screen->property("form").value<HomeForm *>(); }
    HomeForm *form() const { return formOf(home); }
    static QString text(QQuickItem *item) { return item->property("text").toString(); }

    void tick(int r, QQuickItem *screen = nullptr) { uidriver::click(input(r, "enbl", screen)); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(window, key, modifiers); }
    void undoKey() { press(Qt::Key_Z, Qt::ControlModifier); }
    void redoKey() { press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    // Everything a step must put back, as one text so that a failure shows where it differs:
    // per row the box, the inputs as shown, the stored sizes and the row's cells C, D and E;
    // then the total as the header shows it and as the worksheet holds it, and a priced cell
    // far down the chain.
    std::string seen(QQuickItem *screen = nullptr)
    {
        QString out;
        for (int r = 18; r <= 35; ++r) {
            QQuickItem *room = row(r, screen);
            const auto cell = [&](char col) { return main->cell(QStringLiteral("%1%2").arg(QLatin1Char(col)).arg(r)).toString(); };
            out += QStringLiteral("%1 %2 len '%3' wid '%4' stored %5 x %6 cells %7/%8/%9\n")
                       .arg(rowId(r), get(room, QStringLiteral("enbl"))->property("checked").toBool() ? "[x]" : "[ ]",
                            text(get(room, QStringLiteral("len"))), text(get(room, QStringLiteral("wid"))),
                            QString::number(room->property("plength").toDouble()),
                            QString::number(room->property("pwidth").toDouble()), cell('C'), cell('D'), cell('E'));
        }
        out += QStringLiteral("header '%1' valx %2 T39 %3\n")
                   .arg(text(get(screen ? screen : home, QStringLiteral("valx"))),
                        main->hasValx() ? main->valx() : QStringLiteral("none"), main->cell(QStringLiteral("T39")).toString());
        return out.toStdString();
    }

    QQuickItem *clearedBar() { return get(home, QStringLiteral("clearedBar")); }
    void fillHouse()
    {
        tick(18);
        uidriver::type(input(18, "len"), QStringLiteral("3"));
        uidriver::type(input(18, "wid"), QStringLiteral("2.5"));
        tick(29);
        uidriver::type(input(29, "len"), QStringLiteral("5"));
        uidriver::type(input(29, "wid"), QStringLiteral("4"));
        // Typed and then unticked: the texts stay while the stored sizes are 0.
        tick(31);
        uidriver::type(input(31, "len"), QStringLiteral("2"));
        uidriver::type(input(31, "wid"), QStringLiteral("1"));
        tick(31);
    }
};

// Where the keyboard is when the keys are pressed: in a size field, which has an undo of its own
// that would otherwise take the key, or on a control without one, where the screen's shortcut
// takes it.
struct FocusCase {
    const char *name;
    int row;            // 0 for the clear button
    const char *input;  // the row's control
};
class UndoWalk : public UndoTest, public testing::WithParamInterface<FocusCase> {
protected:
    void focus()
    {
        const FocusCase &c = GetParam();
        QQuickItem *target = c.row ? input(c.row, c.input) : get(home, QStringLiteral("clearBtn"));
        target->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(target->hasActiveFocus()) << c.name;
    }
};

TEST_P(UndoWalk, UndoGoesBackStepByStepAndRedoForwardWithTheCells)
{
    // The user's steps; one typed word is one step.
    const std::vector<std::function<void()>> steps = {
        [&] { tick(20); },
        [&] { uidriver::type(input(20, "len"), QStringLiteral("5.5")); },
        [&] { uidriver::type(input(20, "wid"), QStringLiteral("4")); },
        [&] { uidriver::type(input(20, "len"), QStringLiteral("12")); },
        [&] { tick(29); },
    };
    std::vector<std::string> after{seen()};
    for (const auto &step : steps) {
        step();
        after.push_back(seen());
    }

    focus();
    QSignalSpy chains(main, &Main::recalculated);
    for (std::size_t k = steps.size(); k-- > 0;) {
        chains.clear();
        undoKey();
        EXPECT_EQ(seen(), after[k]) << GetParam().name << ": undo back to step " << k;
        EXPECT_EQ(chains.count(), 1) << "undo back to step " << k << " recalculated " << chains.count() << " times";
    }
    EXPECT_FALSE(form()->canUndo());
    EXPECT_FALSE(main->hasValx());
    EXPECT_EQ(text(get(home, QStringLiteral("valx"))), QStringLiteral("Tick a room to start"));

    // Both redo keys, taking turns.
    for (std::size_t k = 1; k < after.size(); ++k) {
        chains.clear();
        if (k % 2)
            redoKey();
        else
            press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(seen(), after[k]) << GetParam().name << ": redo to step " << k;
        EXPECT_EQ(chains.count(), 1) << "redo to step " << k;
    }
    EXPECT_FALSE(form()->canRedo());
}

INSTANTIATE_TEST_SUITE_P(Focus, UndoWalk,
                         testing::Values(FocusCase{"InTheEditedLength", 20, "len"}, FocusCase{"InAnotherWidth", 33, "wid"},
                                         FocusCase{"OnACheckBox", 25, "enbl"}, FocusCase{"OnTheClearButton", 0, nullptr}),
                         [](const auto &i) { return std::string(i.param.name); });

// Which keystrokes make one step: a script of edits on row 22 (BEDROOM 3), then one Ctrl+Z, and
// what the row and the history show afterwards.
struct MergeCase {
    const char *name;
    const char *script;  // t = tick; l... / w... = type into length / width; b = backspace in length; u = Ctrl+Z;
                         // a... = select all in the focused field and type over it
    const char *length, *width;  // the inputs after the one Ctrl+Z
    bool ticked;
    const char *undoText;  // the step left on top; "" when none
};
class UndoMerge : public UndoTest, public testing::WithParamInterface<MergeCase> {};

TEST_P(UndoMerge, OneUndoTakesBackOneTypedWord)
{
    const MergeCase &c = GetParam();
    const std::string script = c.script;
    for (std::size_t i = 0; i < script.size(); ++i) {
        switch (script[i]) {
        case 't': tick(22); break;
        case 'b': uidriver::backspace(input(22, "len"), 1); break;
        case 'u': undoKey(); break;
        case 'a': {  // Ctrl+A in the focused field, then the digits that follow typed over it
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            for (; i + 1 < script.size() && (std::isdigit((unsigned char)script[i + 1]) || script[i + 1] == '.'); ++i)
                QTest::keyClick(window, script[i + 1]);
            break;
        }
        case 'l':
        case 'w': {
            const char *field = script[i] == 'l' ? "len" : "wid";
            std::size_t end = i + 1;
            while (end < script.size() && (std::isdigit((unsigned char)script[end]) || script[end] == '.'))
                ++end;
            uidriver::type(input(22, field), QString::fromStdString(script.substr(i + 1, end - i - 1)));
            i = end - 1;
            break;
        }
        default: FAIL() << "unknown step " << script[i];
        }
    }
    undoKey();
    EXPECT_EQ(text(input(22, "len")), QString::fromLatin1(c.length)) << c.name;
    EXPECT_EQ(text(input(22, "wid")), QString::fromLatin1(c.width)) << c.name;
    EXPECT_EQ(input(22, "enbl")->property("checked").toBool(), c.ticked) << c.name;
    EXPECT_EQ(form()->undoText(), QString::fromLatin1(c.undoText)) << c.name;
    EXPECT_EQ(main->cell(QStringLiteral("C22")).toDouble(), c.ticked ? 1.0 : 0.0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, UndoMerge,
    testing::Values(
        MergeCase{"AWordIsOneStep", "l345", "", "", false, ""},
        MergeCase{"EachFieldIsAStepOfItsOwn", "l3w4", "3", "", false, "Typing in the length of BEDROOM 3"},
        MergeCase{"ATickEndsTheWord", "tl12tl3", "12", "", false, "Tick of BEDROOM 3"},
        MergeCase{"AnUndoEndsTheWord", "l12tul3", "12", "", false, "Typing in the length of BEDROOM 3"},
        MergeCase{"TypedAndErasedLeavesNoStep", "tl7b", "", "", false, ""},
        MergeCase{"TickUndoKeepsTheTexts", "l4w2t", "4", "2", false, "Typing in the width of BEDROOM 3"},
        // A value typed over comes back with one undo, and the step before it stays to undo.
        MergeCase{"ATypedOverTextIsAStepOfItsOwn", "w1l2.5a4.0", "2.5", "1", false, "Typing in the length of BEDROOM 3"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(UndoTest, ClearThenUndoButtonPutsBackEveryRowAndTheTotal)
{
    fillHouse();
    ASSERT_EQ(form()->save(QStringLiteral("House A")), QString());
    const std::string filled = seen();
    ASSERT_TRUE(main->hasValx());
    EXPECT_FALSE(clearedBar()->isVisible());

    QSignalSpy chains(main, &Main::recalculated);
    uidriver::click(get(home, QStringLiteral("clearBtn")));
    EXPECT_EQ(chains.count(), 1) << "the clear's own push made it again";
    const std::string cleared = seen();
    EXPECT_NE(cleared, filled);
    EXPECT_EQ(text(input(29, "len")), QString());
    EXPECT_FALSE(main->hasValx());
    EXPECT_EQ(form()->billName(), QString());
    ASSERT_TRUE(clearedBar()->isVisible());
    EXPECT_EQ(text(get(clearedBar(), QStringLiteral("clearedText"))), QStringLiteral("All rooms cleared."));

    chains.clear();
    uidriver::click(get(clearedBar(), QStringLiteral("undoClearBtn")));
    EXPECT_EQ(seen(), filled);
    EXPECT_EQ(chains.count(), 1);
    EXPECT_EQ(form()->billName(), QStringLiteral("House A"));
    EXPECT_FALSE(clearedBar()->isVisible());
    // The pressed button went away; the keyboard stays on the screen.
    EXPECT_TRUE(get(home, QStringLiteral("clearBtn"))->hasActiveFocus());

    redoKey();
    EXPECT_EQ(seen(), cleared);
    EXPECT_FALSE(main->hasValx());
    EXPECT_EQ(form()->billName(), QString());
    undoKey();
    EXPECT_EQ(seen(), filled);
}

// The offer stays over a visit to the menu and goes with the first change of the rows, an undo
// or its own dismissal; a dismissed offer leaves the clear in the history.
struct OfferCase {
    const char *name;
    std::function<void(UndoTest &)> act;
    enum Rows { StayCleared, ComeBack, Change } rows;  // what the rows show afterwards
};
class ClearOffer : public UndoTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(ClearOffer, StaysUntilTheNextChangeOrADismissal)
{
    const OfferCase &c = GetParam();
    fillHouse();
    const std::string filled = seen();
    uidriver::click(get(home, QStringLiteral("clearBtn")));
    const std::string cleared = seen();

    uidriver::click(get(home, QStringLiteral("menuBackBtn")));
    ASSERT_TRUE(uidriver::settle(homeStack));
    uidriver::click(get(top(homeStack), QStringLiteral("backBtn")));
    ASSERT_TRUE(uidriver::settle(homeStack));
    ASSERT_TRUE(clearedBar()->isVisible()) << c.name;

    c.act(*this);
    EXPECT_FALSE(clearedBar()->isVisible()) << c.name;
    EXPECT_FALSE(form()->clearUndoOffered()) << c.name;
    switch (c.rows) {
    case OfferCase::StayCleared: EXPECT_EQ(seen(), cleared) << c.name; break;
    case OfferCase::ComeBack: EXPECT_EQ(seen(), filled) << c.name; break;
    case OfferCase::Change:
        EXPECT_NE(seen(), cleared) << c.name;
        EXPECT_NE(seen(), filled) << c.name;
        break;
    }
    EXPECT_TRUE(form()->canUndo()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ClearOffer,
    testing::Values(OfferCase{"ATick", [](UndoTest &t) { t.tick(24); }, OfferCase::Change},
                    OfferCase{"AKeystroke", [](UndoTest &t) { uidriver::type(t.input(24, "wid"), QStringLiteral("7")); },
                              OfferCase::Change},
                    OfferCase{"TheUndoKey", [](UndoTest &t) { t.undoKey(); }, OfferCase::ComeBack},
                    OfferCase{"TheDismissButton",
                              [](UndoTest &t) { uidriver::click(get(t.screen(), QStringLiteral("dismissClearBtn"))); },
                              OfferCase::StayCleared}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(UndoTest, ADismissedOfferStillLeavesTheClearToUndo)
{
    fillHouse();
    const std::string filled = seen();
    uidriver::click(get(home, QStringLiteral("clearBtn")));
    uidriver::click(get(clearedBar(), QStringLiteral("dismissClearBtn")));
    EXPECT_TRUE(get(home, QStringLiteral("clearBtn"))->hasActiveFocus());
    undoKey();
    EXPECT_EQ(seen(), filled);
}

TEST_F(UndoTest, ANewEditAfterUndoDropsTheRedo)
{
    tick(18);
    uidriver::type(input(18, "len"), QStringLiteral("3"));
    undoKey();
    ASSERT_TRUE(form()->canRedo());
    uidriver::type(input(18, "wid"), QStringLiteral("7"));
    EXPECT_FALSE(form()->canRedo());

    const std::string now = seen();
    QSignalSpy chains(main, &Main::recalculated);
    redoKey();
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(seen(), now);
    EXPECT_EQ(chains.count(), 0);

    undoKey();
    EXPECT_EQ(text(input(18, "len")), QString());
    EXPECT_EQ(text(input(18, "wid")), QString());
    EXPECT_TRUE(input(18, "enbl")->property("checked").toBool());
}

TEST_F(UndoTest, ALoadIsOneStep)
{
    tick(21);
    uidriver::type(input(21, "len"), QStringLiteral("4"));
    uidriver::type(input(21, "wid"), QStringLiteral("3"));
    const QString name = QStringLiteral("undo test house");
    ASSERT_EQ(form()->save(name), QString());
    const QString fname = korvane::HistoryFolder::fileNameFor(name);

    tick(21);
    tick(26);
    uidriver::type(input(26, "len"), QStringLiteral("6"));
    const std::string before = seen();
    ASSERT_TRUE(form()->loading()->open(fname));
    const std::string loaded = seen();
    EXPECT_TRUE(input(21, "enbl")->property("checked").toBool());
    EXPECT_EQ(form()->undoText(), QStringLiteral("Load of \u2018undo test house\u2019"));

    undoKey();
    EXPECT_EQ(seen(), before);
    redoKey();
    EXPECT_EQ(seen(), loaded);
    EXPECT_TRUE(korvane::HistoryFolder().remove(fname).error.isEmpty());
}

// The keys work the history of the screen on show only: not of a home screen under the menu,
// nor of one on a tab not shown.
TEST_F(UndoTest, TheKeysBelongToTheScreenOnShow)
{
    tick(19);
    uidriver::click(get(home, QStringLiteral("menuBackBtn")));
    ASSERT_TRUE(uidriver::settle(homeStack));
    undoKey();
    EXPECT_TRUE(form()->canUndo());
    uidriver::click(get(top(homeStack), QStringLiteral("backBtn")));
    ASSERT_TRUE(uidriver::settle(homeStack));

    QQuickItem *historyStack = get(window, QStringLiteral("historyStack"));
    uidriver::click(get(window, QStringLiteral("historyTab")));
    QQmlExpression push(qmlContext(historyStack), historyStack,
                        QStringLiteral("push(Qt.resolvedUrl(\"qrc:/Korvane/App/qml/views/HomeView.qml\"))"));
    push.evaluate();
    ASSERT_FALSE(push.hasError()) << qPrintable(push.error().toString());
    ASSERT_TRUE(uidriver::settle(historyStack));
    QQuickItem *second = top(historyStack);
    ASSERT_EQ(second->objectName(), QStringLiteral("HomeView"));
    tick(33, second);

    undoKey();
    EXPECT_FALSE(input(33, "enbl", second)->property("checked").toBool());
    EXPECT_TRUE(input(19, "enbl")->property("checked").toBool());
    EXPECT_FALSE(formOf(second)->canUndo());
    EXPECT_TRUE(form()->canUndo());

    uidriver::click(get(window, QStringLiteral("homeTab")));
    undoKey();
    EXPECT_FALSE(input(19, "enbl")->property("checked").toBool());
    EXPECT_TRUE(formOf(second)->canRedo());
}

}  // namespace
