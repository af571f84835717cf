// Work that outlives the app being killed, in the real window: the estimator's rows are kept as
// they are typed, a restart starts empty and asks, and only the answer puts them back.
#include "appwindowtest.h"

#include "storage/historyfolder.h"
#include "home/homeform.h"
#include "storage/keptworkfile.h"
#include "home/workkeeper.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using uidriver::get;

namespace {

// What one row shows: its box and both inputs, read off the controls themselves.
struct RowOnScreen {
    bool ticked;
    QString length, width;
    bool operator==(const RowOnScreen &) const = default;
};
void PrintTo(const RowOnScreen &r, std::ostream *os)
{
    *os << (r.ticked ? "[x] " : "[ ] ") << r.length.toStdString() << " x " << r.width.toStdString();
}

class KeptWorkTest : public AppWindowTest {
protected:
    void SetUp() override
    {
        removeKeptFiles();
        AppWindowTest::SetUp();
    }
    void TearDown() override
    {
        engine.reset();
        removeKeptFiles();
    }

    static QString dataFolder() { return korvane::HistoryFolder::defaultStorageRoot(); }
    static QString keptPath() { return korvane::KeptWorkFile(dataFolder()).path(); }
    static QStringList setAside()
    {
        return QDir(dataFolder()).entryList({QStringLiteral("kept-work-unreadable-*")}, QDir::Files);
    }
    static void removeKeptFiles()
    {
        QFile::remove(keptPath());
        for (const QString &f : setAside())
            QFile::remove(QDir(dataFolder()).filePath(f));
    }

    // The program ending and starting again: the window and its screens go first, then Main.
    void restart()
    {
        engine.reset();
        ownMain.reset();
        ownMain = std::make_unique<Main>();
        engine = std::make_unique<AppEngine>();
        AppWindowTest::SetUp();
    }

    QQuickItem *row(int r, QQuickItem *screen = nullptr) const
    {
        return get(screen ? screen : home, QStringLiteral("DE%1T").arg(r));
    }
    void fill(int r, const QString &length, const QString &width, bool tick = true, QQuickItem *screen = nullptr)
    {
        if (tick)
            uidriver::click(get(row(r, screen), QStringLiteral("enbl")));
        uidriver::type(get(row(r, screen), QStringLiteral("len")), length);
        uidriver::type(get(row(r, screen), QStringLiteral("wid")), width);
    }
    std::vector<RowOnScreen> rowsOnScreen() const
    {
        std::vector<RowOnScreen> rows;
        for (int r = 18; r <= 35; ++r)
            rows.push_back({get(row(r), QStringLiteral("enbl"))->property("checked").toBool(),
                            get(row(r), QStringLiteral("len"))->property("text").toString(),
                            get(row(r), QStringLiteral("wid"))->property("text").toString()});
        return rows;
    }
    static bool isBlank(const std::vector<RowOnScreen> &rows)
    {
        return std::all_of(rows.begin(), rows.end(), [](const RowOnScreen &r) { return r == RowOnScreen{false, {}, {}}; });
    }
    HomeForm *form() const { return home->property("form").value<HomeForm *>(); }
    WorkKeeper *keeper() const { return home->property("keeper").value<WorkKeeper *>(); }
    // Waits until the kept file holds the estimator's rows as they now stand.
    bool keptMatchesTheRows() const
    {
        const korvane::RoomRows &now = form()->form().rows();
        return uidriver::waitFor(
            [&now] {
                const korvane::KeptWorkFileRead read = korvane::KeptWorkFile(dataFolder()).read();
                if (!read.work)
                    return false;
                for (std::size_t k = 0; k < now.size(); ++k)
                    if (read.work->rows[k].ticked != now[k].ticked || read.work->rows[k].lengthText != now[k].lengthText
                        || read.work->rows[k].widthText != now[k].widthText)
                        return false;
                return true;
            },
            "the kept file to hold the rows on screen");
    }
    bool prompting() const { return get(home, QStringLiteral("reopenPrompt"))->isVisible(); }
    // The cells a room row writes and the total, as text for a whole comparison.
    QStringList figures() const
    {
        QStringList out;
        for (int r = 18; r <= 35; ++r)
            for (const char *col : {"C", "D", "E"})
                out << QStringLiteral("%1%2=%3").arg(QLatin1String(col)).arg(r).arg(main->cell(QStringLiteral("%1%2").arg(QLatin1String(col)).arg(r)).toString());
        out << main->valx() << main->totalText();
        return out;
    }
    // A home screen on the saved-estimates tab, as that tab opens them.
    QQuickItem *historyHomeScreen()
    {
        QQuickItem *historyStack = get(window, QStringLiteral("historyStack"));
        uidriver::click(get(window, QStringLiteral("historyTab")));
        QQmlExpression push(qmlContext(historyStack), historyStack,
                            QStringLiteral("push(Qt.resolvedUrl(\"qrc:/Korvane/App/qml/views/HomeView.qml\"))"));
        push.evaluate();
        EXPECT_FALSE(push.hasError()) << qPrintable(push.error().toString());
        EXPECT_TRUE(uidriver::settle(historyStack));
        return top(historyStack);
    }
};

TEST_F(KeptWorkTest, AfterARestartTheRowsComeBackOnlyWhenAskedForWithOneRecalculation)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3.5"));
    // Typed forms that are no plain number come back as typed.
    fill(22, QStringLiteral("04.50"), QStringLiteral("2."));
    fill(25, QStringLiteral("7"), QString(), false);
    ASSERT_TRUE(keptMatchesTheRows());
    const std::vector<RowOnScreen> before = rowsOnScreen();
    const QStringList figuresBefore = figures();
    const QByteArray fileBefore = [] { QFile f(keptPath()); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();
    ASSERT_FALSE(isBlank(before));

    restart();
    // The app starts empty, as it always has, and asks.
    EXPECT_TRUE(isBlank(rowsOnScreen()));
    EXPECT_FALSE(main->hasValx());
    EXPECT_EQ(main->cell(QStringLiteral("C20")).toDouble(), 0);
    ASSERT_TRUE(prompting());
    EXPECT_EQ(get(home, QStringLiteral("reopenQuestion"))->property("text").toString(),
              QStringLiteral("Reopen the estimate you were working on?"));

    QSignalSpy recalculated(main, &Main::recalculated);
    uidriver::click(get(home, QStringLiteral("reopenBtn")));
    EXPECT_EQ(recalculated.count(), 1);
    EXPECT_FALSE(prompting());
    EXPECT_EQ(rowsOnScreen(), before);
    EXPECT_EQ(figures(), figuresBefore);
    EXPECT_EQ(main->cell(QStringLiteral("D18")).toDouble(), 0);
    EXPECT_EQ(main->cell(QStringLiteral("D20")).toDouble(), 4);
    EXPECT_EQ(main->cell(QStringLiteral("E22")).toDouble(), 2);
    EXPECT_EQ(get(home, QStringLiteral("valx"))->property("text").toString(), main->totalText());
    // The keyboard goes on to the first room rather than staying on a button now gone.
    EXPECT_TRUE(get(row(18), QStringLiteral("enbl"))->hasActiveFocus());
    // Reopened work is the same work: the file is not written anew.
    keeper()->flush();
    QFile after(keptPath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), fileBefore);
}

TEST_F(KeptWorkTest, DiscardRemovesTheKeptWorkAndLeavesTheRowsEmpty)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3"));
    ASSERT_TRUE(keptMatchesTheRows());
    restart();
    ASSERT_TRUE(prompting());
    QSignalSpy recalculated(main, &Main::recalculated);
    uidriver::click(get(home, QStringLiteral("discardBtn")));
    EXPECT_FALSE(prompting());
    EXPECT_TRUE(uidriver::waitFor([] { return !QFile::exists(keptPath()); }, "the kept file to go"));
    EXPECT_TRUE(isBlank(rowsOnScreen()));
    EXPECT_EQ(recalculated.count(), 0);
    EXPECT_TRUE(get(row(18), QStringLiteral("enbl"))->hasActiveFocus());
    restart();
    EXPECT_FALSE(prompting());
}

TEST_F(KeptWorkTest, ClearingTheRowsLeavesNothingToReopen)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3"));
    ASSERT_TRUE(keptMatchesTheRows());
    uidriver::click(get(home, QStringLiteral("clearBtn")));
    EXPECT_TRUE(uidriver::waitFor([] { return !QFile::exists(keptPath()); }, "the kept file to go"));
    restart();
    EXPECT_FALSE(prompting());
}

TEST_F(KeptWorkTest, AnEditBeforeTheAnswerEndsTheQuestionAndIsKeptInstead)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3"));
    ASSERT_TRUE(keptMatchesTheRows());
    restart();
    ASSERT_TRUE(prompting());
    fill(19, QStringLiteral("2"), QStringLiteral("2"));
    EXPECT_FALSE(prompting());
    // Closed straight after the last keystroke: what was pending is written as the screen goes.
    restart();
    ASSERT_TRUE(prompting());
    uidriver::click(get(home, QStringLiteral("reopenBtn")));
    const std::vector<RowOnScreen> rows = rowsOnScreen();
    EXPECT_EQ(rows[1], (RowOnScreen{true, QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_EQ(rows[2], (RowOnScreen{false, QString(), QString()}));
}

TEST_F(KeptWorkTest, ScreensOpenedFromHistoryKeepNoWork)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3"));
    ASSERT_TRUE(keptMatchesTheRows());
    QQuickItem *other = historyHomeScreen();
    ASSERT_NE(other, home);
    EXPECT_FALSE(get(other, QStringLiteral("reopenPrompt"))->isVisible());
    fill(21, QStringLiteral("6"), QStringLiteral("5"), true, other);
    uidriver::click(get(other, QStringLiteral("clearBtn")));
    restart();
    ASSERT_TRUE(prompting());
    uidriver::click(get(home, QStringLiteral("reopenBtn")));
    const std::vector<RowOnScreen> rows = rowsOnScreen();
    EXPECT_EQ(rows[2], (RowOnScreen{true, QStringLiteral("4"), QStringLiteral("3")}));
    EXPECT_EQ(rows[3], (RowOnScreen{false, QString(), QString()}));
}

TEST_F(KeptWorkTest, AnUnreadableKeptFileIsSetAsideAndSaidOnce)
{
    engine.reset();
    {
        QFile f(keptPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"keptWork\": 1, \"rows\": \"4-3-tr");
    }
    restart();
    EXPECT_FALSE(prompting());
    QQuickItem *notice = get(home, QStringLiteral("keptNotice"));
    EXPECT_TRUE(notice->isVisible());
    const QStringList aside = setAside();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(notice->property("text").toString(),
              QStringLiteral("The estimate you were working on could not be read (it is not kept work (not valid JSON)); it was kept as %1.")
                  .arg(aside.first()));
    QFile kept(QDir(dataFolder()).filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{\"keptWork\": 1, \"rows\": \"4-3-tr"));
    EXPECT_TRUE(isBlank(rowsOnScreen()));
    restart();
    EXPECT_FALSE(get(home, QStringLiteral("keptNotice"))->isVisible());
    EXPECT_FALSE(prompting());
}

TEST_F(KeptWorkTest, AKillInTheMiddleOfAWriteLeavesTheWorkBefore)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3"));
    ASSERT_TRUE(keptMatchesTheRows());
    korvane::KeptWork other;
    other.rows[9] = {12.5, 11.25, true, "12.5", "11.25"};
    const std::string text = korvane::keptWorkText(other);
    const korvane::KeptWorkFile file(dataFolder());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kernel ends the writer a few bytes into the new text, as a kill would.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        file.write(text);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not cut short: " << status;
    restart();
    ASSERT_TRUE(prompting());
    uidriver::click(get(home, QStringLiteral("reopenBtn")));
    const std::vector<RowOnScreen> rows = rowsOnScreen();
    EXPECT_EQ(rows[2], (RowOnScreen{true, QStringLiteral("4"), QStringLiteral("3")}));
    EXPECT_EQ(rows[9], (RowOnScreen{false, QString(), QString()}));
}

TEST_F(KeptWorkTest, ASavedEstimateComesBackUnderItsNameWithItsUnsavedMark)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3"));
    uidriver::click(get(home, QStringLiteral("txt1")));
    uidriver::type(get(home, QStringLiteral("fnamex")), QStringLiteral("cottage"));
    uidriver::click(get(home, QStringLiteral("txt2")));
    ASSERT_EQ(home->property("form").value<HomeForm *>()->estimateName(), QStringLiteral("cottage"));
    fill(21, QStringLiteral("5"), QStringLiteral("2"));
    const QString title = get(home, QStringLiteral("estimateTitle"))->property("text").toString();
    ASSERT_EQ(title, QStringLiteral("cottage \u25CF"));
    restart();
    EXPECT_EQ(get(home, QStringLiteral("reopenQuestion"))->property("text").toString(),
              QStringLiteral("Reopen the estimate you were working on (cottage)?"));
    EXPECT_EQ(get(home, QStringLiteral("estimateTitle"))->property("text").toString(), home->property("title").toString());
    uidriver::click(get(home, QStringLiteral("reopenBtn")));
    EXPECT_EQ(get(home, QStringLiteral("estimateTitle"))->property("text").toString(), title);
    EXPECT_EQ(home->property("form").value<HomeForm *>()->billName(), QStringLiteral("cottage"));
    EXPECT_EQ(get(home, QStringLiteral("fnamex"))->property("text").toString(), QStringLiteral("cottage"));
}

TEST_F(KeptWorkTest, TheQuestionIsAnnouncedAndAnsweredWithKeysAlone)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3"));
    ASSERT_TRUE(keptMatchesTheRows());
    restart();
    ASSERT_TRUE(prompting());
    // A screen reader's bridge turns accessibility on before it asks anything.
    QAccessible::setActive(true);
    QAccessibleInterface *question = QAccessible::queryAccessibleInterface(get(home, QStringLiteral("reopenPrompt")));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->role(), QAccessible::AlertMessage);
    EXPECT_EQ(question->text(QAccessible::Name), QStringLiteral("Reopen the estimate you were working on?"));
    const struct { const char *button, *name; } buttons[] = {
        {"reopenBtn", "Reopen the estimate you were working on"},
        {"discardBtn", "Discard the estimate you were working on"},
    };
    for (const auto &b : buttons) {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(get(home, QString::fromLatin1(b.button)));
        ASSERT_NE(button, nullptr) << b.button;
        EXPECT_EQ(button->role(), QAccessible::Button) << b.button;
        EXPECT_EQ(button->text(QAccessible::Name), QString::fromLatin1(b.name)) << b.button;
    }

    // Tab reaches both answers, the first before the rooms.
    QQuickItem *reopen = get(home, QStringLiteral("reopenBtn"));
    for (int i = 0; i < 120 && window->activeFocusItem() != reopen; ++i)
        QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_EQ(window->activeFocusItem(), reopen);
    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_EQ(window->activeFocusItem(), get(home, QStringLiteral("discardBtn")));
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(window->activeFocusItem(), get(row(18), QStringLiteral("enbl")));
    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(window->activeFocusItem(), reopen);
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_FALSE(prompting());
    EXPECT_EQ(rowsOnScreen()[2], (RowOnScreen{true, QStringLiteral("4"), QStringLiteral("3")}));
    EXPECT_TRUE(get(row(18), QStringLiteral("enbl"))->hasActiveFocus());
}

TEST_F(KeptWorkTest, AClearBeforeTheAnswerLeavesTheEarlierWorkToReopen)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3"));
    ASSERT_TRUE(keptMatchesTheRows());
    restart();
    ASSERT_TRUE(prompting());
    // The form is empty already: the clear leaves nothing that could be kept in the work's place.
    uidriver::click(get(home, QStringLiteral("clearBtn")));
    EXPECT_TRUE(prompting());
    restart();
    ASSERT_TRUE(prompting());
    uidriver::click(get(home, QStringLiteral("reopenBtn")));
    EXPECT_EQ(rowsOnScreen()[2], (RowOnScreen{true, QStringLiteral("4"), QStringLiteral("3")}));
}

TEST_F(KeptWorkTest, UndoingAClearKeepsTheRowsAgain)
{
    fill(20, QStringLiteral("4"), QStringLiteral("3"));
    ASSERT_TRUE(keptMatchesTheRows());
    uidriver::click(get(home, QStringLiteral("clearBtn")));
    keeper()->flush();
    ASSERT_FALSE(QFile::exists(keptPath()));
    uidriver::click(get(home, QStringLiteral("undoClearBtn")));
    EXPECT_TRUE(keptMatchesTheRows());
    restart();
    ASSERT_TRUE(prompting());
    uidriver::click(get(home, QStringLiteral("reopenBtn")));
    EXPECT_EQ(rowsOnScreen()[2], (RowOnScreen{true, QStringLiteral("4"), QStringLiteral("3")}));
}

}  // namespace
