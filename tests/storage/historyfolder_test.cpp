// The saves folder with real files in a temporary folder.
#include "history.h"
#include "historyfolder.h"
#include "savetext.h"

#include <QDir>
#include <QFile>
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

    QTemporaryDir m_tmp;
    HistoryFolder m_folder{m_tmp.path()};
    History m_history;
};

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
    const QVariantMap built = m_history.saveText(rows);
    ASSERT_EQ(built["error"].toString(), "");
    ASSERT_EQ(m_history.write("Our house", built["text"].toString()), "");
    EXPECT_EQ(listedNames(), QStringList{"KORVANE-Our house-HISTORY.txt"});

    const QVariantMap loaded = m_history.load("KORVANE-Our house-HISTORY.txt");
    ASSERT_EQ(loaded["error"].toString(), "");
    const QVariantList got = loaded["rows"].toList();
    ASSERT_EQ(got.size(), 18);
    for (int k = 0; k < 18; ++k) {
        const QVariantMap want = rows[k].toMap(), row = got[k].toMap();
        const double wantLength = std::isnan(want["length"].toDouble()) ? 0 : want["length"].toDouble();
        const double wantWidth = std::isnan(want["width"].toDouble()) ? 0 : want["width"].toDouble();
        EXPECT_EQ(row["length"].toDouble(), wantLength) << "row " << 18 + k;
        EXPECT_EQ(row["width"].toDouble(), wantWidth) << "row " << 18 + k;
        EXPECT_EQ(row["ticked"].toBool(), want["ticked"].toBool()) << "row " << 18 + k;
    }
}

TEST_F(HistoryFolderTest, ExampleHouseIsSavedAsTheExampleText)
{
    const QVariantMap built = m_history.saveText(screenRows({{20, 4.5, 3.6, true}}));
    ASSERT_EQ(m_history.write("example", built["text"].toString()), "");
    EXPECT_EQ(contentOf("KORVANE-example-HISTORY.txt"), exampleText("4.5-3.6-true").toUtf8());
}

TEST_F(HistoryFolderTest, SaveTextRefusalsSayWhy)
{
    EXPECT_NE(m_history.saveText(screenRows({{22, -1, 3, true}}))["error"].toString(), "");
    const QString huge = m_history.saveText(screenRows({{22, INFINITY, 3, true}}))["error"].toString();
    EXPECT_TRUE(huge.contains("BEDROOM 3")) << huge.toStdString();
    EXPECT_NE(m_history.saveText(QVariantList{QVariantMap{}})["error"].toString(), "");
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
        const QVariantMap loaded = m_history.load(f);
        ASSERT_EQ(loaded["error"].toString(), "") << f.toStdString();
        EXPECT_EQ(loaded["rows"].toList()[2].toMap()["length"].toDouble(), 4) << f.toStdString();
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
        int rowsReached;  // rows given at least a length
        double length0, width0;  // row 18's; a width of -1 means the file gave it none
        bool ticked0;
    };
    const QByteArray full = exampleText("4.5-3.6-true").toUtf8();
    const Case cases[] = {
        {"CapitalTrue", "4-3-True", 1, 4, 3, false},
        {"FewerFields", "4-3-true-5", 2, 4, 3, true},
        {"ExtraFields", full + "-9-9-true-junk", 18, 0, 0, false},
        {"NaNAndEmpty", "NaN--true- -x", 2, 0, 0, true},
        {"Empty", "", 1, 0, -1, false},
    };
    for (const Case &c : cases) {
        putFile(QStringLiteral("hand-%1").arg(c.name), c.bytes);
        const QVariantMap loaded = m_history.load(QStringLiteral("hand-%1").arg(c.name));
        ASSERT_EQ(loaded["error"].toString(), "") << c.name;
        const QVariantList rows = loaded["rows"].toList();
        ASSERT_EQ(rows.size(), 18) << c.name;
        const QVariantMap first = rows[0].toMap();
        EXPECT_EQ(first["length"].toDouble(), c.length0) << c.name;
        EXPECT_EQ(first.contains("width") ? first["width"].toDouble() : -1, c.width0) << c.name;
        EXPECT_EQ(first["ticked"].toBool(), c.ticked0) << c.name;
        int reached = 0;
        for (const QVariant &r : rows)
            reached += r.toMap().contains("length");
        EXPECT_EQ(reached, c.rowsReached) << c.name;
    }
    // A length that is no number stays NaN so the row shows it.
    putFile("word", "0-0-false-x-2");
    const QVariantMap second = m_history.load("word")["rows"].toList()[1].toMap();
    EXPECT_TRUE(std::isnan(second["length"].toDouble()));
    EXPECT_EQ(second["width"].toDouble(), 2);
    EXPECT_FALSE(second.contains("ticked"));
    EXPECT_EQ(m_history.load("hand-ExtraFields")["rows"].toList()[2].toMap()["length"].toDouble(), 4.5);
}

TEST_F(HistoryFolderTest, UnreadableFilesChangeNoRowAndSaySo)
{
    putFile("garbage", QByteArray("4-3-true-\xff\xfe-1"));
    putFile("big", QByteArray(int(korvane::kMaxSaveTextBytes) + 1, '1'));
    putFile("justfits", QByteArray(int(korvane::kMaxSaveTextBytes), '1'));
    QDir().mkpath(savesPath("a folder"));
    for (const char *name : {"garbage", "big", "missing", "a folder", "..", "../myHistory/garbage", ""}) {
        const QVariantMap loaded = m_history.load(name);
        EXPECT_TRUE(loaded["error"].toString().startsWith("Not loaded")) << name;
        EXPECT_TRUE(loaded["rows"].toList().isEmpty()) << name;
    }
    EXPECT_EQ(m_history.load("justfits")["error"].toString(), "");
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
