// Errors where they happen, in the real window: each message stands beside what caused it and
// comes into view when it appears.
#include "appwindowtest.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using uidriver::get;

namespace {

class ErrorsTest : public AppWindowTest {
protected:
    QQuickItem *flick() const { return get(home, QStringLiteral("homeFlick")); }
    QRectF boxInFlick(QQuickItem *item) const
    {
        return item->mapRectToItem(flick(), QRectF(0, 0, item->width(), item->height()));
    }
    // Scrolls the home screen so that the item's bottom edge is the view's bottom edge: what
    // appears below it starts out of view.
    void putAtBottomEdge(QQuickItem *item)
    {
        QQuickItem *content = flick()->property("contentItem").value<QQuickItem *>();
        const double bottom = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height())).bottom();
        flick()->setProperty("contentY", bottom - flick()->height());
        ASSERT_TRUE(uidriver::nextFrame(window));
        ASSERT_LE(boxInFlick(item).bottom(), flick()->height() + 0.5);
    }
    // The message, once shown, lies whole in the visible part of the screen.
    void expectInView(QQuickItem *message)
    {
        ASSERT_TRUE(uidriver::waitFor([message] { return message->isVisible(); }, "the message"));
        // The layout places it before one frame; the screen follows it by the next.
        ASSERT_TRUE(uidriver::nextFrame(window));
        ASSERT_TRUE(uidriver::nextFrame(window));
        const QRectF box = boxInFlick(message);
        EXPECT_GE(box.top(), 0) << qPrintable(message->objectName());
        EXPECT_LE(box.bottom(), flick()->height() + 0.5) << qPrintable(message->objectName());
    }
};

// A width that is no number is told under the width, whether or not the length is fine; with both
// wrong each field has its own message under it.
TEST_F(ErrorsTest, ASizeErrorStandsUnderItsOwnField)
{
    QQuickItem *room = get(home, QStringLiteral("DE20T"));
    uidriver::click(get(room, QStringLiteral("enbl")));
    QQuickItem *len = get(room, QStringLiteral("len")), *wid = get(room, QStringLiteral("wid"));
    QQuickItem *lenError = get(room, QStringLiteral("lenError")), *widError = get(room, QStringLiteral("widError"));
    const struct {
        const char *length, *width;
        bool lengthWrong, widthWrong;
    } cases[] = {{"4", "3,5", false, true}, {"4,5", "3", true, false}, {"4,5", "3,5", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.length) + " x " + c.width);
        get(room, QStringLiteral("len"))->setProperty("text", QString());
        get(room, QStringLiteral("wid"))->setProperty("text", QString());
        uidriver::type(len, QString::fromLatin1(c.length));
        uidriver::type(wid, QString::fromLatin1(c.width));
        ASSERT_TRUE(uidriver::nextFrame(window));
        EXPECT_EQ(lenError->property("text").toString().isEmpty(), !c.lengthWrong);
        EXPECT_EQ(widError->property("text").toString().isEmpty(), !c.widthWrong);
        for (const auto &[field, error] : {std::pair{len, lenError}, std::pair{wid, widError}}) {
            if (error->property("text").toString().isEmpty())
                continue;
            const QRectF f = field->mapRectToItem(room, QRectF(0, 0, field->width(), field->height()));
            const QRectF e = error->mapRectToItem(room, QRectF(0, 0, error->width(), error->height()));
            EXPECT_TRUE(error->isVisible());
            EXPECT_GE(e.top(), f.bottom()) << qPrintable(error->objectName());
            EXPECT_NEAR(e.left(), f.left(), 1) << qPrintable(error->objectName()) << " is not under its field";
        }
    }
}

// Why a name cannot be saved appears under the name field and is scrolled into view, as is why a
// file in the load list cannot be loaded; the failed load leaves the rows as they were.
TEST_F(ErrorsTest, SaveAndLoadMessagesComeIntoView)
{
    QQuickItem *room = get(home, QStringLiteral("DE20T"));
    uidriver::click(get(room, QStringLiteral("enbl")));
    uidriver::type(get(room, QStringLiteral("len")), QStringLiteral("4"));

    // Saving stands in the footer, under the scrolling rooms: its message is in view wherever
    // the rooms are scrolled to.
    uidriver::click(get(home, QStringLiteral("txt1")));
    QQuickItem *name = get(home, QStringLiteral("fnamex"));
    ASSERT_TRUE(uidriver::nextFrame(window));
    flick()->setProperty("contentY", 0);
    name->forceActiveFocus();
    for (const char c : std::string("a/b"))
        QTest::keyClick(window, c);
    QQuickItem *saveMessage = get(home, QStringLiteral("saveMessage"));
    ASSERT_TRUE(uidriver::waitFor([saveMessage] { return saveMessage->isVisible(); }, "the save message"));
    ASSERT_TRUE(uidriver::nextFrame(window));
    const QRectF box = saveMessage->mapRectToScene(QRectF(0, 0, saveMessage->width(), saveMessage->height()));
    EXPECT_TRUE(QRectF(QPointF(0, 0), window->size()).contains(box)) << "the save message is off screen";

    // A file in the saves folder that is no save: its text is not UTF-8.
    const QString folder = qEnvironmentVariable("KORVANE_DATA_DIR") + QStringLiteral("/myHistory");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile bad(folder + QStringLiteral("/not a save.txt"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("4-3-true-\xff\xfe");
    bad.close();
    uidriver::click(get(home, QStringLiteral("txt3")));
    QQuickItem *list = get(home, QStringLiteral("historyList"));
    ASSERT_TRUE(uidriver::nextFrame(window));
    QQuickItem *row = nullptr;
    for (QQuickItem *r : list->property("contentItem").value<QQuickItem *>()->childItems())
        if (r->property("fileName").toString() == QStringLiteral("not a save.txt"))
            row = r;
    ASSERT_NE(row, nullptr);
    // Chosen from the keyboard at the bottom edge of the view: the message below it starts out
    // of view.
    putAtBottomEdge(row);
    row->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(uidriver::nextFrame(window));
    putAtBottomEdge(row);
    QTest::keyClick(window, Qt::Key_Return);
    QQuickItem *message = get(home, QStringLiteral("loadMessage"));
    expectInView(message);
    EXPECT_FALSE(message->property("text").toString().isEmpty());
    EXPECT_TRUE(get(room, QStringLiteral("enbl"))->property("checked").toBool());
    EXPECT_EQ(get(room, QStringLiteral("len"))->property("text").toString(), QStringLiteral("4"));
    bad.remove();
}

// A size that is no number reaches the reports as NaN; each report says first which room it is,
// and says nothing with good sizes.
TEST_F(ErrorsTest, ReportsNameTheRoomWhoseSizeIsNoNumber)
{
    QQuickItem *room = get(home, QStringLiteral("DE20T"));
    uidriver::click(get(room, QStringLiteral("enbl")));
    uidriver::type(get(room, QStringLiteral("wid")), QStringLiteral("3"));
    for (const char *length : {"4,5", "4.5"}) {
        const bool bad = std::string(length) == "4,5";
        get(room, QStringLiteral("len"))->setProperty("text", QString());
        uidriver::type(get(room, QStringLiteral("len")), QString::fromLatin1(length));
        // The header names the room in full on a phone: the warning shrinks to fit, not cut.
        QQuickItem *header = get(home, QStringLiteral("valx"));
        ASSERT_TRUE(uidriver::nextFrame(window));
        EXPECT_EQ(header->property("text").toString().contains(QStringLiteral("MAIN BEDROOM")), bad);
        EXPECT_FALSE(header->property("truncated").toBool()) << header->property("text").toString().toStdString();
        for (const char *report : {"billBtn", "costsBtn"}) {
            SCOPED_TRACE(std::string(report) + " with " + length);
            uidriver::click(get(home, QStringLiteral("menuBackBtn")));
            ASSERT_TRUE(uidriver::settle(homeStack));
            uidriver::click(get(top(homeStack), QString::fromLatin1(report)));
            ASSERT_TRUE(uidriver::settle(homeStack));
            QQuickItem *warning = get(top(homeStack), QStringLiteral("sizeWarning"));
            EXPECT_EQ(warning->isVisible(), bad);
            if (bad)
                EXPECT_TRUE(warning->property("text").toString().contains(QStringLiteral("MAIN BEDROOM")));
            // The share sheet that the stage costs raise closes first.
            if (QObject *sheet = window->findChild<QObject *>(QStringLiteral("shareSheet")); sheet && sheet->property("visible").toBool())
                QTest::keyClick(window, Qt::Key_Escape);
            while (depth(homeStack) > 1) {
                uidriver::click(get(top(homeStack), QStringLiteral("backBtn")));
                ASSERT_TRUE(uidriver::settle(homeStack));
            }
        }
    }
}

}  // namespace
