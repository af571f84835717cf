// The saves folder with real files in a temporary folder, and a home screen's rows saved to it
// and loaded from it through their HomeForm.
#include "storage/history.h"
#include "storage/historyfolder.h"
#include "home/homeform.h"
#include "main.h"
#include "savetext.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "filesizelimit.h"
#include "specialfiles.h"
#include <filesystem>

#include <csignal>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <set>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using korvane::HistoryFolder;

// Failures then show the text rather than its bytes.
void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Saves are written, listed, loaded, renamed, copied and deleted as real files, each test in its
// own temporary folder. A test reaches them in three ways: through HistoryFolder, which works on
// the files, through History, which takes a name and a text, and through HomeForm, which turns 18
// rows into that text and back. The helpers read and plant files directly, so that results are
// checked without the code under test. Many tests put something awkward in the folder first, then
// check both the message and that nothing else changed.
class HistoryFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // History, as the screens use it, finds the folder through the environment.
        qputenv("KORVANE_DATA_DIR", m_tmp.path().toUtf8());
    }
    void TearDown() override { qunsetenv("KORVANE_DATA_DIR"); }

    // Without a file this is the folder itself, with a slash at the end.
    QString savesPath(const QString &file = {}) const { return m_tmp.filePath(QStringLiteral("myHistory/") + file); }
    // A file that cannot be opened gives a marker text, so it is not mistaken for an empty one.
    QByteArray contentOf(const QString &file) const
    {
        QFile f(savesPath(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // Makes the folder first, since a test may plant a file before anything has been saved. The
    // bytes are on disk on return, when the QFile closes.
    void putFile(const QString &file, const QByteArray &bytes) const
    {
        QDir().mkpath(savesPath());
        QFile f(savesPath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList listedNames() const
    {
        QStringList names;
        for (const auto &e : m_folder.list())
            names << e.fname;
        return names;
    }

    // The rows given (NaN where not), saved under name through a form; "" or why not.
    QString saveRows(const QString &name, const QVariantList &rows)
    {
        // The setters' own answers are not looked at; what counts for the tests is the text that
        // save returns.
        HomeForm form(&m_main);
        for (int k = 0; k < int(rows.size()); ++k) {
            const QVariantMap row = rows[k].toMap();
            form.setLength(k, row["length"].toDouble());
            form.setWidth(k, row["width"].toDouble());
            form.setTicked(k, row["ticked"].toBool());
        }
        return form.save(name);
    }

    // The order of the members matters: the folder's path must exist before m_folder is built from
    // it. m_history is also built before SetUp sets the variable, so it has to look the folder up
    // later, when it is used.
    QTemporaryDir m_tmp;
    HistoryFolder m_folder{m_tmp.path()};
    History m_history;
    Main m_main;  // the estimate the forms commit into
};

// What a load must leave alone: every row of the form given this before it.
constexpr double kKept = 7;
// Gives every row a 7 and a tick. No file loaded after this holds a 7, so a 7 still there means
// the row was not touched, and any other value means it was.
void presetRows(HomeForm &form)
{
    for (int k = 0; k < 18; ++k) {
        form.setLength(k, kKept);
        form.setWidth(k, kKept);
        form.setTicked(k, true);
    }
}

// 18 rows in screen order; every row untouched (NaN) unless given.
QVariantList screenRows(std::initializer_list<std::tuple<int, double, double, bool>> set = {})
{
    QVariantList rows;
    for (int k = 0; k < 18; ++k)
        rows << QVariantMap{{"length", std::nan("")}, {"width", std::nan("")}, {"ticked", false}};
    // Rows are given by worksheet number, 18 to 35, and stored by index, 0 to 17: row 20, the main
    // bedroom, is index 2.
    for (const auto &[worksheetRow, length, width, ticked] : set)
        rows[worksheetRow - 18] = QVariantMap{{"length", length}, {"width", width}, {"ticked", ticked}};
    return rows;
}

// A save is 18 groups of length, width and tick, all joined by dashes, so 54 fields in one line.
// Only the third group differs from "0-0-false".
QString exampleText(const QString &mainBedroom)
{
    QStringList groups(18, QStringLiteral("0-0-false"));
    groups[2] = mainBedroom;
    return groups.join(u'-');
}

}  // namespace

TEST_F(HistoryFolderTest, TrueDirectoryMakesTheFolderAndKeepsTwoPieces)
{
    const QFileInfo folder = m_folder.trueDirectory("myHistory");
    EXPECT_TRUE(QFileInfo(savesPath()).isDir());
    EXPECT_EQ(folder.absoluteFilePath(), QFileInfo(m_tmp.filePath("myHistory")).absoluteFilePath());

    // The first piece is made as a folder, the second is only named and not created, and the rest
    // is dropped.
    const QFileInfo file = m_folder.trueDirectory("other/name.txt/extra/pieces");
    EXPECT_TRUE(QFileInfo(m_tmp.filePath("other")).isDir());
    EXPECT_EQ(file.absoluteFilePath(), QFileInfo(m_tmp.filePath("other/name.txt")).absoluteFilePath());
    EXPECT_FALSE(file.exists());
}

TEST_F(HistoryFolderTest, StorageRootThatDoesNotExistYetIsMade)
{
    const HistoryFolder fresh(m_tmp.filePath("not/yet/there"));
    // Listing is enough to make the folder, together with every missing folder above it.
    EXPECT_TRUE(fresh.list().isEmpty());
    EXPECT_TRUE(QFileInfo(m_tmp.filePath("not/yet/there/myHistory")).isDir());
}

TEST_F(HistoryFolderTest, HouseRoundTripsThroughSaveAndLoad)
{
    // Covers the first and the last row, a row with sizes but no tick, and rows nobody touched.
    const QVariantList rows = screenRows({{18, 3.2, 2.75, true}, {20, 4.5, 3.6, true}, {27, 6, 5, false}, {35, 0.25, 12, true}});
    ASSERT_EQ(saveRows("Our house", rows), "");
    EXPECT_EQ(listedNames(), QStringList{"KORVANE-Our house-HISTORY.txt"});

    HomeForm got(&m_main);
    // Filled beforehand so that the rows saved untouched must be set to zero by the load; a load
    // that skipped them would leave 7.
    presetRows(got);
    ASSERT_EQ(got.load("KORVANE-Our house-HISTORY.txt"), "");
    for (int k = 0; k < 18; ++k) {
        const QVariantMap want = rows[k].toMap();
        // An untouched row is NaN on the screen and 0 in the file, so it comes back as 0.
        const double wantLength = std::isnan(want["length"].toDouble()) ? 0 : want["length"].toDouble();
        const double wantWidth = std::isnan(want["width"].toDouble()) ? 0 : want["width"].toDouble();
        EXPECT_EQ(got.length(k), wantLength) << "row " << 18 + k;
        EXPECT_EQ(got.width(k), wantWidth) << "row " << 18 + k;
        EXPECT_EQ(got.ticked(k), want["ticked"].toBool()) << "row " << 18 + k;
    }
}

TEST_F(HistoryFolderTest, ExampleHouseIsSavedAsTheExampleText)
{
    ASSERT_EQ(saveRows("example", screenRows({{20, 4.5, 3.6, true}})), "");
    // The bytes are compared exactly: 4.5 is written as "4.5", with no padding and no line end.
    EXPECT_EQ(contentOf("KORVANE-example-HISTORY.txt"), exampleText("4.5-3.6-true").toUtf8());
}

TEST_F(HistoryFolderTest, SaveTextRefusalsSayWhy)
{
    EXPECT_NE(saveRows("negative", screenRows({{22, -1, 3, true}})), "");
    // Row 22 is index 4, and the refusal has to name that room so the user can find it.
    const QString huge = saveRows("huge", screenRows({{22, INFINITY, 3, true}}));
    EXPECT_TRUE(huge.contains("BEDROOM 3")) << huge.toStdString();
    EXPECT_TRUE(listedNames().isEmpty());
    // A row the form does not have is refused aloud, and no row changes.
    HomeForm form(&m_main);
    // The indexes run from 0 to 17, so 18 is one past the end and -1 one before the start.
    EXPECT_FALSE(form.setLength(18, 4).isEmpty());
    EXPECT_FALSE(form.setTicked(-1, true).isEmpty());
    EXPECT_EQ(saveRows("plain", screenRows()), "");
    EXPECT_EQ(contentOf("KORVANE-plain-HISTORY.txt"), exampleText("0-0-false").toUtf8());
}

TEST_F(HistoryFolderTest, ListLabelIsTheSecondDashPiece)
{
    // The name is cut at each dash and the second piece taken: "my-house" is shortened to "my",
    // two dashes in a row give an empty label, and so does a name with no dash.
    struct Case { const char *fname, *label; };
    for (const Case c : {Case{"KORVANE--HISTORY.txt", ""}, Case{"KORVANE-my-house-HISTORY.txt", "my"},
                         Case{"KORVANE-Our house-HISTORY.txt", "Our house"}, Case{"notes.txt", ""},
                         Case{"a-b", "b"}, Case{"KORVANE-ünï-HISTORY.txt", "ünï"}})
        EXPECT_EQ(HistoryFolder::entryLabel(QString::fromUtf8(c.fname)), QString::fromUtf8(c.label)) << c.fname;
}

TEST_F(HistoryFolderTest, EmptyAndHyphenatedNamesSaveAndLoadNormally)
{
    const QString text = exampleText("4-3-true");
    ASSERT_EQ(m_history.write("", text), "");
    ASSERT_EQ(m_history.write("my-house", text), "");
    // A set, because the order of the listing is not what is tested here.
    const std::set<QString> files{"KORVANE--HISTORY.txt", "KORVANE-my-house-HISTORY.txt"};
    const QStringList listed = listedNames();
    EXPECT_EQ(std::set<QString>(listed.begin(), listed.end()), files);
    for (const QString &f : files) {
        HomeForm form(&m_main);
        ASSERT_EQ(form.load(f), "") << f.toStdString();
        EXPECT_EQ(form.length(2), 4) << f.toStdString();
    }
}

TEST_F(HistoryFolderTest, RefusedNamesWriteNothing)
{
    // One more than the longest name accepted.
    const QString tooLong(229, u'x');
    // The control characters and the lone surrogate are built from QChar: a literal would end at
    // the zero character, and half a surrogate pair has no UTF-8 form.
    for (const QString &name : {QString("a/b"), QString("../escape"), QString("a\\b"), QString("tab\there"),
                                QString("line\nend"), QString(QChar(0)) + "nul", QString("del\x7f"),
                                QString(QChar(0x85)) + "c1", QString(QChar(0xD800)) + "lone", tooLong}) {
        const QString why = m_history.nameError(name);
        EXPECT_NE(why, "") << name.toStdString();
        // The check made before a save and the save itself must give the same reason.
        EXPECT_EQ(m_history.write(name, "0-0-false"), "Not saved: " + why) << name.toStdString();
    }
    EXPECT_TRUE(listedNames().isEmpty());
    // Looks one level higher too, so that a name with ".." would be caught writing outside the
    // saves folder. The folder itself is there at the latest since the listing above.
    EXPECT_EQ(QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"myHistory"});
}

TEST_F(HistoryFolderTest, LongestAcceptedNameSaves)
{
    // With the 8 bytes of "KORVANE-" and the 12 of "-HISTORY.txt" this makes a file name of 248
    // bytes.
    const QString longest(228, u'x');
    EXPECT_EQ(m_history.nameError(longest), "");
    EXPECT_EQ(m_history.write(longest, "0-0-false"), "");
    // Letters beyond ASCII take more than one byte of the file name's limit.
    EXPECT_NE(m_history.nameError(QString(115, QChar(0xE9))), "");
    // The letter takes two bytes in UTF-8: 114 of them are 228 bytes and just fit, while 115 are
    // 230 and do not.
    EXPECT_EQ(m_history.nameError(QString(114, QChar(0xE9))), "");
    EXPECT_EQ(m_history.nameError("Ünïcode house 2"), "");
}

TEST_F(HistoryFolderTest, SavingTwiceLeavesOneFileWithTheLaterContent)
{
    ASSERT_EQ(m_history.write("twice", exampleText("1-1-true")), "");
    const QDateTime first = QFileInfo(savesPath("KORVANE-twice-HISTORY.txt")).lastModified();
    // A hard link outside the folder still sees the first file: a save that rewrote the old
    // file in place would change it, one written aside and renamed over it does not.
    ASSERT_EQ(::link(QFile::encodeName(savesPath("KORVANE-twice-HISTORY.txt")).constData(),
                     QFile::encodeName(m_tmp.filePath("hardlink")).constData()), 0);
    ASSERT_EQ(m_history.write("twice", exampleText("2-2-false")), "");

    EXPECT_EQ(listedNames(), QStringList{"KORVANE-twice-HISTORY.txt"});
    EXPECT_EQ(contentOf("KORVANE-twice-HISTORY.txt"), exampleText("2-2-false").toUtf8());
    // Equal times are allowed, as both saves can fall within one step of the file system's clock.
    EXPECT_GE(QFileInfo(savesPath("KORVANE-twice-HISTORY.txt")).lastModified(), first);
    QFile old(m_tmp.filePath("hardlink"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), exampleText("1-1-true").toUtf8());
}

TEST_F(HistoryFolderTest, DamagedFilesAreToldAndOpenOnlyWhatTheyHold)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        int roomsRead;           // as the question tells it
        double length0, width0;  // row 18 once opened
        bool ticked0;
    };
    // The sizes stand in the third group, so row 0 of this text is all zeros.
    const QByteArray full = exampleText("4.5-3.6-true").toUtf8();
    // A room counts as read only when its length, width and tick all are. "4-3-True" counts none,
    // yet its 4 and 3 are still used and only the tick is lost. The cut file has six whole groups
    // before "0-0-fal". Extra fields make a file damaged even with all 18 rooms read, and a line
    // end spoils the last tick, which leaves 17.
    const Case cases[] = {
        {"CapitalTrue", "4-3-True", 0, 4, 3, false},
        {"FewerFields", "4-3-true-5", 1, 4, 3, true},
        {"CutInRowSeven", "0-0-false-0-0-false-4.5-3.6-true-0-0-false-0-0-false-0-0-false-0-0-fal", 6, 0, 0, false},
        {"ExtraFields", full + "-9-9-true-junk", 18, 0, 0, false},
        {"LineEnd", full + "\n", 17, 0, 0, false},
    };
    for (const Case &c : cases) {
        const QString name = QStringLiteral("hand-%1").arg(c.name);
        putFile(name, c.bytes);
        HomeForm form(&m_main);
        presetRows(form);
        const QString question = QStringLiteral("This file is damaged: %1 of 18 rooms could be read. Open what can be read?").arg(c.roomsRead);
        // Asking must not load anything; the preset rows are checked for that below.
        EXPECT_EQ(form.damageQuestion(name), question) << c.name;
        // Asked first: nothing changes until the user says yes.
        QSignalSpy changes(&form, &HomeForm::dataChanged);
        // Without the second argument a damaged file is not opened, and the answer carries the
        // same question.
        EXPECT_EQ(form.load(name), "Not loaded. " + question) << c.name;
        EXPECT_EQ(changes.count(), 0) << c.name;
        EXPECT_EQ(form.length(0), kKept) << c.name;
        // The true stands for the user's yes.
        ASSERT_EQ(form.load(name, true), "") << c.name;
        EXPECT_EQ(form.length(0), c.length0) << c.name;
        EXPECT_EQ(form.width(0), c.width0) << c.name;
        EXPECT_EQ(form.ticked(0), c.ticked0) << c.name;
        // No row keeps the house shown before: what the file does not reach is cleared.
        for (int k = 0; k < 18; ++k) {
            // Checked for all rows, since a short file such as "4-3-true-5" says nothing about
            // most of them.
            EXPECT_NE(form.length(k), kKept) << c.name << " row " << k;
            EXPECT_NE(form.width(k), kKept) << c.name << " row " << k;
        }
        // Every row was ticked beforehand, so an unreadable last tick must clear this one, not
        // leave it.
        EXPECT_FALSE(form.ticked(17)) << c.name;
    }
    // A length that is no number stays NaN so the row shows it; the missing flag is cleared.
    putFile("word", "0-0-false-x-2");
    HomeForm word(&m_main);
    presetRows(word);
    ASSERT_EQ(word.load("word", true), "");
    // NaN is not equal even to itself, so only isnan can check it.
    EXPECT_TRUE(std::isnan(word.length(1)));
    EXPECT_EQ(word.index(1).data(HomeForm::LengthTextRole).toString(), "NaN");
    EXPECT_EQ(word.width(1), 2);
    EXPECT_FALSE(word.ticked(1));
    // A whole save is not asked about.
    putFile("whole", full);
    HomeForm whole(&m_main);
    // An empty question means there is nothing to ask, and the load then needs no consent.
    EXPECT_EQ(whole.damageQuestion("whole"), "");
    EXPECT_EQ(whole.load("whole"), "");
    EXPECT_EQ(whole.length(2), 4.5);
}

TEST_F(HistoryFolderTest, FilesThatAreNoSaveAtAllAreRefusedWithTheReason)
{
    struct Case { const char *name; QByteArray bytes; const char *why; };
    // The length of 11 is given for the binary case because its text holds a zero byte, where a
    // plain char pointer would end: 8 characters, then 3 control bytes.
    const Case cases[] = {
        {"Empty", "", "no field of it is a number"},
        {"NoNumber", "NaN--true- -x", "no field of it is a number"},
        {"Accounts", "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n", "no field of it is a number"},
        {"Binary", QByteArray("4-3-true\0\x01\x02", 11), "it is not text"},
    };
    for (const Case &c : cases) {
        putFile(c.name, c.bytes);
        HomeForm form(&m_main);
        presetRows(form);
        QSignalSpy changes(&form, &HomeForm::dataChanged);
        // No question is offered, since a yes could not open such a file either.
        EXPECT_EQ(form.damageQuestion(c.name), "") << c.name;
        // Consent to open what can be read makes no difference here.
        for (const bool whatCanBeRead : {false, true}) {
            const QString refused = form.load(c.name, whatCanBeRead);
            EXPECT_TRUE(refused.startsWith("Not loaded. The file is not a saved estimate")) << c.name << ": " << refused.toStdString();
            EXPECT_TRUE(refused.contains(c.why)) << c.name << ": " << refused.toStdString();
        }
        EXPECT_EQ(changes.count(), 0) << c.name;
        EXPECT_EQ(form.length(0), kKept) << c.name;
    }
}

TEST_F(HistoryFolderTest, UnreadableFilesChangeNoRowAndSaySo)
{
    // The bytes ff and fe do not occur in UTF-8, so the file cannot be taken as text although it
    // starts like a save.
    putFile("garbage", QByteArray("4-3-true-\xff\xfe-1"));
    // One byte over the limit, and below a file exactly at it, so that the edge is tested from
    // both sides.
    putFile("big", QByteArray(int(korvane::kMaxSaveTextBytes) + 1, '1'));
    putFile("justfits", QByteArray(int(korvane::kMaxSaveTextBytes), '1'));
    QDir().mkpath(savesPath("a folder"));
    // "../myHistory/garbage" leads to a file that exists; a name must be one plain item of the
    // folder, not a path.
    for (const char *name : {"garbage", "big", "missing", "a folder", "..", "../myHistory/garbage", ""}) {
        HomeForm form(&m_main);
        presetRows(form);
        // Made after the rows were preset, so that it counts only what the load changes.
        QSignalSpy changes(&form, &HomeForm::dataChanged);
        EXPECT_TRUE(form.load(name).startsWith("Not loaded")) << name;
        EXPECT_EQ(changes.count(), 0) << name;
        EXPECT_EQ(form.length(0), kKept) << name;
    }
    HomeForm fits(&m_main);
    // A file of digits without a dash is a single field, so it counts as damaged and needs the
    // consent; its size alone is no reason to refuse it.
    EXPECT_EQ(fits.load("justfits", true), "");
}

TEST_F(HistoryFolderTest, ForeignItemsAreListedWithTheirDates)
{
    putFile("notes.txt", "hello");
    putFile(".hidden", "x");
    QDir().mkpath(savesPath("sub"));
    ASSERT_EQ(m_history.write("mine", "0"), "");
    std::set<QString> names;
    // Built without a path, it has to find the folder through the environment variable from SetUp.
    for (const korvane::HistoryEntry &e : HistoryFolder().list()) {
        names.insert(e.fname);
        const QDateTime when = e.datem;
        EXPECT_EQ(when, QFileInfo(savesPath(e.fname)).lastModified());
        EXPECT_EQ(m_history.message(when), "\n" + HistoryFolder::dateText(when));
    }
    // Hidden files and folders are listed like anything else.
    EXPECT_EQ(names, (std::set<QString>{"notes.txt", ".hidden", "sub", "KORVANE-mine-HISTORY.txt"}));
}

TEST_F(HistoryFolderTest, ThingsInTheWayOfASaveAreLeftAlone)
{
    putFile("outside-target", "keep");
    ASSERT_TRUE(QFile::link(savesPath("outside-target"), savesPath("KORVANE-link-HISTORY.txt")));
    // A save that followed the link would write over its target, which the next check rules out.
    EXPECT_NE(m_history.write("link", "0-0-true"), "");
    EXPECT_EQ(contentOf("outside-target"), "keep");

    QDir().mkpath(savesPath("KORVANE-dir-HISTORY.txt"));
    EXPECT_NE(m_history.write("dir", "0-0-true"), "");
    EXPECT_TRUE(QFileInfo(savesPath("KORVANE-dir-HISTORY.txt")).isDir());

    // A file where the folder should be: nothing can be saved, and it says so.
    QTemporaryDir other;
    QFile blocker(other.filePath("myHistory"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder cannot be made where a file already has its name. Saving says so, while listing
    // simply comes back empty.
    EXPECT_NE(HistoryFolder(other.path()).write("x", "0"), "");
    EXPECT_TRUE(HistoryFolder(other.path()).list().isEmpty());
}

// What stands where a save goes: anything but a file, or a link (which would carry the save out
// of the folder), is refused and left; a new save is private to its owner, a replaced one keeps
// the mode it had.
TEST_F(HistoryFolderTest, SavesFollowTheOneRuleOfWriteTargets)
{
    using namespace korvane::testing_support;
    // The special items below are made directly in the folder, with no save beforehand to create
    // it.
    QDir().mkpath(savesPath());
    const std::string target = QFile::encodeName(savesPath("KORVANE-odd-HISTORY.txt")).toStdString();
    const QByteArray text = exampleText("4-3-true").toUtf8();
    for (const Special s : kEverySpecial) {
        ASSERT_TRUE(makeSpecial(s, target)) << specialName(s);
        // Even leave to replace covers saved files only, not whatever happens to have the name.
        for (const korvane::Existing existing : {korvane::Existing::Replace, korvane::Existing::Keep})
            EXPECT_EQ(m_folder.write("odd", text, existing).error, "Not saved: something that is not a save has that name.")
                << specialName(s);
        // The item must still be there and of the same kind after both tries.
        EXPECT_EQ(typeAt(target), typeOf(s)) << specialName(s);
        std::filesystem::remove_all(target);
    }
    putFile("elsewhere", "0-0-false");
    // The target is relative, so the link leads to the file planted beside it, and a save that
    // followed it would change that file.
    ASSERT_EQ(::symlink("elsewhere", target.c_str()), 0);
    EXPECT_EQ(m_folder.write("odd", text), "Not saved: something that is not a save has that name.");
    EXPECT_EQ(contentOf("elsewhere"), "0-0-false");
    // Removes the link itself and leaves its target.
    std::filesystem::remove(target);

    // Fixes the umask, so the modes below do not depend on the shell that runs the test. With 022
    // a file created in the ordinary way would be readable by all, so 0600 has to come from the
    // save itself.
    const korvane::testing_support::UmaskOf umask022(022);
    ASSERT_EQ(m_folder.write("new", text), "");
    EXPECT_EQ(permissionsOf(QFile::encodeName(savesPath("KORVANE-new-HISTORY.txt")).toStdString()), mode_t(0600));
    // Owner may read and write, group and others may read: 0644, which the next save has to keep.
    ASSERT_TRUE(QFile::setPermissions(savesPath("KORVANE-new-HISTORY.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                              | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_EQ(m_folder.write("new", exampleText("5-3-true").toUtf8()), "");
    EXPECT_EQ(permissionsOf(QFile::encodeName(savesPath("KORVANE-new-HISTORY.txt")).toStdString()), mode_t(0644));
    EXPECT_EQ(m_folder.duplicate("KORVANE-new-HISTORY.txt", "copy", korvane::Existing::Keep).error, "");
    // A copy is a new file and starts private, although its source is 0644 by now.
    EXPECT_EQ(permissionsOf(QFile::encodeName(savesPath("KORVANE-copy-HISTORY.txt")).toStdString()), mode_t(0600));
}

TEST(HistoryDateText, FullDateTimeWithOffset)
{
    // Kept so that the zone can be put back; a null value means the variable was not set at all,
    // which is not the same as empty.
    const QByteArray saved = qgetenv("TZ");
    struct Case { const char *tz, *text; };
    // POSIX zones: "XYZ-5:30" is five and a half hours east of Greenwich.
    for (const Case c : {Case{"UTC0", "Wed Dec 23 02:28:18 GMT+0000 2026"}, Case{"XYZ-5:30", "Wed Dec 23 07:58:18 GMT+0530 2026"},
                         Case{"XYZ8", "Tue Dec 22 18:28:18 GMT-0800 2026"}}) {
        qputenv("TZ", c.tz);
        // The C library reads TZ again only when told to, so each change of the variable is
        // followed by this call.
        tzset();
        // One instant in three zones: 02:28:18 in UTC is 07:58:18 at five and a half hours east,
        // and 18:28:18 of the day before at eight hours west.
        EXPECT_EQ(HistoryFolder::dateText(QDateTime(QDate(2026, 12, 23), QTime(2, 28, 18), Qt::UTC)), c.text) << c.tz;
    }
    saved.isNull() ? qunsetenv("TZ") : qputenv("TZ", saved);
    tzset();
}

namespace {

// Sets both the access and the modification time to that many seconds ago. A link is aged itself,
// not its target.
void ageFile(const QString &path, qint64 seconds)
{
    const timespec when[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), when, AT_SYMLINK_NOFOLLOW), 0) << path.toStdString();
}

}  // namespace

TEST_F(HistoryFolderTest, SaveOnAFullDeviceKeepsTheOldOneAndSaysSo)
{
    const QByteArray old = exampleText("4-3-true").toUtf8();
    // Unlike the old text, so a save that went through by mistake would show in the content.
    const QByteArray longer = exampleText("14.25-13.75-true").toUtf8();
    ASSERT_EQ(m_history.write("cottage", QString::fromUtf8(old)), "");
    {
        // Room for a few bytes: the first write goes part way, the next one fails.
        const FileSizeLimit limit(16);
        // The three ways to write are tried in turn: over an existing save, under a new name, and
        // as a copy of a save.
        EXPECT_EQ(m_folder.write("cottage", longer), "Not saved: the device is full.");
        EXPECT_EQ(m_folder.write("new house", longer), "Not saved: the device is full.");
        EXPECT_EQ(m_folder.duplicate("KORVANE-cottage-HISTORY.txt", "copy", korvane::Existing::Keep).error,
                  "Not copied: the device is full.");
    }
    // The failed save was aimed at this very name, yet the old text is whole.
    EXPECT_EQ(contentOf("KORVANE-cottage-HISTORY.txt"), old);
    // Nothing half-written is left beside it, listed or not.
    EXPECT_EQ(QDir(savesPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"KORVANE-cottage-HISTORY.txt"});
    // And with room again the same save goes through.
    EXPECT_EQ(m_folder.write("cottage", longer), "");
    EXPECT_EQ(contentOf("KORVANE-cottage-HISTORY.txt"), longer);
}

TEST_F(HistoryFolderTest, OnlyTheWritersStaleTemporariesGoAndEveryOtherNameStays)
{
    ASSERT_EQ(m_history.write("kept", "0-0-true"), "");
    putFile(".Ab12Cd.korvane-tmp", "0-0");   // a write still running
    putFile(".zZ09qQ.korvane-tmp", "0-0-t"); // one killed two minutes ago
    // Two minutes is old enough to count as left behind, while the one planted just before is new
    // and must stay.
    ageFile(savesPath(".zZ09qQ.korvane-tmp"), 120);
    // A person's own names, old enough to look killed: a save's name plus a dot and six letters
    // or digits (as earlier versions named their temporaries), and near misses of the pattern.
    const QStringList lookAlikes{"KORVANE-house-HISTORY.txt.backup", "KORVANE-house-HISTORY.txt.before",
                                 "KORVANE-house-HISTORY.txt.2026v1", "KORVANE-kept-HISTORY.txt.Ab12Cd",
                                 "KORVANE-kept-HISTORY.txt.Ab12C",   "notes.txt.Ab12Cd",
                                 ".Ab12C.korvane-tmp",               "Ab12Cd.korvane-tmp",
                                 ".Ab1-Cd.korvane-tmp",              ".Ab12Cd.korvane-tmp.txt"};
    for (const QString &name : lookAlikes) {
        putFile(name, "x");
        // An hour old, so age cannot be what spares these files; only their names can.
        ageFile(savesPath(name), 3600);
    }
    // The app's earlier writer, caught in the middle of a save.
    QSaveFile inFlight(savesPath("KORVANE-kept-HISTORY.txt"));
    ASSERT_TRUE(inFlight.open(QIODevice::WriteOnly));
    inFlight.write("0-0-false");

    std::set<QString> listed;
    // The scan does two things at once: it returns the list, and it deletes stale temporaries on
    // the way. The checks for files that are gone or still there therefore come after it.
    for (const korvane::ListedItem &item : m_folder.scan()) {
        listed.insert(item.fname);
        if (item.fname.startsWith("KORVANE-house"))
            EXPECT_FALSE(item.isSave) << item.fname.toStdString();
    }
    std::set<QString> expected(lookAlikes.begin(), lookAlikes.end());
    expected.insert("KORVANE-kept-HISTORY.txt");
    // The look-alikes and the one real save, but neither of the two temporaries nor the save still
    // being written.
    EXPECT_EQ(listed, expected);
    for (const QString &name : lookAlikes)
        EXPECT_TRUE(QFileInfo::exists(savesPath(name))) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(savesPath(".zZ09qQ.korvane-tmp")));
    // Not listed, but not deleted either: its writer may still be at work.
    EXPECT_TRUE(QFileInfo::exists(savesPath(".Ab12Cd.korvane-tmp")));
    inFlight.cancelWriting();
}

TEST_F(HistoryFolderTest, SavesKilledMidWriteLeaveTheOldSaveWholeAndNothingListed)
{
    // Two different whole texts in turn, so that a mixture of them or a shortened one can be told
    // from either.
    const QByteArray texts[] = {exampleText("4-3-true").toUtf8(), exampleText("5.5-4.25-true").toUtf8()};
    ASSERT_EQ(m_folder.write("busy", texts[0]), "");
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so it cannot run on into the rest of the tests; only
        // the kill ends it.
        if (child == 0) {
            // Killed somewhere in a write: no outcome of it is ever read.
            for (int i = 0;; ++i)
                (void)m_folder.write("busy", texts[i % 2]);
        }
        // The wait grows by 97 microseconds a round, from 500 to 4283, so that the kills fall at
        // different points of a write.
        usleep(useconds_t(500 + 97 * round));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so that no two writers overlap and nothing is
        // written after the last round.
        waitpid(child, nullptr, 0);
    }
    const QByteArray now = contentOf("KORVANE-busy-HISTORY.txt");
    // Either text will do, since the kill may come before or after the swap; what must not happen
    // is a part of one.
    EXPECT_TRUE(now == texts[0] || now == texts[1]) << now.toStdString();
    // Temporaries left by the kills may still be in the folder here, too new to delete, and must
    // not be listed.
    EXPECT_EQ(listedNames(), QStringList{"KORVANE-busy-HISTORY.txt"});
    // Whatever the kills left behind goes once it is stale.
    for (const QString &f : QDir(savesPath()).entryList(QDir::Files | QDir::Hidden))
        ageFile(savesPath(f), 120);
    m_folder.scan();
    EXPECT_EQ(QDir(savesPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"KORVANE-busy-HISTORY.txt"});
}

TEST_F(HistoryFolderTest, SavedNameIsEverythingBetweenPrefixAndSuffix)
{
    // No value means the file is not a save, while an empty text is a save whose name is empty;
    // the two must not be mixed up.
    struct Case { const char *fname; std::optional<const char *> name; };
    for (const Case c : {Case{"KORVANE-tiny-kitchen-HISTORY.txt", "tiny-kitchen"}, Case{"KORVANE--HISTORY.txt", ""},
                         Case{"KORVANE-Beach cottage-HISTORY.txt", "Beach cottage"},
                         Case{"KORVANE-a-b-c-HISTORY.txt", "a-b-c"}, Case{"KORVANE-ünï-HISTORY.txt", "ünï"},
                         // cut at a slash by an earlier version: prefix, no suffix
                         Case{"KORVANE-a", "a"}, Case{"notes.txt", std::nullopt}, Case{"korvane-x-HISTORY.txt", std::nullopt},
                         Case{"KORVANE-x-HISTORY.txt.Ab12Cd", std::nullopt}}) {
        // Unlike the label, the name keeps its dashes: "tiny-kitchen" comes back whole, not as
        // "tiny".
        const auto got = HistoryFolder::savedName(QString::fromUtf8(c.fname));
        ASSERT_EQ(got.has_value(), c.name.has_value()) << c.fname;
        if (got)
            EXPECT_EQ(*got, QString::fromUtf8(*c.name)) << c.fname;
    }
}

TEST_F(HistoryFolderTest, OtherFilesAreToldApartFromSaves)
{
    ASSERT_EQ(m_history.write("tiny-kitchen", "0-0-true"), "");
    putFile("notes.txt", "hello");
    QDir().mkpath(savesPath("KORVANE-folder-HISTORY.txt"));
    ASSERT_TRUE(QFile::link(savesPath("KORVANE-tiny-kitchen-HISTORY.txt"), savesPath("KORVANE-link-HISTORY.txt")));
    // A name that is not UTF-8, written by something else.
    const QByteArray latin1 = QFile::encodeName(savesPath()) + "/KORVANE-caf\xe9-HISTORY.txt";
    const int fd = ::open(latin1.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);

    const QList<korvane::ListedItem> items = m_folder.scan();
    // The save, the notes, the folder, the link and the file with the odd name: all are listed,
    // and only the first is a save.
    ASSERT_EQ(items.size(), 5);
    const auto find = [&items](const char *start) {
        const auto it = std::find_if(items.begin(), items.end(), [&](const auto &i) { return i.fname.startsWith(start); });
        return it == items.end() ? korvane::ListedItem{"<none>", {}, 0, true} : *it;
    };
    EXPECT_TRUE(find("KORVANE-tiny").isSave);
    EXPECT_EQ(find("KORVANE-tiny").name, "tiny-kitchen");
    for (const char *other : {"notes.txt", "KORVANE-folder", "KORVANE-link", "KORVANE-caf"}) {
        EXPECT_FALSE(find(other).isSave) << other;
        EXPECT_EQ(find(other).name, "") << other;
    }
    // Neither the link nor the name that is not UTF-8 can be loaded.
    HomeForm form(&m_main);
    EXPECT_TRUE(form.load("KORVANE-link-HISTORY.txt").startsWith("Not loaded"));
    // The name is passed just as the listing gave it, which is how a screen would hand it on.
    EXPECT_TRUE(form.load(find("KORVANE-caf").fname).startsWith("Not loaded"));
}

TEST_F(HistoryFolderTest, RenameDuplicateAndDeleteActOnTheRealFiles)
{
    using korvane::Existing;
    const QByteArray beach = exampleText("9-8-true").toUtf8(), lodge = exampleText("3-3-true").toUtf8();
    ASSERT_EQ(m_folder.write("Beach cottage", beach), "");
    ASSERT_EQ(m_folder.write("Lodge", lodge), "");

    // The new name holds a dash itself, which must not confuse the prefix and suffix around it.
    ASSERT_EQ(m_folder.rename("KORVANE-Beach cottage-HISTORY.txt", "Sea-view cottage", Existing::Keep).error, "");
    EXPECT_FALSE(QFileInfo::exists(savesPath("KORVANE-Beach cottage-HISTORY.txt")));
    EXPECT_EQ(contentOf("KORVANE-Sea-view cottage-HISTORY.txt"), beach);

    // The rename has freed the first name, so a copy may take it even with Keep.
    ASSERT_EQ(m_folder.duplicate("KORVANE-Sea-view cottage-HISTORY.txt", "Beach cottage", Existing::Keep).error, "");
    EXPECT_EQ(contentOf("KORVANE-Beach cottage-HISTORY.txt"), beach);
    EXPECT_EQ(contentOf("KORVANE-Sea-view cottage-HISTORY.txt"), beach);

    // Onto a name in use: refused and said so, both files as they were, until asked to replace.
    for (const auto &[what, done] : {std::pair{"rename", m_folder.rename("KORVANE-Lodge-HISTORY.txt", "Beach cottage", Existing::Keep)},
                                     std::pair{"duplicate", m_folder.duplicate("KORVANE-Lodge-HISTORY.txt", "Beach cottage", Existing::Keep)},
                                     std::pair{"save", m_folder.write("Beach cottage", lodge, Existing::Keep)}}) {
        // All three calls have run by the time the loop starts, since they fill the list it goes
        // through. The content checks therefore see what all of them together left behind.
        EXPECT_EQ(done.kind, korvane::FileError::NameInUse) << what;
        EXPECT_TRUE(done.error.contains("\"Beach cottage\"")) << what << ": " << done.error.toStdString();
        EXPECT_EQ(contentOf("KORVANE-Beach cottage-HISTORY.txt"), beach) << what;
        EXPECT_EQ(contentOf("KORVANE-Lodge-HISTORY.txt"), lodge) << what;
    }
    // With Replace the text moves over the other save and the old name disappears, so one file is
    // left of the two.
    ASSERT_EQ(m_folder.rename("KORVANE-Lodge-HISTORY.txt", "Beach cottage", Existing::Replace).error, "");
    EXPECT_EQ(contentOf("KORVANE-Beach cottage-HISTORY.txt"), lodge);
    EXPECT_FALSE(QFileInfo::exists(savesPath("KORVANE-Lodge-HISTORY.txt")));

    ASSERT_EQ(m_folder.remove("KORVANE-Beach cottage-HISTORY.txt").error, "");
    EXPECT_EQ(listedNames(), QStringList{"KORVANE-Sea-view cottage-HISTORY.txt"});
}

TEST_F(HistoryFolderTest, RefusedActionsChangeNothingAndSayWhy)
{
    using korvane::Existing;
    ASSERT_EQ(m_folder.write("mine", "0-0-true"), "");
    putFile("notes.txt", "hello");
    ASSERT_TRUE(QFile::link(savesPath("notes.txt"), savesPath("KORVANE-link-HISTORY.txt")));
    QDir().mkpath(savesPath("KORVANE-dir-HISTORY.txt"));
    const QString mine = "KORVANE-mine-HISTORY.txt";
    using korvane::FileError;
    struct Case { const char *name; korvane::FileOutcome outcome; const char *says; FileError kind; };
    // The actions run here, one after the other, as the array is filled; the loop only compares
    // their outcomes. "DeleteOutside" names a real save by a path that leaves the folder and comes
    // back, and is refused like any other name that is not a plain item.
    const Case cases[] = {
        {"RenameWithSlash", m_folder.rename(mine, "a/b", Existing::Keep), "Not renamed: A name cannot hold", FileError::Other},
        {"DuplicateWithSlash", m_folder.duplicate(mine, "../b", Existing::Replace), "Not copied: A name cannot hold", FileError::Other},
        {"RenameOntoFolder", m_folder.rename(mine, "dir", Existing::Replace), "Not renamed: something that is not a save", FileError::NotAFile},
        {"RenameOntoLink", m_folder.rename(mine, "link", Existing::Replace), "Not renamed: something that is not a save", FileError::NotAFile},
        {"RenameOtherFile", m_folder.rename("notes.txt", "notes", Existing::Keep), "Not renamed: that is not a saved estimate", FileError::NotAFile},
        {"DeleteOtherFile", m_folder.remove("notes.txt"), "Not deleted: that is not a saved estimate", FileError::NotAFile},
        {"DeleteLink", m_folder.remove("KORVANE-link-HISTORY.txt"), "Not deleted: that is not a saved estimate", FileError::NotAFile},
        {"DeleteOutside", m_folder.remove("../myHistory/" + mine), "Not deleted: that is not a saved estimate", FileError::NotAFile},
        {"RenameGone", m_folder.rename("KORVANE-never-HISTORY.txt", "x", Existing::Keep), "Not renamed: the file is gone.", FileError::Missing},
        {"DuplicateGone", m_folder.duplicate("KORVANE-never-HISTORY.txt", "x", Existing::Keep), "Not copied: the file is gone.", FileError::Missing},
        {"DeleteGone", m_folder.remove("KORVANE-never-HISTORY.txt"), "Not deleted: the file is gone.", FileError::Missing},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(c.outcome.error.startsWith(QString::fromUtf8(c.says))) << c.name << ": " << c.outcome.error.toStdString();
        EXPECT_EQ(c.outcome.kind, c.kind) << c.name;
    }
    // Checked after all the refusals, so one that did act would show in these contents or in the
    // count of four: the save, the notes, the link and the folder.
    EXPECT_EQ(contentOf(mine), "0-0-true");
    EXPECT_EQ(contentOf("notes.txt"), "hello");
    EXPECT_EQ(QDir(savesPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 4);
    // Renaming to its own name is no change at all.
    EXPECT_EQ(m_folder.rename(mine, "mine", Existing::Keep).error, "");
    EXPECT_EQ(contentOf(mine), "0-0-true");
}

// An own main is needed to have the application standing before any fixture builds its Main. A
// platform already chosen in the environment is kept.
int main(int argc, char **argv)
{
    // The forms commit into a Main, which needs an application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reads the platform variable as it is built, so the variable has to be set before this line.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
