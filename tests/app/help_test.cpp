// The help of the first start in the real window: over the estimator at the first start only,
// put away with its Close (a named control the keyboard is on) or with Escape, remembered in the
// settings file, and shown again from Help on the report menu.
#include "appwindowtest.h"
#include "settings/firstrunhelp.h"

#include <QAccessible>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using uidriver::get;

namespace {

class FirstStart : public AppWindowTest {
protected:
    void SetUp() override
    {
        QAccessible::setActive(true);
        // No mark yet: this run is the first.
        QFile::remove(FirstRunHelp::settingsFile());
        AppWindowTest::SetUp();
        sheet = window->findChild<QObject *>(QStringLiteral("helpSheet"));
        ASSERT_NE(sheet, nullptr);
    }
    void TearDown() override { FirstRunHelp().dismiss(); }

    bool shown() const { return sheet->property("visible").toBool(); }
    QQuickItem *sheetItem(const char *name) const
    {
        return get(sheet->property("contentItem").value<QQuickItem *>()->parentItem(), QString::fromLatin1(name));
    }
    static bool marked() { return QSettings(FirstRunHelp::settingsFile(), QSettings::IniFormat).value("helpShown").toBool(); }

    QObject *sheet = nullptr;
};

TEST_F(FirstStart, TheHelpSaysWhatTheEstimateCoversWhereThePricesComeFromAndHowToSave)
{
    ASSERT_TRUE(uidriver::waitFor([this] { return sheet->property("opened").toBool(); }, "the help at the first start"));
    EXPECT_FALSE(marked()) << "remembered before it was put away";
    QStringList read;
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(sheet->property("contentItem").value<QQuickItem *>()->parentItem());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), sheet->property("title").toString());
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *n) {
        read << n->text(QAccessible::Name);
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    walk(dialog);
    const QString all = read.join(u'\n');
    for (const char *said : {"What it covers", "slab to the electricals", "Where the prices come from", "Reports, then Prices",
                             "How to save", "History tab"})
        EXPECT_TRUE(all.contains(QLatin1String(said))) << said << " is not read out";

    // The keyboard is on Close, which has a name of its own; Space presses it.
    QQuickItem *close = sheetItem("helpClose");
    EXPECT_TRUE(close->hasActiveFocus());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(close)->text(QAccessible::Name), QStringLiteral("Close the help"));
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(uidriver::waitFor([this] { return !shown(); }, "the help to close"));
    EXPECT_TRUE(marked());
    EXPECT_FALSE(FirstRunHelp().due());
    EXPECT_EQ(top(homeStack), home);
}

TEST_F(FirstStart, TheNextStartShowsNoHelpAndTheReportMenuShowsItAgain)
{
    ASSERT_TRUE(uidriver::waitFor([this] { return sheet->property("opened").toBool(); }, "the help at the first start"));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(uidriver::waitFor([this] { return !shown(); }, "Escape to close the help"));
    EXPECT_TRUE(marked());

    // The next start, in a window of its own.
    engine.reset();
    engine = std::make_unique<AppEngine>();
    window = uidriver::loadAppWindow(*engine);
    ASSERT_NE(window, nullptr);
    homeStack = get(window, QStringLiteral("homeStack"));
    ASSERT_TRUE(uidriver::nextFrame(window));
    ASSERT_TRUE(uidriver::nextFrame(window));
    // The sheet is made when it is first shown.
    sheet = window->findChild<QObject *>(QStringLiteral("helpSheet"));
    EXPECT_TRUE(sheet == nullptr || !shown()) << "the help came again at the second start";

    uidriver::click(get(top(homeStack), QStringLiteral("menuBackBtn")));
    ASSERT_TRUE(uidriver::settle(homeStack));
    QQuickItem *select = top(homeStack);
    QQuickItem *help = get(select, QStringLiteral("helpBtn"));
    uidriver::scrollIntoView(help);
    uidriver::click(help);
    sheet = window->findChild<QObject *>(QStringLiteral("helpSheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(uidriver::waitFor([this] { return sheet->property("opened").toBool(); }, "the help from the menu"));
    // Escape closes the help alone; the menu stays.
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(uidriver::waitFor([this] { return !shown(); }, "Escape to close the help"));
    EXPECT_EQ(top(homeStack), select);
}

}  // namespace
