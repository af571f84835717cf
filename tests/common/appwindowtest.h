#pragma once
// The real app window, loaded afresh for each test, with the home screen on top of its tab.

#include "main.h"
#include "tools/uidriver.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

class AppWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = uidriver::loadAppWindow(*engine);
        ASSERT_NE(window, nullptr);
        main = Main::instance();
        ASSERT_EQ(main, ownMain.get());
        homeStack = uidriver::get(window, QStringLiteral("homeStack"));
        home = top(homeStack);
        ASSERT_EQ(home->objectName(), QStringLiteral("HomeView"));
    }

    static QQuickItem *top(QQuickItem *stack) { return stack->property("currentItem").value<QQuickItem *>(); }
    static int depth(QQuickItem *stack) { return stack->property("depth").toInt(); }

    // Made first and ended last, as the program does: the screens' singleton is this one.
    std::unique_ptr<Main> ownMain = std::make_unique<Main>();
    Main *main = nullptr;
    std::unique_ptr<AppEngine> engine = std::make_unique<AppEngine>();
    QQuickWindow *window = nullptr;
    QQuickItem *homeStack = nullptr;
    QQuickItem *home = nullptr;
};
