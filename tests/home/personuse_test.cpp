// What a new user tripped on, each met in the real window the way they met it: by clicks and
// keys, at a phone's size where that is where it showed.
#include "appwindowtest.h"
#include "desktophandlers.h"
#include "home/homeform.h"
#include "storage/historyfolder.h"
#include "settings/appsettings.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using uidriver::get;

namespace {

class PersonUseTest : public AppWindowTest {
protected:
    // Each case starts with no saves, whatever an earlier case in the process left.
    void SetUp() override
    {
        QDir(korvane::HistoryFolder::defaultStorageRoot() + QLatin1Char('/') + korvane::HistoryFolder::kFolder).removeRecursively();
        AppWindowTest::SetUp();
    }
    static QString text(QQuickItem *item) { return item->property("text").toString(); }
    QQuickItem *row(int r) { return get(home, QStringLiteral("DE%1T").arg(r)); }
    void resize(QSize size)
    {
        window->resize(size);
        ASSERT_TRUE(uidriver::waitFor([&] { return window->size() == size; }, "the window's new size"));
        ASSERT_TRUE(uidriver::nextFrame(window));
    }
    void fill(int r, const QString &length, const QString &width)
    {
        uidriver::click(get(row(r), QStringLiteral("enbl")));
        uidriver::type(get(row(r), QStringLiteral("len")), length);
        uidriver::type(get(row(r), QStringLiteral("wid")), width);
    }
    void typeKeys(const QString &keys)
    {
        for (const QChar c : keys)
            QTest::keyClick(window, c.toLatin1());
    }
    // Saves from the footer: Save, the name, then Enter in the name field.
    void saveWithEnter(const QString &name)
    {
        uidriver::click(get(home, QStringLiteral("txt1")));
        QQuickItem *field = get(home, QStringLiteral("fnamex"));
        ASSERT_TRUE(field->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        typeKeys(name);
        QTest::keyClick(window, Qt::Key_Return);
    }
    static QStringList saves()
    {
        QStringList names;
        for (const korvane::HistoryEntry &e : korvane::HistoryFolder().list())
            names << e.fname;
        names.sort();
        return names;
    }
    // Whether the item lies whole inside the window, as drawn now.
    bool onScreen(QQuickItem *item) const
    {
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return item->isVisible() && QRectF(QPointF(0, 0), window->size()).contains(r);
    }
};

// Fault 7: Enter in the save-name field saves.
TEST_F(PersonUseTest, EnterInTheNameFieldSaves)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3.5"));
    saveWithEnter(QStringLiteral("Lodge"));
    EXPECT_EQ(saves(), QStringList{QStringLiteral("KORVANE-Lodge-HISTORY.txt")});
    EXPECT_FALSE(get(home, QStringLiteral("fnamex"))->isVisible());
    EXPECT_EQ(text(get(home, QStringLiteral("estimateTitle"))), QStringLiteral("Lodge"));
}

// Faults 3 and 7: a rename on the saved-estimates tab, confirmed with Enter, renames the open
// estimate too, so its next save replaces the renamed file rather than making a second one.
TEST_F(PersonUseTest, ARenameInHistoryRenamesTheOpenEstimate)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3.5"));
    saveWithEnter(QStringLiteral("Lodge"));
    ASSERT_EQ(saves().size(), 1);
    uidriver::click(get(window, QStringLiteral("historyTab")));
    QQuickItem *history = top(get(window, QStringLiteral("historyStack")));
    ASSERT_TRUE(QMetaObject::invokeMethod(history, "init"));
    QObject *dialog = history->findChild<QObject *>(QStringLiteral("nameDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "ask", Q_ARG(QString, QStringLiteral("rename")),
                                          Q_ARG(QString, QStringLiteral("KORVANE-Lodge-HISTORY.txt"))));
    ASSERT_TRUE(uidriver::waitFor([&] { return dialog->property("opened").toBool(); }, "the rename dialog"));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("Cabin"));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(uidriver::waitFor([&] { return !dialog->property("visible").toBool(); }, "the dialog to close"));
    EXPECT_EQ(saves(), QStringList{QStringLiteral("KORVANE-Cabin-HISTORY.txt")});
    uidriver::click(get(window, QStringLiteral("homeTab")));
    EXPECT_EQ(text(get(home, QStringLiteral("estimateTitle"))), QStringLiteral("Cabin"));
    EXPECT_EQ(home->property("form").value<HomeForm *>()->billName(), QStringLiteral("Cabin"));
    uidriver::click(get(home, QStringLiteral("txt1")));
    EXPECT_EQ(text(get(home, QStringLiteral("fnamex"))), QStringLiteral("Cabin"));
    QTest::keyClick(window, Qt::Key_Return);
    // The question is made only when a save asks it.
    QObject *replace = home->findChild<QObject *>(QStringLiteral("replaceDialog"));
    EXPECT_TRUE(replace == nullptr || !replace->property("visible").toBool());
    EXPECT_EQ(saves(), QStringList{QStringLiteral("KORVANE-Cabin-HISTORY.txt")});
}

// Fault 9: Save is on screen at once on a small phone, not under the rooms and the clear, and
// goes by one name at both of its steps and after a save.
TEST_F(PersonUseTest, SaveIsOnScreenUnderOneName)
{
    resize({320, 480});
    QQuickItem *save = get(home, QStringLiteral("txt1"));
    EXPECT_TRUE(onScreen(save));
    QQuickItem *clear = get(home, QStringLiteral("clearBtn"));
    EXPECT_FALSE(onScreen(clear)) << "the clear button is under the rooms; Save is not";
    EXPECT_EQ(text(save), QStringLiteral("Save"));
    uidriver::click(save);
    ASSERT_TRUE(uidriver::nextFrame(window));
    QQuickItem *confirm = get(home, QStringLiteral("txt2"));
    QQuickItem *field = get(home, QStringLiteral("fnamex"));
    EXPECT_TRUE(onScreen(confirm));
    EXPECT_TRUE(onScreen(field));
    EXPECT_GE(field->width(), 120.0);
    EXPECT_EQ(text(confirm), QStringLiteral("Save"));
    typeKeys(QStringLiteral("Hut"));
    uidriver::click(confirm);
    EXPECT_EQ(text(save), QStringLiteral("Save"));
    EXPECT_EQ(text(confirm), QStringLiteral("Save"));
}

// Fault 12: a ticked room with a blank or 0 size is said so, once for the row, as a 0.2 m size is.
TEST_F(PersonUseTest, ATickedRoomWithoutSizesIsSaidSo)
{
    QQuickItem *kitchen = row(29);
    QQuickItem *note = get(kitchen, QStringLiteral("roomNote"));
    EXPECT_FALSE(note->isVisible());
    uidriver::click(get(kitchen, QStringLiteral("enbl")));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(text(note), QStringLiteral("Type both sizes: a blank or 0 counts as 0 m"));
    uidriver::type(get(kitchen, QStringLiteral("len")), QStringLiteral("3.6"));
    EXPECT_TRUE(note->isVisible()) << "the width is still blank";
    uidriver::type(get(kitchen, QStringLiteral("wid")), QStringLiteral("0"));
    EXPECT_TRUE(note->isVisible()) << "a width of 0";
    uidriver::backspace(get(kitchen, QStringLiteral("wid")), 1);
    uidriver::type(get(kitchen, QStringLiteral("wid")), QStringLiteral("3"));
    EXPECT_FALSE(note->isVisible());
}

// The picture of the house follows each keystroke: a rectangle per ticked room with a size, to
// scale, its area written in it, and the rooms without a size named under it.
TEST_F(PersonUseTest, ThePlanDrawsTheTickedRoomsAsTheyAreTyped)
{
    QQuickItem *plan = get(home, QStringLiteral("housePlan"));
    const auto drawn = [&] {
        QList<QQuickItem *> rooms;
        for (QQuickItem *r : get(plan, QStringLiteral("planDrawing"))->childItems())
            if (r->objectName() == QStringLiteral("planRoom") && r->isVisible())
                rooms << r;
        return rooms;
    };
    EXPECT_TRUE(drawn().isEmpty());
    fill(20, QStringLiteral("4"), QStringLiteral("3"));
    ASSERT_TRUE(uidriver::nextFrame(window));
    ASSERT_EQ(drawn().size(), 1);
    QQuickItem *bedroom = drawn().first();
    EXPECT_EQ(text(get(bedroom, QStringLiteral("planArea"))), QStringLiteral("12 m\u00b2"));
    EXPECT_NEAR(bedroom->width() / bedroom->height(), 4.0 / 3.0, 0.01);

    fill(35, QStringLiteral("8"), QStringLiteral("6"));
    ASSERT_TRUE(uidriver::nextFrame(window));
    ASSERT_EQ(drawn().size(), 2);
    // To one scale: the garage's 8 m against the bedroom's 4 m.
    QQuickItem *garage = nullptr;
    for (QQuickItem *r : drawn())
        if (text(get(r, QStringLiteral("planArea"))) == QStringLiteral("48 m\u00b2"))
            garage = r;
    ASSERT_NE(garage, nullptr);
    bedroom = drawn().first() == garage ? drawn().last() : drawn().first();
    EXPECT_NEAR(garage->width() / bedroom->width(), 2.0, 0.01);

    uidriver::click(get(row(29), QStringLiteral("enbl")));
    EXPECT_EQ(text(get(plan, QStringLiteral("planUnsized"))), QStringLiteral("Not drawn, no size yet: KITCHEN"));
}

// Fault 10: money with thousands separators on screen, the shared text as it always was.
TEST_F(PersonUseTest, TheTotalIsGroupedInThousands)
{
    fill(20, QStringLiteral("40"), QStringLiteral("35"));
    const QString shown = text(get(home, QStringLiteral("valx")));
    ASSERT_TRUE(main->valx().startsWith(QLatin1Char('$')));
    EXPECT_FALSE(main->valx().contains(QLatin1Char(','))) << "the total's own text keeps its form";
    EXPECT_TRUE(shown.contains(QLatin1Char(','))) << qPrintable(shown);
    QString digits = shown;
    digits.remove(QLatin1Char(','));
    EXPECT_DOUBLE_EQ(digits.mid(1).toDouble(), main->valx().mid(1).toDouble());
    EXPECT_EQ(main->reports()->moneyText(1234567.891), QStringLiteral("$ 1,234,567.89"));
}

// Fault 10: the History list dates a save in the locale's short form, on one line, and a copy
// keeps the date of the save it was copied from.
TEST_F(PersonUseTest, HistoryDatesAreShortAndACopyKeepsItsDate)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3.5"));
    saveWithEnter(QStringLiteral("Lodge"));
    const QString path = korvane::HistoryFolder::defaultStorageRoot() + QStringLiteral("/myHistory/KORVANE-Lodge-HISTORY.txt");
    const QDateTime made = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(made, QFileDevice::FileModificationTime));
    }
    uidriver::click(get(window, QStringLiteral("historyTab")));
    QQuickItem *history = top(get(window, QStringLiteral("historyStack")));
    ASSERT_TRUE(QMetaObject::invokeMethod(history, "act", Q_ARG(QString, QStringLiteral("duplicate")),
                                          Q_ARG(QString, QStringLiteral("KORVANE-Lodge-HISTORY.txt")),
                                          Q_ARG(QString, QStringLiteral("Lodge copy")), Q_ARG(bool, false)));
    const QFileInfo copy(korvane::HistoryFolder::defaultStorageRoot() + QStringLiteral("/myHistory/KORVANE-Lodge copy-HISTORY.txt"));
    ASSERT_TRUE(copy.exists());
    EXPECT_LE(qAbs(copy.lastModified().secsTo(made)), 1);

    QObject *model = history->property("fileArr").value<QObject *>();
    ASSERT_NE(model, nullptr);
    auto *list = qobject_cast<QAbstractItemModel *>(model);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 2);
    const int dateRole = list->roleNames().key("dateText");
    const QString shortDate = QLocale().toString(made, QLocale::ShortFormat);
    for (int i = 0; i < 2; ++i) {
        const QString date = list->data(list->index(i, 0), dateRole).toString();
        EXPECT_EQ(date, shortDate);
        EXPECT_FALSE(date.contains(QStringLiteral("GMT")));
    }
}

// Fault 5: an address the server would refuse is said so under the field, and nothing is sent.
TEST_F(PersonUseTest, AHalfAddressIsRefusedBeforeSending)
{
    uidriver::click(get(home, QStringLiteral("menuBackBtn")));
    ASSERT_TRUE(uidriver::settle(homeStack));
    uidriver::click(get(top(homeStack), QStringLiteral("billBtn")));
    ASSERT_TRUE(uidriver::settle(homeStack));
    QQuickItem *bill = top(homeStack);
    uidriver::click(get(bill, QStringLiteral("panelToggle")));
    QQuickItem *panel = get(bill, QStringLiteral("emlholder"));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(get(panel, QStringLiteral("questionField"))->isVisible());
    uidriver::type(get(panel, QStringLiteral("fnamex")), QStringLiteral("jane@"));
    QTest::keyClick(window, Qt::Key_Return);
    QQuickItem *error = get(panel, QStringLiteral("emailError"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(text(error), QStringLiteral("Type your whole e-mail address, e.g. jane@example.com"));
    EXPECT_EQ(main->enquiry()->sentxstatus(), QString()) << "nothing was sent";
    EXPECT_FALSE(main->enquiry()->sentxviz());
}

// Fault 6: where no program takes tel: or sms:, the number is copied and the screen says so.
TEST_F(PersonUseTest, ContactWithoutAPhoneProgramCopiesAndSaysSo)
{
    // A desktop with no program at all for any address.
    DesktopHandlers none;
    ASSERT_TRUE(none.isValid());
    uidriver::click(get(window, QStringLiteral("contactTab")));
    QQuickItem *contact = top(get(window, QStringLiteral("contactStack")));
    for (const char *button : {"telBtn", "smsBtn"}) {
        QGuiApplication::clipboard()->clear();
        uidriver::click(get(contact, QString::fromLatin1(button)));
        QQuickItem *note = get(contact, QStringLiteral("handOffMessage"));
        EXPECT_TRUE(uidriver::waitFor([note] { return note->isVisible(); }, "the hand-off note")) << button;
        EXPECT_FALSE(text(note).isEmpty()) << button;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), main->settings()->makerPhoneNumber()) << button;
    }
}

}  // namespace
