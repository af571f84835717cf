// The app as a screen reader reads it: the accessibility tree of the real window, walked through
// QAccessible on every screen, as an assistive technology walks it.
#include "appwindowtest.h"
#include "reports/cellexplanation.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <ostream>

// Texts in failures as text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using uidriver::get;

namespace {

// What a screen reader is told of one node.
std::string describe(QAccessibleInterface *node)
{
    QObject *o = node->object();
    return std::string(o ? o->metaObject()->className() : "?") + " '" + o->objectName().toStdString() + "' role "
           + std::to_string(int(node->role())) + " name '" + node->text(QAccessible::Name).toStdString() + "'";
}

// Every node below root, root included; hidden ones only when asked for.
void walk(QAccessibleInterface *node, const std::function<void(QAccessibleInterface *)> &visit, bool hiddenToo = false)
{
    if (!node || (!hiddenToo && node->state().invisible))
        return;
    visit(node);
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), visit, hiddenToo);
}

std::vector<QAccessibleInterface *> nodes(QObject *root, bool hiddenToo = false)
{
    std::vector<QAccessibleInterface *> all;
    walk(QAccessible::queryAccessibleInterface(root), [&all](QAccessibleInterface *n) { all.push_back(n); }, hiddenToo);
    return all;
}

QAccessibleInterface *node(QObject *object) { return QAccessible::queryAccessibleInterface(object); }

// Every time Qt tells assistive technology that an item's name changed. Qt sends the event only
// while a screen reader listens, which none does on the offscreen platform; the Accessible
// attached object emits nameChanged where it sends it, so its count is the count of events.
std::unique_ptr<QSignalSpy> nameChanges(QQuickItem *item)
{
    for (QObject *child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return std::make_unique<QSignalSpy>(child, SIGNAL(nameChanged()));
    ADD_FAILURE() << "no Accessible properties on " << item->objectName().toStdString();
    return nullptr;
}

// Keys that reach the focused input all within one turn of the event loop, as a fast typist's
// do between two timer ticks: no timer can fire between them, however slow the machine.
void typeAtOnce(QQuickWindow *window, const QString &keys)
{
    for (const QChar c : keys) {
        const int key = c == u'\b' ? int(Qt::Key_Backspace) : int(c.toLatin1());
        const QString text = c == u'\b' ? QString() : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
    }
}

bool hasAction(QAccessibleInterface *n, const QString &action)
{
    return n->actionInterface() && n->actionInterface()->actionNames().contains(action);
}

class AccessibilityTest : public AppWindowTest {
protected:
    void SetUp() override
    {
        QAccessible::setActive(true);
        AppWindowTest::SetUp();
    }

    QQuickItem *open(QQuickItem *stack, QQuickItem *button)
    {
        uidriver::click(button);
        EXPECT_TRUE(uidriver::settle(stack));
        return top(stack);
    }
    QQuickItem *room() const { return get(home, QStringLiteral("DE20T")); }
    void tickRoom(const QString &length, const QString &width)
    {
        uidriver::click(get(room(), QStringLiteral("enbl")));
        uidriver::type(get(room(), QStringLiteral("len")), length);
        uidriver::type(get(room(), QStringLiteral("wid")), width);
    }
    void saveAs(const QString &name)
    {
        uidriver::click(get(home, QStringLiteral("txt1")));
        uidriver::type(get(home, QStringLiteral("fnamex")), name);
        uidriver::click(get(home, QStringLiteral("txt2")));
        ASSERT_TRUE(get(home, QStringLiteral("txt1"))->isVisible());
    }
    // Made at the first share: null until then.
    QObject *shareSheet() const { return window->findChild<QObject *>(QStringLiteral("shareSheet")); }

    // Whatever a person can act on has a name and a role of its own; no scroll bar, shown or
    // not, goes unnamed.
    void expectReadable(const char *screen, bool scrolls = true)
    {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(uidriver::nextFrame(window));
        for (QAccessibleInterface *n : nodes(window)) {
            const QAccessible::State state = n->state();
            const bool acts = hasAction(n, QAccessibleActionInterface::pressAction())
                              || hasAction(n, QAccessibleActionInterface::toggleAction())
                              || hasAction(n, QAccessibleActionInterface::increaseAction());
            if (state.focusable || acts) {
                EXPECT_FALSE(n->text(QAccessible::Name).trimmed().isEmpty()) << "no name: " << describe(n);
                EXPECT_NE(n->role(), QAccessible::NoRole) << describe(n);
                EXPECT_NE(n->role(), QAccessible::Client) << describe(n);
            }
        }
        // The tab strip and the screen's scroll bar are in the tree at all, not flattened away.
        int strips = 0, bars = 0;
        for (QAccessibleInterface *n : nodes(window, true)) {
            if (n->role() == QAccessible::ScrollBar || n->role() == QAccessible::PageTabList)
                EXPECT_FALSE(n->text(QAccessible::Name).isEmpty()) << "no name: " << describe(n);
            strips += n->role() == QAccessible::PageTabList;
            bars += n->role() == QAccessible::ScrollBar;
        }
        EXPECT_GE(strips, 1);
        if (scrolls)
            EXPECT_GE(bars, 1);
    }
};

TEST_F(AccessibilityTest, EveryControlOnEveryScreenHasANameAndARole)
{
    tickRoom(QStringLiteral("4,5"), QStringLiteral("3"));
    saveAs(QStringLiteral("walk"));
    uidriver::click(get(home, QStringLiteral("txt1")));
    expectReadable("home, naming a save, a size that is no number");
    QQuickItem *select = open(homeStack, get(home, QStringLiteral("menuBackBtn")));
    expectReadable("select", false);
    QQuickItem *bill = open(homeStack, get(select, QStringLiteral("billBtn")));
    uidriver::click(get(bill, QStringLiteral("panelToggle")));
    expectReadable("bill with the enquiry panel");
    uidriver::click(get(bill, QStringLiteral("backBtn")));
    ASSERT_TRUE(uidriver::settle(homeStack));
    QQuickItem *costs = open(homeStack, get(select, QStringLiteral("costsBtn")));
    // The size that is no number is asked about before the stage totals are shared.
    QQuickItem *goOn = get(costs, QStringLiteral("sizeGoOn"));
    ASSERT_TRUE(uidriver::waitFor([goOn] { return goOn->isVisible(); }, "the question about the size"));
    expectReadable("costs asking about the size");
    uidriver::click(goOn);
    ASSERT_TRUE(uidriver::waitFor([this] { return shareSheet() && shareSheet()->property("visible").toBool(); }, "the share sheet"));
    expectReadable("costs under the share sheet");
    QTest::keyClick(window, Qt::Key_Escape);
    uidriver::click(get(window, QStringLiteral("historyTab")));
    expectReadable("history");
    uidriver::click(get(window, QStringLiteral("contactTab")));
    expectReadable("contact");
}

// The tab strip is a named list of page tabs: the one on show is selected (not "checked"), and
// a screen reader's press changes tab.
TEST_F(AccessibilityTest, TabsAreSelectablePageTabsWithAPressAction)
{
    QQuickItem *tabs = get(window, QStringLiteral("tabs"));
    EXPECT_EQ(node(tabs)->role(), QAccessible::PageTabList);
    const char *names[] = {"homeTab", "historyTab", "contactTab"};
    for (int shown : {0, 2}) {
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface *tab = node(get(tabs, QString::fromLatin1(names[i])));
            SCOPED_TRACE(describe(tab));
            EXPECT_EQ(tab->role(), QAccessible::PageTab);
            EXPECT_EQ(bool(tab->state().selected), i == shown);
            EXPECT_FALSE(tab->state().checked);
            EXPECT_FALSE(tab->state().checkable);
            ASSERT_TRUE(hasAction(tab, QAccessibleActionInterface::pressAction()));
        }
        node(get(tabs, QStringLiteral("contactTab")))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(tabs->property("currentIndex").toInt(), 2);
    }
}

// A saved estimate in either list is a list item that takes the focus and opens on a press.
TEST_F(AccessibilityTest, SavedEstimatesArePressableListItems)
{
    tickRoom(QStringLiteral("4"), QStringLiteral("3"));
    saveAs(QStringLiteral("pressed"));
    uidriver::click(get(window, QStringLiteral("historyTab")));
    QQuickItem *historyStack = get(window, QStringLiteral("historyStack"));
    ASSERT_TRUE(uidriver::nextFrame(window));
    QAccessibleInterface *row = node(get(top(historyStack), QStringLiteral("estimateListRenderer")));
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_TRUE(row->state().focusable);
    EXPECT_TRUE(row->text(QAccessible::Name).startsWith(QStringLiteral("pressed"))) << describe(row);
    ASSERT_TRUE(hasAction(row, QAccessibleActionInterface::pressAction()));
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(uidriver::settle(historyStack));
    EXPECT_EQ(depth(historyStack), 2);
    EXPECT_EQ(top(historyStack)->objectName(), QStringLiteral("HomeView"));
}

// Long texts are read line by line through the text interface: the bill, and the share sheet's
// preview, in a sheet that is one dialog named by its title.
TEST_F(AccessibilityTest, ReportTextsAreReadLineByLine)
{
    tickRoom(QStringLiteral("4"), QStringLiteral("3"));
    QQuickItem *select = open(homeStack, get(home, QStringLiteral("menuBackBtn")));
    QQuickItem *bill = open(homeStack, get(select, QStringLiteral("billBtn")));
    const QString billText = bill->property("textx").toString();
    uidriver::click(get(bill, QStringLiteral("shareBtn")));
    ASSERT_TRUE(uidriver::waitFor([this] { return shareSheet() && shareSheet()->property("visible").toBool(); }, "the share sheet"));
    ASSERT_TRUE(uidriver::nextFrame(window));

    const struct {
        QQuickItem *item;
        QString text;
    } texts[] = {{get(bill, QStringLiteral("shareTxt")), billText},
                 {get(shareSheet()->property("contentItem").value<QQuickItem *>(), QStringLiteral("sharePreview")), billText}};
    for (const auto &t : texts) {
        QAccessibleInterface *n = node(t.item);
        SCOPED_TRACE(describe(n));
        QAccessibleTextInterface *text = n->textInterface();
        ASSERT_NE(text, nullptr);
        // A text document parts its paragraphs with U+2029 where the text has line ends.
        EXPECT_EQ(text->text(0, text->characterCount()).replace(QChar(0x2029), u'\n'), t.text);
        int start = -1, end = -1;
        EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end).trimmed(), t.text.section(u'\n', 0, 0));
        const int second = int(t.text.indexOf(u'\n')) + 1;
        EXPECT_EQ(text->textAtOffset(second, QAccessible::LineBoundary, &start, &end).trimmed(),
                  t.text.section(u'\n', 1, 1).trimmed());
    }

    std::vector<QAccessibleInterface *> dialogs;
    for (QAccessibleInterface *n : nodes(window))
        if (n->role() == QAccessible::Dialog)
            dialogs.push_back(n);
    ASSERT_EQ(dialogs.size(), 1u) << "the share sheet is one dialog";
    EXPECT_EQ(dialogs[0]->text(QAccessible::Name), shareSheet()->property("title").toString());
}

// A figure of the stage costs is read once, caption and amount together; a chart bar likewise.
TEST_F(AccessibilityTest, StageFiguresAreReadOnce)
{
    tickRoom(QStringLiteral("4"), QStringLiteral("3"));
    QQuickItem *select = open(homeStack, get(home, QStringLiteral("menuBackBtn")));
    QQuickItem *costs = open(homeStack, get(select, QStringLiteral("costsBtn")));
    QStringList read;
    for (QAccessibleInterface *n : nodes(costs))
        if (n->role() == QAccessible::StaticText)
            read << n->text(QAccessible::Name);
    ASSERT_TRUE(read.contains(QStringLiteral("Stage Subtotal: ") + get(costs, QStringLiteral("E213"))->property("text").toString()));
    for (qsizetype i = 0; i + 1 < read.size(); ++i)
        EXPECT_FALSE(read[i + 1].startsWith(read[i])) << "read twice: '" << read[i].toStdString() << "' then '"
                                                      << read[i + 1].toStdString() << "'";
}

// An explanation reads its figure once, name and value together, and each term once: a term
// that opens its own explanation can be pressed, one the user typed or chose is plain text.
TEST_F(AccessibilityTest, ExplanationFiguresAreReadOnceWithTheirValue)
{
    tickRoom(QStringLiteral("4"), QStringLiteral("3"));
    QQuickItem *select = open(homeStack, get(home, QStringLiteral("menuBackBtn")));
    QQuickItem *costs = open(homeStack, get(select, QStringLiteral("costsBtn")));
    QTest::keyClick(window, Qt::Key_Escape);  // the share sheet that the screen raises
    ASSERT_TRUE(uidriver::waitFor([this] { return !shareSheet()->property("visible").toBool(); }, "the share sheet to close"));
    QQuickItem *screen = open(homeStack, get(costs, QStringLiteral("E213")));
    bool sawPlainTerm = false;
    for (const char *next : {"term_E39", ""}) {
        ASSERT_EQ(screen->objectName(), QStringLiteral("ExplainView"));
        SCOPED_TRACE(screen->property("cell").toString().toStdString());
        ASSERT_TRUE(uidriver::nextFrame(window));
        const auto *explanation = screen->property("explanation").value<CellExplanation *>();
        ASSERT_NE(explanation, nullptr);
        const std::vector<QAccessibleInterface *> read = nodes(screen);
        const auto readAs = [&read](const QString &name) {
            std::vector<QAccessibleInterface *> found;
            for (QAccessibleInterface *n : read)
                if (n->text(QAccessible::Name).startsWith(name))
                    found.push_back(n);
            return found;
        };
        const auto figure = readAs(explanation->name);
        ASSERT_EQ(figure.size(), 1u) << "the figure's name is read once";
        EXPECT_EQ(figure[0]->role(), QAccessible::StaticText) << describe(figure[0]);
        EXPECT_TRUE(figure[0]->text(QAccessible::Name).endsWith(explanation->valueText)) << describe(figure[0]);
        const std::vector<ExplainedTerm> &terms = explanation->termRows();
        ASSERT_FALSE(terms.empty());
        for (const ExplainedTerm &term : terms) {
            const QString name = term.name + QLatin1Char(' ') + term.valueText;
            std::vector<QAccessibleInterface *> same;
            for (QAccessibleInterface *n : read)
                if (n->text(QAccessible::Name) == name)
                    same.push_back(n);
            ASSERT_EQ(same.size(), 1u) << "read once: " << name.toStdString();
            const bool opens = term.derived;
            sawPlainTerm |= !opens;
            EXPECT_EQ(hasAction(same[0], QAccessibleActionInterface::pressAction()), opens) << describe(same[0]);
            if (!opens)
                EXPECT_EQ(same[0]->role(), QAccessible::StaticText) << describe(same[0]);
        }
        if (*next)
            screen = open(homeStack, get(screen, QString::fromLatin1(next)));
    }
    EXPECT_TRUE(sawPlainTerm) << "no term the user chose was read";
}

// A size that is no number marks its field invalid for as long as it stays so, and the field is
// still read and edited through the text interface as any text field is.
TEST_F(AccessibilityTest, AFieldWhoseSizeIsNoNumberIsInvalid)
{
    uidriver::click(get(room(), QStringLiteral("enbl")));
    QQuickItem *length = get(room(), QStringLiteral("len"));
    const struct {
        const char *what;
        QString typed;
        bool invalid;
    } cases[] = {
        {"a number", QStringLiteral("4.5"), false},
        {"a comma for the point", QStringLiteral("4,5"), true},
        {"mended", QStringLiteral("4"), false},
        {"a lone point", QStringLiteral("."), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        uidriver::backspace(length, int(length->property("text").toString().size()));
        uidriver::type(length, c.typed);
        QAccessibleInterface *field = node(length);
        const QString error = get(room(), QStringLiteral("lenError"))->property("text").toString();
        EXPECT_EQ(bool(field->state().invalid), c.invalid) << error.toStdString();
        EXPECT_EQ(field->text(QAccessible::Description), error);
        EXPECT_EQ(error.isEmpty(), !c.invalid);
        EXPECT_EQ(field->role(), QAccessible::EditableText);
        EXPECT_TRUE(field->state().focusable);
        EXPECT_TRUE(field->state().focused);
        EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("MAIN BEDROOM length in metres"));
        EXPECT_EQ(field->text(QAccessible::Value), c.typed);
        ASSERT_NE(field->textInterface(), nullptr);
        EXPECT_EQ(field->textInterface()->characterCount(), c.typed.size());
        EXPECT_EQ(field->textInterface()->cursorPosition(), c.typed.size());
        EXPECT_EQ(field->parent()->object(), room());
        EXPECT_TRUE(hasAction(field, QAccessibleActionInterface::setFocusAction()));
    }
    // The width beside it, a number, is not marked.
    EXPECT_FALSE(node(get(room(), QStringLiteral("wid")))->state().invalid);
}

// A size that is no number is told with its field: the error is the field's description, and
// the field keeps its name; the save button keeps its name after its label changes.
TEST_F(AccessibilityTest, ErrorsAreTiedToTheirFieldAndNamesStay)
{
    tickRoom(QStringLiteral("4,5"), QStringLiteral("3"));
    QAccessibleInterface *length = node(get(room(), QStringLiteral("len")));
    const QString error = get(room(), QStringLiteral("lenError"))->property("text").toString();
    ASSERT_FALSE(error.isEmpty());
    EXPECT_EQ(length->text(QAccessible::Description), error);
    EXPECT_EQ(length->text(QAccessible::Name), QStringLiteral("MAIN BEDROOM length in metres"));
    EXPECT_TRUE(node(get(room(), QStringLiteral("wid")))->text(QAccessible::Description).isEmpty());
    // The message itself is not read a second time on its own.
    for (QAccessibleInterface *n : nodes(room()))
        EXPECT_NE(n->text(QAccessible::Name), error) << describe(n);

    QAccessibleInterface *save = node(get(home, QStringLiteral("txt1")));
    const QString before = save->text(QAccessible::Name);
    saveAs(QStringLiteral("named"));
    EXPECT_EQ(save->text(QAccessible::Name), before);
}

// The grand total is a polite status: its name changes once the typing has paused, not on each
// keystroke, and a pause that leaves the total as it was told says nothing.
TEST_F(AccessibilityTest, TheTotalIsToldOncePerPause)
{
    QQuickItem *total = get(home, QStringLiteral("valx"));
    QAccessibleInterface *status = node(total);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    tickRoom(QStringLiteral("4"), QStringLiteral("3"));
    ASSERT_TRUE(uidriver::waitFor([total] { return !total->property("settling").toBool(); }, "the first pause"));
    const QString first = status->text(QAccessible::Name);
    ASSERT_EQ(first, QStringLiteral("Grand total ") + total->property("text").toString());

    const struct {
        const char *what;
        QString keys;  // typed at the end of the width; \b is Backspace
        bool told;     // whether the pause tells a new total
    } cases[] = {
        {"several digits", QStringLiteral("25"), true},
        {"a digit typed and taken back", QStringLiteral("7\b"), false},
        {"digits taken back to an earlier total", QStringLiteral("\b\b"), true},
    };
    QQuickItem *width = get(room(), QStringLiteral("wid"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = status->text(QAccessible::Name);
        const auto changes = nameChanges(total);
        ASSERT_NE(changes, nullptr);
        typeAtOnce(window, c.keys);
        EXPECT_EQ(changes->count(), 0) << "told before the pause";
        ASSERT_TRUE(uidriver::waitFor([total] { return !total->property("settling").toBool(); }, "the pause"));
        const QString now = QStringLiteral("Grand total ") + total->property("text").toString();
        EXPECT_EQ(status->text(QAccessible::Name), now);
        EXPECT_EQ(changes->count(), c.told ? 1 : 0);
        EXPECT_EQ(now != before, c.told) << width->property("text").toString().toStdString();
    }
}

}  // namespace

// What a screen reader does through its actions is what a tap or typing does: the reports button
// opens the reports menu, once; the save button opens the name field; a check box says it is
// checkable and its press ticks the room for the form; a size field is editable text, and an edit
// made through that interface reaches the form as typing does.
TEST_F(AccessibilityTest, ScreenReaderActionsDoWhatATapDoes)
{
    QAccessibleInterface *tick = node(get(room(), QStringLiteral("enbl")));
    EXPECT_TRUE(tick->state().checkable);
    EXPECT_FALSE(tick->state().checked);
    tick->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(tick->state().checked);
    EXPECT_TRUE(get(room(), QStringLiteral("enbl"))->property("checked").toBool());

    QAccessibleInterface *length = node(get(room(), QStringLiteral("len")));
    ASSERT_NE(length->editableTextInterface(), nullptr);
    EXPECT_TRUE(length->state().editable);
    length->editableTextInterface()->replaceText(0, length->textInterface()->characterCount(), QStringLiteral("4"));
    QAccessibleInterface *width = node(get(room(), QStringLiteral("wid")));
    width->editableTextInterface()->insertText(0, QStringLiteral("3"));
    EXPECT_EQ(get(room(), QStringLiteral("wid"))->property("text").toString(), QStringLiteral("3"));
    const QString total = get(home, QStringLiteral("valx"))->property("text").toString();
    EXPECT_TRUE(total.contains(QLatin1Char('$'))) << total.toStdString();

    QAccessibleInterface *save = node(get(home, QStringLiteral("txt1")));
    save->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(get(home, QStringLiteral("fnamex"))->isVisible());

    const int before = depth(homeStack);
    node(get(home, QStringLiteral("menuBackBtn")))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(uidriver::settle(homeStack));
    EXPECT_EQ(depth(homeStack), before + 1);
    EXPECT_EQ(top(homeStack)->objectName(), QStringLiteral("Select"));
}
