// Typing and pasting room sizes in the real window: the field keeps the text as it came, the
// worksheet gets what the typed-number rule makes of it, and the row says why a text is no size.
#include "appwindowtest.h"
#include "numtext.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using uidriver::get;

namespace {

class TypingTest : public AppWindowTest {
protected:
    // The descriptions are read as a screen reader reads them, and its bridge turns
    // accessibility on before it asks anything.
    void SetUp() override
    {
        QAccessible::setActive(true);
        AppWindowTest::SetUp();
    }
    static QString text(QQuickItem *item) { return item->property("text").toString(); }
    double cell(const QString &name) const { return main->cell(name).toDouble(); }
    static QString description(QQuickItem *item)
    {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
        return node ? node->text(QAccessible::Description) : QStringLiteral("<no accessible node>");
    }
    // What the row shows under the field: its error and its note, each as shown (hidden = "").
    static QString shown(QQuickItem *label) { return label->isVisible() ? text(label) : QString(); }
    // The cell holds exactly what the typed-number rule gives for the text, NaN included.
    void expectCellFromText(const QString &name, const QString &typed)
    {
        const double want = korvane::textToNumber(typed.toStdString());
        const double got = cell(name);
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got)) << qPrintable(name) << " holds " << got;
        else
            EXPECT_EQ(got, want) << qPrintable(name);
    }
    void emptyField(QQuickItem *field)
    {
        uidriver::backspace(field, int(text(field).size()));
        ASSERT_EQ(text(field), QString());
    }
    void paste(QQuickItem *field, const QString &clip)
    {
        QGuiApplication::clipboard()->setText(clip);
        ASSERT_EQ(QGuiApplication::clipboard()->text(), clip);
        uidriver::click(field);
        QTest::keyClick(window, Qt::Key_End);
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    }
    // The field, its error and note, and its message: what the row shows and reads for it.
    void expectMessages(QQuickItem *room, const char *field, const char *error, const char *note)
    {
        const QString f = QString::fromLatin1(field);
        EXPECT_EQ(shown(get(room, f + QStringLiteral("Error"))), QString::fromLatin1(error));
        EXPECT_EQ(shown(get(room, f + QStringLiteral("Note"))), QString::fromLatin1(note));
        EXPECT_EQ(description(get(room, f)), QString::fromLatin1(*error ? error : note));
    }
    // A message stands under its own field, lined up with it.
    void expectUnderField(QQuickItem *room, QQuickItem *field, QQuickItem *message)
    {
        ASSERT_TRUE(uidriver::nextFrame(window));
        const QRectF f = field->mapRectToItem(room, QRectF(0, 0, field->width(), field->height()));
        const QRectF m = message->mapRectToItem(room, QRectF(0, 0, message->width(), message->height()));
        EXPECT_GE(m.top(), f.bottom()) << qPrintable(message->objectName());
        EXPECT_NEAR(m.left(), f.left(), 1) << qPrintable(message->objectName()) << " is not under its field";
    }
};

struct TypedCase {
    const char *typed;
    const char *field;  // "len" or "wid"
    const char *error;  // red, under the field
    const char *note;   // grey, under the field
};

// Key by key into a ticked row: nothing is dropped, the worksheet gets the rule's number, and the
// message under the field is the one for the whole text.
TEST_F(TypingTest, TypedTextStaysAsTypedAndSaysWhyItIsNoSize)
{
    QQuickItem *dining = get(home, QStringLiteral("DE32T"));
    uidriver::click(get(dining, QStringLiteral("enbl")));
    const TypedCase cases[] = {
        {"4.5.6", "len", "Only one decimal point, e.g. 4.5", ""},
        {"1e3", "len", "", "Is 1000 m right?"},
        {"-3", "len", "A size cannot be negative", ""},
        {"12.5m", "len", "Type the number alone, e.g. 12.5", ""},
        {"4,5", "len", "Use a point for decimals, e.g. 4.5", ""},
        {"0.2", "wid", "", "Is 0.2 m right?"},
        {"-a1", "wid", "Type a number, e.g. 4.5", ""},
        {"3.5", "wid", "", ""},
    };
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
        const QString typed = QString::fromLatin1(c.typed);
        QQuickItem *field = get(dining, QString::fromLatin1(c.field));
        emptyField(field);
        uidriver::type(field, typed);
        EXPECT_EQ(text(field), typed);
        expectMessages(dining, c.field, c.error, c.note);
        expectCellFromText(QString::fromLatin1(std::string_view(c.field) == "len" ? "D32" : "E32"), typed);
        if (*c.error || *c.note)
            expectUnderField(dining, field, get(dining, QString::fromLatin1(c.field) + QLatin1String(*c.error ? "Error" : "Note")));
    }
}

// A paste is taken whole, blanks and unit included, and is never refused without a word.
TEST_F(TypingTest, PastedTextIsKeptAsPasted)
{
    QQuickItem *lounge = get(home, QStringLiteral("DE27T"));
    uidriver::click(get(lounge, QStringLiteral("enbl")));
    const TypedCase cases[] = {
        {" 6 ", "len", "", ""},
        {"12.5m", "len", "Type the number alone, e.g. 12.5", ""},
        {"4.5 m", "wid", "Type the number alone, e.g. 4.5", ""},
        {"250", "wid", "", "Is 250 m right?"},
    };
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
        const QString pasted = QString::fromLatin1(c.typed);
        QQuickItem *field = get(lounge, QString::fromLatin1(c.field));
        emptyField(field);
        paste(field, pasted);
        EXPECT_EQ(text(field), pasted);
        expectMessages(lounge, c.field, c.error, c.note);
        expectCellFromText(QString::fromLatin1(std::string_view(c.field) == "len" ? "D27" : "E27"), pasted);
    }
}

// Sizes in an unticked row: one hint for the row, read with its box, and no check of the sizes
// until the row counts; ticking it brings the check and the total, which the check never blocks.
TEST_F(TypingTest, AnUntickedRowWithSizesIsHintedOnceAndChecksWaitForTheTick)
{
    QQuickItem *pantry = get(home, QStringLiteral("DE30T"));
    QQuickItem *box = get(pantry, QStringLiteral("enbl"));
    QQuickItem *hint = get(pantry, QStringLiteral("roomNote"));
    EXPECT_FALSE(hint->isVisible());
    uidriver::type(get(pantry, QStringLiteral("len")), QStringLiteral("400"));
    uidriver::type(get(pantry, QStringLiteral("wid")), QStringLiteral("3"));
    ASSERT_FALSE(box->property("checked").toBool());
    EXPECT_EQ(shown(hint), QStringLiteral("Tick the room to include it"));
    EXPECT_EQ(description(box), QStringLiteral("Tick the room to include it"));
    expectMessages(pantry, "len", "", "");
    expectMessages(pantry, "wid", "", "");
    EXPECT_EQ(cell(QStringLiteral("D30")), 0.0);
    // Under both fields, not beside one of them.
    ASSERT_TRUE(uidriver::nextFrame(window));
    const QRectF h = hint->mapRectToItem(pantry, QRectF(0, 0, hint->width(), hint->height()));
    for (const char *field : {"len", "wid"}) {
        QQuickItem *f = get(pantry, QString::fromLatin1(field));
        EXPECT_GE(h.top(), f->mapRectToItem(pantry, QRectF(0, 0, f->width(), f->height())).bottom()) << field;
    }

    uidriver::click(box);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(description(box).isEmpty());
    expectMessages(pantry, "len", "", "Is 400 m right?");
    EXPECT_EQ(cell(QStringLiteral("D30")), 400.0);
    EXPECT_EQ(text(get(home, QStringLiteral("valx"))).remove(u','), main->valx());
    EXPECT_TRUE(main->valxIsNumber());

    // Emptied again and unticked, the row has nothing to hint at.
    uidriver::click(box);
    emptyField(get(pantry, QStringLiteral("len")));
    emptyField(get(pantry, QStringLiteral("wid")));
    EXPECT_FALSE(hint->isVisible());
}

// A negative size is no size for the header and the reports either: the same rooms that show a
// red field are named, as a size that is no number is.
TEST_F(TypingTest, ANegativeSizeIsNamedInTheHeader)
{
    QQuickItem *dining = get(home, QStringLiteral("DE32T"));
    uidriver::click(get(dining, QStringLiteral("enbl")));
    uidriver::type(get(dining, QStringLiteral("len")), QStringLiteral("4"));
    uidriver::type(get(dining, QStringLiteral("wid")), QStringLiteral("-3"));
    EXPECT_EQ(cell(QStringLiteral("E32")), -3.0);
    EXPECT_EQ(main->badSizeRooms(), QStringLiteral("DINING"));
    EXPECT_EQ(text(get(home, QStringLiteral("valx"))), QStringLiteral("Check the room sizes: DINING"));

    uidriver::backspace(get(dining, QStringLiteral("wid")), 2);
    uidriver::type(get(dining, QStringLiteral("wid")), QStringLiteral("3"));
    EXPECT_EQ(main->badSizeRooms(), QString());
    EXPECT_EQ(text(get(home, QStringLiteral("valx"))).remove(u','), main->valx());
}

}  // namespace
