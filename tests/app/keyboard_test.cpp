// The app without a pointer: the main job done in the real window with key events alone (Tab,
// Shift+Tab, Space, Enter, the arrows, Page Up/Down and Escape), never a click.
#include "appwindowtest.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using uidriver::get;

namespace {

class KeyboardTest : public AppWindowTest {
protected:
    QQuickItem *focused() const { return window->activeFocusItem(); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window, key, modifiers);
    }
    void typeKeys(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    static bool within(QQuickItem *item, QQuickItem *ancestor)
    {
        for (QQuickItem *p = item; p; p = p->parentItem())
            if (p == ancestor)
                return true;
        return false;
    }

    // Presses Tab (or Shift+Tab) until the focused control is the one wanted, at most once
    // round every control of the window; the control, or null when Tab never reached it.
    QQuickItem *tabTo(const std::function<bool(QQuickItem *)> &wanted, bool backwards = false)
    {
        for (int i = 0; i < 120; ++i) {
            press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            if (QQuickItem *f = focused(); f && wanted(f))
                return f;
        }
        return nullptr;
    }
    QQuickItem *tabTo(const QString &name, QQuickItem *inside = nullptr, bool backwards = false)
    {
        QQuickItem *found = tabTo([&](QQuickItem *f) { return f->objectName() == name && (!inside || within(f, inside)); },
                                  backwards);
        EXPECT_NE(found, nullptr) << "Tab never reached " << qPrintable(name);
        return found;
    }

    // Enter on the focused control pushes a screen; the screen now on top.
    QQuickItem *enterOpens(QQuickItem *stack)
    {
        const int before = depth(stack);
        press(Qt::Key_Return);
        EXPECT_TRUE(uidriver::settle(stack));
        EXPECT_EQ(depth(stack), before + 1) << "Enter opened no screen";
        return top(stack);
    }
    void escapeGoesBack(QQuickItem *stack)
    {
        const int before = depth(stack);
        press(Qt::Key_Escape);
        EXPECT_TRUE(uidriver::settle(stack));
        EXPECT_EQ(depth(stack), before - 1) << "Escape did not go back";
    }

    static double contentY(QQuickItem *flick) { return flick->property("contentY").toDouble(); }

    // The focus ring drawn for the keyboard's place.
    static bool showsFocusRing(QQuickItem *control)
    {
        QQuickItem *ring = uidriver::find(control, QStringLiteral("focusRing"));
        return ring && ring->isVisible();
    }
};

// Every room row is reached by Tab, and the screen follows: the focused control is always in full
// view, going down and coming back up.
TEST_F(KeyboardTest, TabKeepsTheFocusedControlInView)
{
    QQuickItem *flick = get(home, QStringLiteral("homeFlick"));
    QQuickItem *lastRoom = get(home, QStringLiteral("DE35T"));
    bool reachedLast = false;
    for (bool backwards : {false, true}) {
        for (int i = 0; i < 56; ++i) {
            press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QQuickItem *f = focused();
            ASSERT_NE(f, nullptr);
            if (!within(f, flick))
                continue;
            reachedLast = reachedLast || within(f, lastRoom);
            ASSERT_TRUE(uidriver::nextFrame(window));
            const QRectF box = f->mapRectToItem(flick, QRectF(0, 0, f->width(), f->height()));
            EXPECT_GE(box.top(), 0) << qPrintable(f->objectName()) << " at step " << i << (backwards ? " back" : "");
            EXPECT_LE(box.bottom(), flick->height()) << qPrintable(f->objectName()) << " at step " << i << (backwards ? " back" : "");
        }
    }
    EXPECT_TRUE(reachedLast);
}

// The screen follows the keyboard, not the pointer: a press on a field half under the save bar
// focuses it where it stands, since scrolling it then would move it from under the finger.
TEST_F(KeyboardTest, APressFocusesAFieldWithoutScrollingIt)
{
    QQuickItem *flick = get(home, QStringLiteral("homeFlick"));
    QQuickItem *field = get(get(home, QStringLiteral("DE24T")), QStringLiteral("len"));
    auto *content = flick->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    const double top = field->mapToItem(content, QPointF()).y();
    flick->setProperty("contentY", std::round(top - flick->height() + field->height() / 2));
    ASSERT_TRUE(uidriver::nextFrame(window));
    const double before = contentY(flick);
    const QPointF visible = field->mapToScene(QPointF(field->width() / 2, 4));
    ASSERT_LT(visible.y(), flick->mapToScene(QPointF(0, flick->height())).y()) << "the field is not in view";
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, visible.toPoint());
    ASSERT_TRUE(uidriver::nextFrame(window));
    EXPECT_TRUE(within(focused(), field) || focused() == field);
    EXPECT_EQ(contentY(flick), before);
}

// Both reports scroll by keys as soon as they open, and Escape goes back one screen each time,
// the share sheet that the stage costs raise first of all.
TEST_F(KeyboardTest, ReportsScrollByKeysAndEscapeGoesBack)
{
    // Enough rows that the bill runs well past the window.
    for (const char *name : {"DE18T", "DE19T", "DE20T", "DE21T"}) {
        QQuickItem *room = get(home, QString::fromLatin1(name));
        ASSERT_NE(tabTo(QStringLiteral("enbl"), room), nullptr);
        press(Qt::Key_Space);
        press(Qt::Key_Tab);
        typeKeys(QStringLiteral("4"));
        press(Qt::Key_Tab);
        typeKeys(QStringLiteral("3"));
    }
    const struct {
        const char *button, *flick;
        bool sharesOnEntering;
    } reports[] = {{"billBtn", "billFlick", false}, {"costsBtn", "costsFlick", true}};
    for (const auto &r : reports) {
        SCOPED_TRACE(r.button);
        ASSERT_NE(tabTo(QStringLiteral("menuBackBtn"), home), nullptr);
        QQuickItem *select = enterOpens(homeStack);
        ASSERT_NE(tabTo(QString::fromLatin1(r.button), select), nullptr);
        QQuickItem *report = enterOpens(homeStack);
        // A popup, not an item of the screens, made at the first share; the stage costs raise it
        // as they open.
        QObject *sheet = window->findChild<QObject *>(QStringLiteral("shareSheet"));
        ASSERT_EQ(sheet != nullptr && sheet->property("visible").toBool(), r.sharesOnEntering);
        if (r.sharesOnEntering) {
            press(Qt::Key_Escape);
            ASSERT_TRUE(uidriver::waitFor([sheet] { return !sheet->property("visible").toBool(); }, "the share sheet to close"));
            EXPECT_EQ(top(homeStack), report) << "Escape closed the sheet and the report both";
        }
        QQuickItem *flick = get(report, QString::fromLatin1(r.flick));
        ASSERT_GT(flick->property("contentHeight").toDouble(), 2 * flick->height());
        press(Qt::Key_PageDown);
        const double paged = contentY(flick);
        EXPECT_GT(paged, flick->height() / 2);
        press(Qt::Key_Down);
        EXPECT_GT(contentY(flick), paged);
        press(Qt::Key_Up);
        EXPECT_EQ(contentY(flick), paged);
        press(Qt::Key_PageUp);
        EXPECT_EQ(contentY(flick), 0);
        press(Qt::Key_End);
        EXPECT_EQ(contentY(flick), flick->property("contentHeight").toDouble() - flick->height());
        // The share button raises the sheet; Escape then closes the sheet alone.
        ASSERT_NE(tabTo(QStringLiteral("shareBtn"), report), nullptr);
        press(Qt::Key_Return);
        sheet = window->findChild<QObject *>(QStringLiteral("shareSheet"));
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(uidriver::waitFor([sheet] { return sheet->property("visible").toBool(); }, "the share sheet"));
        press(Qt::Key_Escape);
        ASSERT_TRUE(uidriver::waitFor([sheet] { return !sheet->property("visible").toBool(); }, "the share sheet to close"));
        EXPECT_EQ(top(homeStack), report) << "Escape closed the sheet and the report both";
        escapeGoesBack(homeStack);
        escapeGoesBack(homeStack);
        EXPECT_EQ(top(homeStack), home);
    }
}

// The main job with the keyboard alone: tick a room and type its sizes, read the total, save it,
// load it back from the home screen's list, open it from the saved-estimates tab and come back,
// and send an enquiry from a report. Header buttons and tabs show where the keyboard is.
TEST_F(KeyboardTest, TheMainJobWithKeysAlone)
{
    QQuickItem *room = get(home, QStringLiteral("DE20T"));
    QQuickItem *box = tabTo(QStringLiteral("enbl"), room);
    ASSERT_NE(box, nullptr);
    press(Qt::Key_Space);
    EXPECT_TRUE(box->property("checked").toBool());
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), get(room, QStringLiteral("len")));
    typeKeys(QStringLiteral("4.5"));
    press(Qt::Key_Tab);
    typeKeys(QStringLiteral("3"));
    EXPECT_TRUE(main->hasValx());
    EXPECT_TRUE(main->valxIsNumber());
    EXPECT_TRUE(get(home, QStringLiteral("valx"))->property("text").toString().startsWith(u'$'));

    // Save: Enter on the button opens the name field and puts the keyboard in it.
    ASSERT_NE(tabTo(QStringLiteral("txt1"), home), nullptr);
    press(Qt::Key_Return);
    QQuickItem *name = get(home, QStringLiteral("fnamex"));
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(focused(), name) << "the focus stayed on the hidden save button";
    typeKeys(QStringLiteral("keys"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), get(home, QStringLiteral("txt2")));
    press(Qt::Key_Return);
    EXPECT_FALSE(name->isVisible()) << "Enter did not save";
    EXPECT_TRUE(focused() && focused()->isVisible()) << "the focus stayed on a hidden control";

    // The saved-estimates tab: the tabs take the keyboard and show it; Enter changes tab, and
    // Enter on a saved estimate opens it.
    QQuickItem *historyTab = tabTo(QStringLiteral("historyTab"));
    ASSERT_NE(historyTab, nullptr);
    EXPECT_TRUE(showsFocusRing(historyTab));
    press(Qt::Key_Return);
    auto *tabs = get(window, QStringLiteral("tabs"));
    EXPECT_EQ(tabs->property("currentIndex").toInt(), 1);
    QQuickItem *historyStack = get(window, QStringLiteral("historyStack"));
    ASSERT_TRUE(uidriver::nextFrame(window));
    ASSERT_NE(tabTo(QStringLiteral("estimateListRenderer"), top(historyStack)), nullptr);
    QQuickItem *opened = enterOpens(historyStack);
    EXPECT_EQ(opened->objectName(), QStringLiteral("HomeView"));
    QQuickItem *openedBox = get(get(opened, QStringLiteral("DE20T")), QStringLiteral("enbl"));
    EXPECT_TRUE(openedBox->property("checked").toBool());

    // Its own load list: untick the room, then load the save again from the list.
    ASSERT_NE(tabTo(QStringLiteral("enbl"), get(opened, QStringLiteral("DE20T"))), nullptr);
    press(Qt::Key_Space);
    EXPECT_FALSE(openedBox->property("checked").toBool());
    ASSERT_NE(tabTo(QStringLiteral("txt3"), opened), nullptr);
    press(Qt::Key_Return);
    QQuickItem *list = get(opened, QStringLiteral("historyList"));
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(focused() && focused()->isVisible()) << "the focus stayed on the hidden load button";
    ASSERT_TRUE(uidriver::nextFrame(window));
    ASSERT_NE(tabTo(QStringLiteral("estimateListRenderer"), list, true), nullptr);
    press(Qt::Key_Space);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(openedBox->property("checked").toBool()) << "the saved estimate chosen by key was not loaded";
    EXPECT_EQ(get(get(opened, QStringLiteral("DE20T")), QStringLiteral("len"))->property("text").toString(), QStringLiteral("4.5"));

    // It has a back button of its own, and Escape goes back too.
    QQuickItem *back = uidriver::find(opened, QStringLiteral("backBtn"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    escapeGoesBack(historyStack);
    ASSERT_NE(tabTo(QStringLiteral("estimateListRenderer"), top(historyStack)), nullptr);
    opened = enterOpens(historyStack);
    ASSERT_NE(tabTo(QStringLiteral("backBtn"), opened), nullptr);
    press(Qt::Key_Return);
    ASSERT_TRUE(uidriver::settle(historyStack));
    EXPECT_EQ(depth(historyStack), 1);

    // Back on the estimator, an enquiry from the bill.
    ASSERT_NE(tabTo(QStringLiteral("homeTab")), nullptr);
    press(Qt::Key_Return);
    EXPECT_EQ(tabs->property("currentIndex").toInt(), 0);
    QQuickItem *reports = tabTo(QStringLiteral("menuBackBtn"), home);
    ASSERT_NE(reports, nullptr);
    EXPECT_TRUE(showsFocusRing(reports));
    QQuickItem *select = enterOpens(homeStack);
    ASSERT_NE(tabTo(QStringLiteral("billBtn"), select), nullptr);
    QQuickItem *bill = enterOpens(homeStack);
    QQuickItem *toggle = tabTo(QStringLiteral("panelToggle"), bill);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(showsFocusRing(toggle));
    press(Qt::Key_Return);
    QQuickItem *panel = get(bill, QStringLiteral("emlholder"));
    ASSERT_TRUE(panel->isVisible());
    QQuickItem *address = tabTo(QStringLiteral("fnamex"), panel);
    ASSERT_NE(address, nullptr);
    typeKeys(QStringLiteral("a@b.example"));
    press(Qt::Key_Return);
    // The default address is on a reserved domain: the send is made and fails, and says so.
    EXPECT_TRUE(uidriver::waitFor([this] { return main->enquiry()->sentxviz(); }, "the enquiry's result"))
        << "Enter in the address field sent nothing";
}

}  // namespace
