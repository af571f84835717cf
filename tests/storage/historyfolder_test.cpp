// The saves folder with real files in a temporary folder, and a home screen's rows saved to it
// and loaded from it through their HomeForm.
#include "history.h"
#include "historyfolder.h"
#include "homeform.h"
#include "main.h"
#include "savetext.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include <unistd.h>

using korvane::HistoryFolder;

// Failures then show the text rather than its bytes.
void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class HistoryFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // History, as the screens use it, finds the folder through the environment.
        qputenv("KORVANE_DATA_DIR", m_tmp.path().toUtf8());
    }
    void TearDown() override { qunsetenv("KORVANE_DATA_DIR"); }

    QString savesPath(const QString &file = {}) const { return m_tmp.filePath(QStringLiteral("myHistory/") + file); }
    QByteArray contentOf(const QString &file) const
    {
        QFile f(savesPath(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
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
        HomeForm form;
        for (int k = 0; k < int(rows.size()); ++k) {
            const QVariantMap row = rows[k].toMap();
            form.setLength(k, row["length"].toDouble());
            form.setWidth(k, row["width"].toDouble());
            form.setTicked(k, row["ticked"].toBool());
        }
        return form.save(name);
    }

    QTemporaryDir m_tmp;
    HistoryFolder m_folder{m_tmp.path()};
    History m_history;
    Main m_main;  // the estimate the forms commit into
};

// What a load must leave alone: every row of the form given this before it.
constexpr double kKept = 7;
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
    for (const auto &[worksheetRow, length, width, ticked] : set)
        rows[worksheetRow - 18] = QVariantMap{{"length", length}, {"width", width}, {"ticked", ticked}};
    return rows;
}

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

    const QFileInfo file = m_folder.trueDirectory("other/name.txt/extra/pieces");
    EXPECT_TRUE(QFileInfo(m_tmp.filePath("other")).isDir());
    EXPECT_EQ(file.absoluteFilePath(), QFileInfo(m_tmp.filePath("other/name.txt")).absoluteFilePath());
    EXPECT_FALSE(file.exists());
}

TEST_F(HistoryFolderTest, StorageRootThatDoesNotExistYetIsMade)
{
    const HistoryFolder fresh(m_tmp.filePath("not/yet/there"));
    EXPECT_TRUE(fresh.list().isEmpty());
    EXPECT_TRUE(QFileInfo(m_tmp.filePath("not/yet/there/myHistory")).isDir());
}

TEST_F(HistoryFolderTest, HouseRoundTripsThroughSaveAndLoad)
{
    const QVariantList rows = screenRows({{18, 3.2, 2.75, true}, {20, 4.5, 3.6, true}, {27, 6, 5, false}, {35, 0.25, 12, true}});
    ASSERT_EQ(saveRows("Our house", rows), "");
    EXPECT_EQ(listedNames(), QStringList{"KORVANE-Our house-HISTORY.txt"});

    HomeForm got;
    presetRows(got);
    ASSERT_EQ(got.load("KORVANE-Our house-HISTORY.txt"), "");
    for (int k = 0; k < 18; ++k) {
        const QVariantMap want = rows[k].toMap();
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
    EXPECT_EQ(contentOf("KORVANE-example-HISTORY.txt"), exampleText("4.5-3.6-true").toUtf8());
}

TEST_F(HistoryFolderTest, SaveTextRefusalsSayWhy)
{
    EXPECT_NE(saveRows("negative", screenRows({{22, -1, 3, true}})), "");
    const QString huge = saveRows("huge", screenRows({{22, INFINITY, 3, true}}));
    EXPECT_TRUE(huge.contains("BEDROOM 3")) << huge.toStdString();
    EXPECT_TRUE(listedNames().isEmpty());
    // A row the form does not have is refused aloud, and no row changes.
    HomeForm form;
    QSignalSpy errors(&form, &HomeForm::errorOccurred);
    form.setLength(18, 4);
    form.setTicked(-1, true);
    EXPECT_EQ(errors.count(), 2);
    EXPECT_EQ(saveRows("plain", screenRows()), "");
    EXPECT_EQ(contentOf("KORVANE-plain-HISTORY.txt"), exampleText("0-0-false").toUtf8());
}

TEST_F(HistoryFolderTest, ListLabelIsTheSecondDashPiece)
{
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
    const std::set<QString> files{"KORVANE--HISTORY.txt", "KORVANE-my-house-HISTORY.txt"};
    const QStringList listed = listedNames();
    EXPECT_EQ(std::set<QString>(listed.begin(), listed.end()), files);
    for (const QString &f : files) {
        HomeForm form;
        ASSERT_EQ(form.load(f), "") << f.toStdString();
        EXPECT_EQ(form.length(2), 4) << f.toStdString();
    }
}

TEST_F(HistoryFolderTest, RefusedNamesWriteNothing)
{
    const QString tooLong(229, u'x');
    for (const QString &name : {QString("a/b"), QString("../escape"), QString("a\\b"), QString("tab\there"),
                                QString("line\nend"), QString(QChar(0)) + "nul", QString("del\x7f"),
                                QString(QChar(0x85)) + "c1", QString(QChar(0xD800)) + "lone", tooLong}) {
        const QString why = m_history.nameError(name);
        EXPECT_NE(why, "") << name.toStdString();
        EXPECT_EQ(m_history.write(name, "0-0-false"), "Not saved: " + why) << name.toStdString();
    }
    EXPECT_TRUE(listedNames().isEmpty());
    EXPECT_EQ(QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"myHistory"});
}

TEST_F(HistoryFolderTest, LongestAcceptedNameSaves)
{
    const QString longest(228, u'x');
    EXPECT_EQ(m_history.nameError(longest), "");
    EXPECT_EQ(m_history.write(longest, "0-0-false"), "");
    // Letters beyond ASCII take more than one byte of the file name's limit.
    EXPECT_NE(m_history.nameError(QString(115, QChar(0xE9))), "");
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
    EXPECT_GE(QFileInfo(savesPath("KORVANE-twice-HISTORY.txt")).lastModified(), first);
    QFile old(m_tmp.filePath("hardlink"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), exampleText("1-1-true").toUtf8());
}

TEST_F(HistoryFolderTest, HandWrittenFilesLoadAsTheRulesSay)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        int rowsReached;         // rows given at least a length
        double length0, width0;  // row 18's (kKept: the file gave it none)
        bool ticked0;            // true also where the file gave no flag
    };
    const QByteArray full = exampleText("4.5-3.6-true").toUtf8();
    const Case cases[] = {
        {"CapitalTrue", "4-3-True", 1, 4, 3, false},
        {"FewerFields", "4-3-true-5", 2, 4, 3, true},
        {"ExtraFields", full + "-9-9-true-junk", 18, 0, 0, false},
        {"NaNAndEmpty", "NaN--true- -x", 2, 0, 0, true},
        {"Empty", "", 1, 0, kKept, true},
    };
    for (const Case &c : cases) {
        putFile(QStringLiteral("hand-%1").arg(c.name), c.bytes);
        HomeForm form;
        presetRows(form);
        ASSERT_EQ(form.load(QStringLiteral("hand-%1").arg(c.name)), "") << c.name;
        EXPECT_EQ(form.length(0), c.length0) << c.name;
        EXPECT_EQ(form.width(0), c.width0) << c.name;
        EXPECT_EQ(form.ticked(0), c.ticked0) << c.name;
        int reached = 0;
        for (int k = 0; k < 18; ++k)
            reached += form.length(k) != kKept;
        EXPECT_EQ(reached, c.rowsReached) << c.name;
    }
    // A length that is no number stays NaN so the row shows it.
    putFile("word", "0-0-false-x-2");
    HomeForm word;
    presetRows(word);
    ASSERT_EQ(word.load("word"), "");
    EXPECT_TRUE(std::isnan(word.length(1)));
    EXPECT_EQ(word.index(1).data(HomeForm::LengthTextRole).toString(), "NaN");
    EXPECT_EQ(word.width(1), 2);
    EXPECT_TRUE(word.ticked(1));  // the file gave no flag
    HomeForm extra;
    ASSERT_EQ(extra.load("hand-ExtraFields"), "");
    EXPECT_EQ(extra.length(2), 4.5);
}

TEST_F(HistoryFolderTest, UnreadableFilesChangeNoRowAndSaySo)
{
    putFile("garbage", QByteArray("4-3-true-\xff\xfe-1"));
    putFile("big", QByteArray(int(korvane::kMaxSaveTextBytes) + 1, '1'));
    putFile("justfits", QByteArray(int(korvane::kMaxSaveTextBytes), '1'));
    QDir().mkpath(savesPath("a folder"));
    for (const char *name : {"garbage", "big", "missing", "a folder", "..", "../myHistory/garbage", ""}) {
        HomeForm form;
        presetRows(form);
        QSignalSpy changes(&form, &HomeForm::dataChanged);
        EXPECT_TRUE(form.load(name).startsWith("Not loaded")) << name;
        EXPECT_EQ(changes.count(), 0) << name;
        EXPECT_EQ(form.length(0), kKept) << name;
    }
    HomeForm fits;
    EXPECT_EQ(fits.load("justfits"), "");
}

TEST_F(HistoryFolderTest, ForeignItemsAreListedWithTheirDates)
{
    putFile("notes.txt", "hello");
    putFile(".hidden", "x");
    QDir().mkpath(savesPath("sub"));
    ASSERT_EQ(m_history.write("mine", "0"), "");
    const QVariantList listed = m_history.list();
    std::set<QString> names;
    for (const QVariant &v : listed) {
        const QVariantMap e = v.toMap();
        names.insert(e["fname"].toString());
        const QDateTime when = e["datem"].toDateTime();
        EXPECT_EQ(when, QFileInfo(savesPath(e["fname"].toString())).lastModified());
        EXPECT_EQ(m_history.message(when), "\n" + HistoryFolder::dateText(when));
    }
    EXPECT_EQ(names, (std::set<QString>{"notes.txt", ".hidden", "sub", "KORVANE-mine-HISTORY.txt"}));
}

TEST_F(HistoryFolderTest, ThingsInTheWayOfASaveAreLeftAlone)
{
    putFile("outside-target", "keep");
    ASSERT_TRUE(QFile::link(savesPath("outside-target"), savesPath("KORVANE-link-HISTORY.txt")));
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
    EXPECT_NE(HistoryFolder(other.path()).write("x", "0"), "");
    EXPECT_TRUE(HistoryFolder(other.path()).list().isEmpty());
}

TEST(HistoryDateText, FullDateTimeWithOffset)
{
    const QByteArray saved = qgetenv("TZ");
    struct Case { const char *tz, *text; };
    // POSIX zones: "XYZ-5:30" is five and a half hours east of Greenwich.
    for (const Case c : {Case{"UTC0", "Wed Dec 23 02:28:18 GMT+0000 2026"}, Case{"XYZ-5:30", "Wed Dec 23 07:58:18 GMT+0530 2026"},
                         Case{"XYZ8", "Tue Dec 22 18:28:18 GMT-0800 2026"}}) {
        qputenv("TZ", c.tz);
        tzset();
        EXPECT_EQ(HistoryFolder::dateText(QDateTime(QDate(2026, 12, 23), QTime(2, 28, 18), Qt::UTC)), c.text) << c.tz;
    }
    saved.isNull() ? qunsetenv("TZ") : qputenv("TZ", saved);
    tzset();
}

int main(int argc, char **argv)
{
    // The forms commit into a Main, which needs an application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
