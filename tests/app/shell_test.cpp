// The window's look as a whole: the embedded fonts reach the screens, the skinned tab bar
// follows the selection, and every screen's header shows its whole title at phone size.
#include "appwindowtest.h"
#include "theme/density.h"
#include "theme/theme.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QQmlComponent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using uidriver::get;

namespace {

class ShellTest : public AppWindowTest {
protected:
    static std::string drawnFamily(QObject *item)
    {
        return QFontInfo(item->property("font").value<QFont>()).family().toStdString();
    }

    // Opens the screen behind a button on the home tab and waits until it is on top.
    QQuickItem *open(QQuickItem *button)
    {
        const int before = depth(homeStack);
        uidriver::click(button);
        EXPECT_TRUE(uidriver::settle(homeStack));
        EXPECT_EQ(depth(homeStack), before + 1) << qPrintable(button->objectName());
        return top(homeStack);
    }
    void back()
    {
        uidriver::click(get(top(homeStack), QStringLiteral("backBtn")));
        EXPECT_TRUE(uidriver::settle(homeStack));
    }

    // The title stands whole, not cut short, and clear of the header's buttons on both sides.
    static void expectWholeTitle(QQuickItem *screen)
    {
        SCOPED_TRACE(qPrintable(screen->objectName()));
        QQuickItem *header = get(screen, QStringLiteral("headerBar"));
        QQuickItem *title = get(header, QStringLiteral("titleDisplay"));
        ASSERT_TRUE(title->isVisible());
        EXPECT_EQ(title->property("text").toString(), screen->property("title").toString());
        EXPECT_GE(title->width(), title->implicitWidth());
        EXPECT_GE(header->height(), 64 * screenScale());
        const QRectF box = title->mapRectToItem(header, QRectF(0, 0, title->width(), title->height()));
        EXPECT_GE(box.top(), 0);
        EXPECT_LE(box.bottom(), header->height());
        const struct {
            const char *group;
            bool leftOfTitle;
        } groups[] = {{"navigationGroup", true}, {"actionGroup", false}};
        for (const auto &g : groups) {
            QQuickItem *group = get(header, QString::fromLatin1(g.group));
            if (!group->isVisible() || group->width() <= 0)
                continue;
            const QRectF edge = group->mapRectToItem(header, QRectF(0, 0, group->width(), group->height()));
            if (g.leftOfTitle)
                EXPECT_LE(edge.right(), box.left()) << g.group;
            else
                EXPECT_GE(edge.left(), box.right()) << g.group;
        }
    }
};

TEST_F(ShellTest, TextIsDrawnInTheEmbeddedFonts)
{
    EXPECT_EQ(drawnFamily(window), "swissNormal");
    // Controls that set no family of their own take the window's.
    QQuickItem *room = get(home, QStringLiteral("DE18T"));
    EXPECT_EQ(drawnFamily(get(room, QStringLiteral("enbl"))), "swissNormal");
    EXPECT_EQ(drawnFamily(get(room, QStringLiteral("len"))), "swissNormal");
    // The bar's words take the second embedding.
    EXPECT_EQ(drawnFamily(get(get(window, QStringLiteral("homeTab")), QStringLiteral("tabLabel"))),
              "swissNormalCFF");
    EXPECT_EQ(drawnFamily(get(home, QStringLiteral("valx"))), "swissNormalCFF");
}

// A control is made before it is placed: until then it has no window to take a font from, and
// lays its text out in the application's. That font is the window's, family and size, so the
// first layout needs no font that nothing on screen shows (each costs the start-up dearly).
TEST_F(ShellTest, AControlNotYetPlacedAlreadyHasTheWindowsFont)
{
    QQmlComponent component(engine.get());
    component.setData("import QtQuick.Controls\nLabel { text: \"Bedroom\" }", QUrl());
    std::unique_ptr<QObject> unplaced(component.create());
    ASSERT_NE(unplaced, nullptr) << qPrintable(component.errorString());
    const QFont shown = window->property("font").value<QFont>();
    const QFont early = unplaced->property("font").value<QFont>();
    EXPECT_EQ(early.families(), shown.families());
    EXPECT_EQ(early.pixelSize(), shown.pixelSize());
    EXPECT_EQ(QFontInfo(early).pixelSize(), QFontInfo(shown).pixelSize());
}

// Menus and dialogs lie on the window's overlay, outside every screen: their text is the app's
// size all the same, not the smaller one of a bare window.
TEST_F(ShellTest, MenusAndDialogsTakeTheAppsTextSize)
{
    const double body = 18 * screenScale();
    const auto drawnSize = [](QQuickItem *item) { return QFontInfo(item->property("font").value<QFont>()).pixelSize(); };
    uidriver::click(get(window, QStringLiteral("historyTab")));
    QQuickItem *history = top(get(window, QStringLiteral("historyStack")));
    uidriver::click(get(history, QStringLiteral("sortButton")));
    QQuickItem *byName = get(history, QStringLiteral("sortName"));
    ASSERT_TRUE(uidriver::waitFor([byName] { return byName->isVisible(); }, "the sort menu"));
    EXPECT_GE(drawnSize(byName), body - 0.5) << "a menu item";
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(uidriver::waitFor([byName] { return !byName->isVisible(); }, "the sort menu to close"));

    uidriver::click(get(window, QStringLiteral("homeTab")));
    // The question is made when a save first asks it.
    ASSERT_TRUE(QMetaObject::invokeMethod(home, "askReplace"));
    QQuickItem *question = get(home, QStringLiteral("replaceQuestion"));
    EXPECT_GE(drawnSize(question), body - 0.5) << "a dialog's text";
    QTest::keyClick(window, Qt::Key_Escape);
}

TEST_F(ShellTest, EachTabShowsItsIconAndOnlyTheSelectedOneTakesTheChromeColour)
{
    const char *tabs[] = {"homeTab", "historyTab", "contactTab"};
    const char *stacks[] = {"homeStack", "historyStack", "contactStack"};
    QQuickItem *bar = get(window, QStringLiteral("tabs"));
    for (int chosen : {1, 2, 0}) {
        uidriver::click(get(window, QString::fromLatin1(tabs[chosen])));
        EXPECT_EQ(bar->property("currentIndex").toInt(), chosen);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(tabs[i]);
            QQuickItem *icon = get(get(window, QString::fromLatin1(tabs[i])), QStringLiteral("tabIcon"));
            // 1 is Image.Ready: the picture was found and drawn, not left blank.
            EXPECT_EQ(icon->property("status").toInt(), 1);
            EXPECT_FALSE(icon->property("source").toUrl().isEmpty());
            EXPECT_EQ(icon->property("color").value<QColor>(), i == chosen ? QColor(Theme::kChrome) : QColor(Qt::white));
            EXPECT_EQ(get(window, QString::fromLatin1(stacks[i]))->isVisible(), i == chosen);
        }
    }
}

TEST_F(ShellTest, EveryScreenShowsItsWholeTitleBetweenItsHeaderButtons)
{
    // The home screen's title group stands in for its title text.
    QQuickItem *homeHeader = get(home, QStringLiteral("headerBar"));
    EXPECT_FALSE(get(homeHeader, QStringLiteral("titleDisplay"))->isVisible());
    EXPECT_TRUE(get(home, QStringLiteral("valx"))->isVisible());

    QQuickItem *select = open(get(home, QStringLiteral("menuBackBtn")));
    expectWholeTitle(select);
    expectWholeTitle(open(get(select, QStringLiteral("billBtn"))));
    back();
    QQuickItem *costs = open(get(select, QStringLiteral("costsBtn")));
    // Closes the share sheet that the stage costs raise as they open.
    QTest::keyClick(window, Qt::Key_Escape);
    expectWholeTitle(costs);
    back();
    back();

    const struct {
        const char *tab;
        const char *stack;
    } tabs[] = {{"historyTab", "historyStack"}, {"contactTab", "contactStack"}};
    for (const auto &t : tabs) {
        uidriver::click(get(window, QString::fromLatin1(t.tab)));
        expectWholeTitle(top(get(window, QString::fromLatin1(t.stack))));
    }
}

TEST_F(ShellTest, TheShownTabOrTheBackKeyReturnsToTheFirstScreen)
{
    QQuickItem *homeTab = get(window, QStringLiteral("homeTab"));
    open(get(home, QStringLiteral("menuBackBtn")));
    ASSERT_EQ(depth(homeStack), 2);
    uidriver::click(homeTab);
    ASSERT_TRUE(uidriver::settle(homeStack));
    EXPECT_EQ(depth(homeStack), 1);
    EXPECT_EQ(top(homeStack), home);

    open(get(home, QStringLiteral("menuBackBtn")));
    QTest::keyClick(window, Qt::Key_Back);
    ASSERT_TRUE(uidriver::settle(homeStack));
    EXPECT_EQ(depth(homeStack), 1);
    // On a first screen neither does anything.
    QTest::keyClick(window, Qt::Key_Back);
    uidriver::click(homeTab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(homeStack->property("busy").toBool());
    EXPECT_EQ(depth(homeStack), 1);
    EXPECT_EQ(top(homeStack), home);
}

}  // namespace
