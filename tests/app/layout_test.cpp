// The screens at the sizes of real devices: a small phone, the phone the layouts are drawn for
// and a tablet both ways round. Every case resizes the real window first, as a device would be,
// then opens the screen and measures what it drew.
#include "appwindowtest.h"

#include "theme/density.h"

#include <QAccessible>
#include <QJSValue>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using uidriver::get;

namespace {

struct SizeCase {
    const char *name;
    QSize size;  // the window, in logical pixels
    bool wide;   // room enough for two columns of rooms
};
const SizeCase kSizes[] = {
    {"SmallPhone", {320, 480}, false},
    {"Phone390", {390, 844}, false},
    {"Phone", {480, 854}, false},
    {"Tablet", {800, 1280}, true},
    {"TabletLandscape", {1280, 800}, true},
};

void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.name; }

enum class Screen { Home, Reports, Bill, Costs, History, Contact };
struct ScreenCase {
    const char *name;
    Screen screen;
};
const ScreenCase kScreens[] = {
    {"Home", Screen::Home},   {"Reports", Screen::Reports}, {"Bill", Screen::Bill},
    {"Costs", Screen::Costs}, {"History", Screen::History}, {"Contact", Screen::Contact},
};

// Texts that may be cut short with an ellipsis, because something around them reads them whole:
// the estimate's name over the total and a save's name in a list, each on one line by design. A
// screen's title is never cut: it takes two lines and smaller type first.
const std::set<QString> kMayElide = {QStringLiteral("estimateTitle"), QStringLiteral("label")};

// Longer than a list row has room for on any phone.
const QString kLongSaveName = QStringLiteral("Holiday cottage on the northern lagoon");

// The rooms, in the order the form holds them.
QStringList roomIds()
{
    QStringList ids;
    for (int row = 18; row <= 35; ++row)
        ids << QStringLiteral("DE%1T").arg(row);
    return ids;
}

QRectF sceneBox(QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// Where a text item draws its text in the scene: its content's width, placed as its alignment
// and paddings place it, which can lie beyond the item's own box when nothing cuts the text.
QRectF drawnText(QQuickItem *text)
{
    const double content = text->property("contentWidth").toDouble();
    const double left = text->property("leftPadding").toDouble();
    const double right = text->property("rightPadding").toDouble();
    const int align = text->property("effectiveHorizontalAlignment").toInt();
    double x = left;
    if (align & Qt::AlignRight)
        x = text->width() - right - content;
    else if (align & Qt::AlignHCenter)
        x = left + (text->width() - left - right - content) / 2;
    return text->mapRectToScene(QRectF(x, 0, content, text->height()));
}

std::string describe(QQuickItem *item)
{
    return std::string(item->metaObject()->className()) + " '" + item->objectName().toStdString() + "' \""
           + item->property("text").toString().left(40).toStdString() + "\"";
}

void visibleTexts(QQuickItem *item, std::vector<QQuickItem *> &out)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit"))
        out.push_back(item);
    for (QQuickItem *child : item->childItems())
        visibleTexts(child, out);
}

void PrintTo(const ScreenCase &c, std::ostream *os) { *os << c.name; }

class LayoutTest : public AppWindowTest {
protected:
    void SetUp() override
    {
        // The names a screen reader is given are read through QAccessible.
        QAccessible::setActive(true);
        AppWindowTest::SetUp();
    }

    void resize(QSize size)
    {
        window->resize(size);
        ASSERT_TRUE(uidriver::waitFor([&] { return window->size() == size; }, "the window's new size"));
        ASSERT_TRUE(uidriver::nextFrame(window));
    }

    QQuickItem *historyStack() const { return get(window, QStringLiteral("historyStack")); }
    QQuickItem *room(const QString &id) const { return get(home, id); }

    QQuickItem *push(QQuickItem *stack, QQuickItem *button)
    {
        const int before = depth(stack);
        uidriver::click(button);
        EXPECT_TRUE(uidriver::settle(stack));
        EXPECT_EQ(depth(stack), before + 1) << qPrintable(button->objectName());
        return top(stack);
    }

    // A room with sizes, so the total and the reports have figures, and a save whose name is too
    // long for a row, so the History list has both kinds of row.
    void fillAndSave()
    {
        QQuickItem *first = room(QStringLiteral("DE18T"));
        uidriver::click(get(first, QStringLiteral("enbl")));
        uidriver::type(get(first, QStringLiteral("len")), QStringLiteral("3.2"));
        uidriver::type(get(first, QStringLiteral("wid")), QStringLiteral("2.4"));
        uidriver::click(get(home, QStringLiteral("txt1")));
        uidriver::type(get(home, QStringLiteral("fnamex")), kLongSaveName);
        uidriver::click(get(home, QStringLiteral("txt2")));
        // Cases that run in one process share the saves folder: the save of an earlier one is
        // replaced.
        if (QQuickItem *confirm = uidriver::find(window, QStringLiteral("replaceConfirm")); confirm && confirm->isVisible()) {
            ASSERT_TRUE(uidriver::nextFrame(window));
            uidriver::click(confirm);
        }
        ASSERT_TRUE(get(home, QStringLiteral("txt1"))->isVisible()) << "the save was not written";
        window->contentItem()->forceActiveFocus();
        uidriver::scrollIntoView(first);
    }

    QQuickItem *open(Screen screen)
    {
        switch (screen) {
        case Screen::Home:
            return home;
        case Screen::Reports:
            return push(homeStack, get(home, QStringLiteral("menuBackBtn")));
        case Screen::Bill:
            return push(homeStack, get(open(Screen::Reports), QStringLiteral("billBtn")));
        case Screen::Costs: {
            QQuickItem *costs = push(homeStack, get(open(Screen::Reports), QStringLiteral("costsBtn")));
            // The share sheet that the stage costs raise as they open lies over them.
            QTest::keyClick(window, Qt::Key_Escape);
            EXPECT_TRUE(uidriver::nextFrame(window));
            return costs;
        }
        case Screen::History:
            uidriver::click(get(window, QStringLiteral("historyTab")));
            EXPECT_TRUE(uidriver::settle(historyStack()));
            return top(historyStack());
        case Screen::Contact: {
            uidriver::click(get(window, QStringLiteral("contactTab")));
            QQuickItem *stack = get(window, QStringLiteral("contactStack"));
            EXPECT_TRUE(uidriver::settle(stack));
            return top(stack);
        }
        }
        return nullptr;
    }

    // Whether a screen reader is told the whole text: the text item itself, or an item around
    // it, is in the accessibility tree with a name that holds it. An item that the tree leaves
    // out (Accessible.ignored) tells nothing.
    bool readWhole(QQuickItem *text) const
    {
        const QString whole = text->property("text").toString();
        std::set<QObject *> named;
        walkTree(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface *n) {
            if (n->text(QAccessible::Name).contains(whole))
                named.insert(n->object());
        });
        for (QQuickItem *p = text; p; p = p->parentItem())
            if (named.count(p))
                return true;
        return false;
    }
    static void walkTree(QAccessibleInterface *node, const std::function<void(QAccessibleInterface *)> &visit)
    {
        if (!node || node->state().invisible)
            return;
        visit(node);
        for (int i = 0; i < node->childCount(); ++i)
            walkTree(node->child(i), visit);
    }
};

class EveryScreen : public LayoutTest, public testing::WithParamInterface<std::tuple<ScreenCase, SizeCase>> {};

// Every text on show stays inside the window and inside whatever clips it, and none is cut
// short, unless it is one that is read whole by the item around it.
TEST_P(EveryScreen, TextsFitTheirPlace)
{
    const auto &[screenCase, sizeCase] = GetParam();
    resize(sizeCase.size);
    fillAndSave();
    QQuickItem *screen = open(screenCase.screen);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(uidriver::nextFrame(window));

    std::vector<QQuickItem *> texts;
    visibleTexts(window->contentItem(), texts);
    ASSERT_GT(texts.size(), 3u);
    const double tolerance = 1;
    for (QQuickItem *text : texts) {
        SCOPED_TRACE(describe(text));
        const QRectF drawn = drawnText(text);
        EXPECT_GE(drawn.left(), -tolerance) << "runs past the window's left edge";
        EXPECT_LE(drawn.right(), window->width() + tolerance) << "runs past the window's right edge";
        for (QQuickItem *p = text->parentItem(); p; p = p->parentItem()) {
            if (!p->clip())
                continue;
            const QRectF clip = sceneBox(p);
            EXPECT_GE(drawn.left(), clip.left() - tolerance) << "cut by " << describe(p);
            EXPECT_LE(drawn.right(), clip.right() + tolerance) << "cut by " << describe(p);
        }
        if (!text->property("truncated").toBool())
            continue;
        EXPECT_TRUE(kMayElide.count(text->objectName())) << "cut short";
        EXPECT_TRUE(readWhole(text)) << "cut short, and no screen reader is told the whole of it";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EveryScreen, testing::Combine(testing::ValuesIn(kScreens), testing::ValuesIn(kSizes)),
                         [](const auto &i) {
                             return std::string(std::get<0>(i.param).name) + "At" + std::get<1>(i.param).name;
                         });

class EverySize : public LayoutTest, public testing::WithParamInterface<SizeCase> {};

// Every screen's title stands whole in its header, on a phone 390 or 320 wide too: the very title
// it is given, in at most two lines and never under 14 units of type, inside its place.
TEST_P(EverySize, EveryTitleStandsWhole)
{
    resize(GetParam().size);
    QQuickItem *reports = open(Screen::Reports);
    const char *options[] = {"billBtn", "costsBtn", "fullBillBtn", "pricesBtn", nullptr};
    for (const char *const *option = options;; ++option) {
        QQuickItem *screen = *option ? push(homeStack, get(reports, QString::fromLatin1(*option))) : reports;
        // The share sheet that the stage costs raise as they open covers their Back on a small phone.
        if (QObject *sheet = window->findChild<QObject *>(QStringLiteral("shareSheet")); sheet && sheet->property("visible").toBool()) {
            QTest::keyClick(window, Qt::Key_Escape);
            ASSERT_TRUE(uidriver::waitFor([sheet] { return !sheet->property("visible").toBool(); }, "the share sheet to close"));
        }
        ASSERT_TRUE(uidriver::nextFrame(window));
        SCOPED_TRACE(screen->objectName().toStdString());
        QQuickItem *title = get(get(screen, QStringLiteral("headerBar")), QStringLiteral("titleDisplay"));
        ASSERT_TRUE(title->isVisible());
        EXPECT_EQ(title->property("text").toString(), screen->property("title").toString());
        EXPECT_FALSE(title->property("truncated").toBool()) << "cut short";
        EXPECT_LE(title->property("lineCount").toInt(), 2);
        // The size the text is drawn at, after fitting.
        EXPECT_GE(title->property("fontInfo").value<QJSValue>().property(QStringLiteral("pixelSize")).toNumber(), 14 * screenScale() - 0.5);
        EXPECT_LE(title->property("contentWidth").toDouble(), title->width() + 1);
        EXPECT_LE(title->property("contentHeight").toDouble(), title->height() + 1);
        if (!*option)
            break;
        uidriver::click(get(screen, QStringLiteral("backBtn")));
        ASSERT_TRUE(uidriver::settle(homeStack));
    }
}

// A save's name, date and rooms keep clear of its menu button and its arrow, however narrow the
// row: a long name is cut short, the date goes on to another line.
TEST_P(EverySize, HistoryRowsKeepClearOfTheirButtons)
{
    resize(GetParam().size);
    fillAndSave();
    QQuickItem *history = open(Screen::History);
    std::vector<QQuickItem *> rows;
    // A list's rows are its content's children on screen, not its children as objects.
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (item->objectName() == QStringLiteral("estimateListRenderer") && item->property("isSave").toBool())
            rows.push_back(item);
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(history);
    ASSERT_GE(rows.size(), 1u);
    for (QQuickItem *row : rows) {
        SCOPED_TRACE(row->property("name").toString().toStdString());
        for (const char *textName : {"label", "listsmsMessage"}) {
            QQuickItem *text = get(row, QString::fromLatin1(textName));
            const QRectF drawn = drawnText(text);
            for (const char *buttonName : {"rowActions", "decorator"}) {
                QQuickItem *button = get(row, QString::fromLatin1(buttonName));
                ASSERT_TRUE(button->isVisible()) << buttonName;
                EXPECT_LE(drawn.right(), sceneBox(button).left()) << textName << " runs under " << buttonName;
            }
        }
    }
}

// A banner is a heading, not the screen: on a tablet held either way it takes no more than a
// third of the window's height, and on the phone it keeps its drawing's proportions (850 by 342).
TEST_P(EverySize, BannersLeaveRoomForTheScreen)
{
    const SizeCase &size = GetParam();
    resize(size.size);
    fillAndSave();
    for (Screen s : {Screen::Bill, Screen::Costs, Screen::History}) {
        QQuickItem *screen = open(s);
        SCOPED_TRACE(qPrintable(screen->objectName()));
        QQuickItem *banner = get(screen, QStringLiteral("banner"));
        EXPECT_EQ(banner->width(), screen->width()) << "the banner spans the screen";
        EXPECT_LE(banner->height(), window->height() / 3.0);
        if (size.size == QSize(480, 854))
            EXPECT_DOUBLE_EQ(banner->height(), 342 * window->width() / 850.0);
        if (s != Screen::History) {
            uidriver::click(get(top(homeStack), QStringLiteral("backBtn")));
            ASSERT_TRUE(uidriver::settle(homeStack));
            uidriver::click(get(top(homeStack), QStringLiteral("backBtn")));
            ASSERT_TRUE(uidriver::settle(homeStack));
        }
    }
}

// Rooms stand in two columns on a wide window, in reading order (left, right, next line), and in
// one column on a phone; either way Tab goes through them room by room and keeps the focused
// field in view.
TEST_P(EverySize, RoomsTakeTheColumnsTheWidthAllowsInTabOrder)
{
    const SizeCase &size = GetParam();
    resize(size.size);
    const QStringList ids = roomIds();
    for (qsizetype i = 1; i < ids.size(); ++i) {
        const QRectF before = sceneBox(room(ids[i - 1])), box = sceneBox(room(ids[i]));
        SCOPED_TRACE(ids[i].toStdString());
        EXPECT_GE(box.left(), 0);
        EXPECT_LE(box.right(), window->width());
        const bool startsALine = !size.wide || i % 2 == 0;
        if (startsALine) {
            EXPECT_EQ(box.left(), sceneBox(room(ids[0])).left());
            EXPECT_GE(box.top(), before.bottom());
        } else {
            EXPECT_EQ(box.top(), before.top()) << "not beside " << ids[i - 1].toStdString();
            EXPECT_GE(box.left(), before.right()) << "not right of " << ids[i - 1].toStdString();
        }
        if (size.wide)
            EXPECT_EQ(box.width(), before.width()) << "the columns differ in width";
        else
            EXPECT_GE(box.width(), window->width() * 0.9) << "a phone's room takes the window's width";
    }

    QQuickItem *flick = get(home, QStringLiteral("homeFlick"));
    get(room(ids[0]), QStringLiteral("enbl"))->forceActiveFocus(Qt::TabFocusReason);
    QStringList visited{ids[0]};
    for (int step = 0; step < 3 * int(ids.size()) - 1; ++step) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem *f = window->activeFocusItem();
        ASSERT_NE(f, nullptr);
        QString owner;
        for (QQuickItem *p = f; p && owner.isEmpty(); p = p->parentItem())
            if (ids.contains(p->objectName()))
                owner = p->objectName();
        ASSERT_FALSE(owner.isEmpty()) << "Tab left the rooms at step " << step << " for " << describe(f);
        if (owner != visited.back())
            visited << owner;
        ASSERT_TRUE(uidriver::nextFrame(window));
        const QRectF box = f->mapRectToItem(flick, QRectF(0, 0, f->width(), f->height()));
        EXPECT_GE(box.top(), 0) << owner.toStdString() << " at step " << step;
        EXPECT_LE(box.bottom(), flick->height()) << owner.toStdString() << " at step " << step;
    }
    EXPECT_EQ(visited.join(u' ').toStdString(), ids.join(u' ').toStdString()) << "Tab did not go room by room";
}

INSTANTIATE_TEST_SUITE_P(Sizes, EverySize, testing::ValuesIn(kSizes), [](const auto &i) { return std::string(i.param.name); });

}  // namespace
