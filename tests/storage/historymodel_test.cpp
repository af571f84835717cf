// The History list model on real files in a temporary folder.
#include "estimatecommand.h"
#include "storage/historymodel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

void PrintTo(const QString &s, std::ostream *os);

namespace {

class HistoryModelTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_tmp.isValid()); }

    QString savesPath(const QString &file = {}) const { return m_tmp.filePath(QStringLiteral("myHistory/") + file); }
    // A file written minutesAgo minutes before now.
    void putFile(const QString &file, const QByteArray &bytes, int minutesAgo) const
    {
        QDir().mkpath(savesPath());
        QFile f(savesPath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const timespec when[2] = {{time(nullptr) - 60 * minutesAgo, 0}, {time(nullptr) - 60 * minutesAgo, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(savesPath(file)).constData(), when, 0), 0);
    }
    QStringList column(int role) const
    {
        QStringList out;
        for (int r = 0; r < m_model.rowCount(); ++r)
            out << m_model.data(m_model.index(r), role).toString();
        return out;
    }

    QTemporaryDir m_tmp;
    HistoryModel m_model{m_tmp.path()};
};

QByteArray saveText(const char *mainBedroom)
{
    QStringList groups(18, QStringLiteral("0-0-false"));
    groups[2] = QString::fromLatin1(mainBedroom);
    return groups.join(u'-').toUtf8();
}

}  // namespace

TEST_F(HistoryModelTest, SavesSortedAsChosenAndOtherFilesApart)
{
    putFile("KORVANE-tiny-kitchen-HISTORY.txt", saveText("3-2-true"), 30);
    putFile("KORVANE-Beach cottage-HISTORY.txt", saveText("4-3-true"), 10);
    putFile("KORVANE-attic-HISTORY.txt", saveText("5-4-true"), 20);
    putFile("notes.txt", "hello", 1);
    putFile(".Ab12Cd.korvane-tmp", "0-0", 0);  // a save being written
    QDir().mkpath(savesPath("photos"));
    QAbstractItemModelTester tester(&m_model, QAbstractItemModelTester::FailureReportingMode::Warning);

    EXPECT_FALSE(m_model.listed());
    EXPECT_EQ(m_model.rowCount(), 0);
    QSignalSpy counted(&m_model, &HistoryModel::countChanged);
    m_model.refresh();
    EXPECT_EQ(counted.count(), 1);
    EXPECT_TRUE(m_model.listed());
    EXPECT_EQ(m_model.saveCount(), 3);

    struct Case { HistoryModel::SortOrder order; QStringList names; };
    const QStringList others{"notes.txt", "photos"};
    for (const Case &c : {Case{HistoryModel::NewestFirst, {"Beach cottage", "attic", "tiny-kitchen"}},
                          Case{HistoryModel::OldestFirst, {"tiny-kitchen", "attic", "Beach cottage"}},
                          Case{HistoryModel::ByName, {"attic", "Beach cottage", "tiny-kitchen"}}}) {
        m_model.setSortOrder(c.order);
        EXPECT_EQ(column(HistoryModel::NameRole), c.names + others) << int(c.order);
        EXPECT_EQ(column(HistoryModel::SectionRole), (QStringList{"", "", "", "Other files", "Other files"})) << int(c.order);
    }
    EXPECT_EQ(column(HistoryModel::IsSaveRole), (QStringList{"true", "true", "true", "false", "false"}));
    // Other files have no rooms and no total: they are not counted as saves.
    EXPECT_EQ(m_model.data(m_model.index(3), HistoryModel::RoomCountRole).toInt(), -1);
    EXPECT_EQ(m_model.data(m_model.index(3), HistoryModel::TotalTextRole).toString(), "");
}

TEST_F(HistoryModelTest, EachSaveShowsItsRoomsAndTheTotalTheCommandLineGives)
{
    putFile("KORVANE-two rooms-HISTORY.txt", saveText("4.5-3.6-true").replace(0, 9, "3-2.5-true"), 5);
    putFile("KORVANE-broken-HISTORY.txt", "4-3-true-\xff", 4);
    m_model.refresh();
    ASSERT_EQ(m_model.rowCount(), 2);
    const int two = m_model.rowOf("KORVANE-two rooms-HISTORY.txt");
    EXPECT_EQ(m_model.data(m_model.index(two), HistoryModel::RoomCountRole).toInt(), 2);
    const auto cli = korvane::cli::runEstimateCommand(
        {"--load", savesPath("KORVANE-two rooms-HISTORY.txt").toStdString(), "total"}, [] { return 0; });
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    // The command line's total, grouped in thousands as the header groups it ("$10,584.74").
    const QString total = m_model.data(m_model.index(two), HistoryModel::TotalTextRole).toString();
    EXPECT_EQ(QString(total).remove(QLocale().groupSeparator()).toStdString(), cli.out);
    EXPECT_TRUE(total.contains(QLocale().groupSeparator())) << total.toStdString();
    const int broken = m_model.rowOf("KORVANE-broken-HISTORY.txt");
    EXPECT_EQ(m_model.data(m_model.index(broken), HistoryModel::RoomCountRole).toInt(), -1);
    EXPECT_EQ(m_model.data(m_model.index(broken), HistoryModel::TotalTextRole).toString(), "Cannot be read");
    EXPECT_EQ(m_model.data(m_model.index(two), HistoryModel::DateTextRole).toString(),
              QLocale().toString(QFileInfo(savesPath("KORVANE-two rooms-HISTORY.txt")).lastModified(), QLocale::ShortFormat));
}

// The totals are today's: with a book of the user's in use, the list shows what the command line
// gives for that book, in its symbol.
TEST_F(HistoryModelTest, TotalsArePricedWithTheBookInUse)
{
    putFile("KORVANE-two rooms-HISTORY.txt", saveText("4.5-3.6-true").replace(0, 9, "3-2.5-true"), 5);
    const std::string json = R"({"name": "Coastal", "symbol": "R", "labour": 0.35, "prices": {"39": 0.19, "40": 61.5}})";
    const korvane::PriceBookResult read = korvane::readPriceBook(json);
    ASSERT_TRUE(read) << read.error;
    HistoryModel::setPriceBookSource([&]() -> const korvane::PriceBook & { return read.book; });
    m_model.refresh();
    const QString shown = m_model.data(m_model.index(0), HistoryModel::TotalTextRole).toString();
    HistoryModel::setPriceBookSource({});
    const QString book = m_tmp.filePath(QStringLiteral("coastal.json"));
    QFile file(book);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(json.data(), qint64(json.size())) == qint64(json.size()));
    file.close();
    const auto cli = korvane::cli::runEstimateCommand(
        {"--prices", book.toStdString(), "--load", savesPath("KORVANE-two rooms-HISTORY.txt").toStdString(), "total"},
        [] { return 0; });
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_EQ(QString(shown).remove(QLocale().groupSeparator()).toStdString(), cli.out);
    EXPECT_TRUE(shown.startsWith(u'R')) << shown.toStdString();
}

TEST_F(HistoryModelTest, ActionsChangeTheFilesAndTheListFollows)
{
    putFile("KORVANE-Beach cottage-HISTORY.txt", saveText("4-3-true"), 3);
    putFile("KORVANE-Lodge-HISTORY.txt", saveText("5-3-true"), 2);
    m_model.refresh();
    QAbstractItemModelTester tester(&m_model, QAbstractItemModelTester::FailureReportingMode::Warning);

    FileAction done = m_model.duplicate("KORVANE-Lodge-HISTORY.txt", "Beach cottage", false);
    EXPECT_EQ(done.kind, HistoryModel::NameInUse);
    EXPECT_EQ(m_model.rowCount(), 2);
    done = m_model.duplicate("KORVANE-Lodge-HISTORY.txt", "Lodge 2", false);
    EXPECT_EQ(done.kind, HistoryModel::NoError);
    EXPECT_EQ(done.error, "");
    EXPECT_EQ(m_model.rowCount(), 3);
    EXPECT_GE(m_model.rowOf("KORVANE-Lodge 2-HISTORY.txt"), 0);

    EXPECT_EQ(m_model.rename("KORVANE-Lodge 2-HISTORY.txt", "Lodge-two", false).error, "");
    EXPECT_EQ(m_model.rowOf("KORVANE-Lodge 2-HISTORY.txt"), -1);
    EXPECT_GE(m_model.rowOf("KORVANE-Lodge-two-HISTORY.txt"), 0);

    // The file vanished after the list was read: refused with the reason, and the row goes.
    QFile::remove(savesPath("KORVANE-Lodge-HISTORY.txt"));
    EXPECT_EQ(m_model.remove("KORVANE-Lodge-HISTORY.txt").error, "Not deleted: the file is gone.");
    EXPECT_EQ(m_model.rowOf("KORVANE-Lodge-HISTORY.txt"), -1);
    EXPECT_EQ(m_model.remove("KORVANE-Lodge-two-HISTORY.txt").error, "");
    EXPECT_EQ(column(HistoryModel::NameRole), QStringList{"Beach cottage"});
}

// Shown again, the list reads the folder only when it changed, and then takes the changes row by
// row, so a view keeps its place and delegates; a new price book prices the totals again.
TEST_F(HistoryModelTest, ShowingAgainTakesOnlyWhatChangedRowByRow)
{
    putFile("KORVANE-Beach cottage-HISTORY.txt", saveText("4-3-true"), 30);
    putFile("KORVANE-Lodge-HISTORY.txt", saveText("5-3-true"), 20);
    // A folder last changed ten minutes ago, as at a later start of the app.
    const auto ageFolder = [&] {
        const timespec when[2] = {{time(nullptr) - 600, 0}, {time(nullptr) - 600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(savesPath()).constData(), when, 0), 0);
    };
    ageFolder();
    m_model.bringUpToDate();
    ASSERT_EQ(column(HistoryModel::NameRole), (QStringList{"Lodge", "Beach cottage"}));
    QAbstractItemModelTester tester(&m_model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy reset(&m_model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&m_model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m_model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&m_model, &QAbstractItemModel::dataChanged);

    m_model.bringUpToDate();
    EXPECT_EQ(reset.count() + inserted.count() + removed.count() + changed.count(), 0) << "nothing changed, nothing moves";

    putFile("KORVANE-attic-HISTORY.txt", saveText("3-2-true"), 25);
    m_model.bringUpToDate();
    EXPECT_EQ(column(HistoryModel::NameRole), (QStringList{"Lodge", "attic", "Beach cottage"}));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 1);

    QFile::remove(savesPath("KORVANE-Lodge-HISTORY.txt"));
    putFile("notes.txt", "x", 1);
    m_model.bringUpToDate();
    EXPECT_EQ(column(HistoryModel::NameRole), (QStringList{"attic", "Beach cottage", "notes.txt"}));
    EXPECT_EQ(m_model.saveCount(), 2);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 2);

    // A save written over in place (the same name, a newer time) moves to its new place.
    putFile("KORVANE-Beach cottage-HISTORY.txt", saveText("6-3-true"), 2);
    m_model.bringUpToDate();
    EXPECT_EQ(column(HistoryModel::NameRole), (QStringList{"Beach cottage", "attic", "notes.txt"}));
    EXPECT_EQ(reset.count(), 0);

    const QString builtIn = m_model.data(m_model.index(0), HistoryModel::TotalTextRole).toString();
    const korvane::PriceBookResult read = korvane::readPriceBook(R"({"name": "Coastal", "symbol": "R", "prices": {}})");
    ASSERT_TRUE(read) << read.error;
    HistoryModel::setPriceBookSource([&]() -> const korvane::PriceBook & { return read.book; });
    m_model.bringUpToDate();
    const QString coastal = m_model.data(m_model.index(0), HistoryModel::TotalTextRole).toString();
    HistoryModel::setPriceBookSource({});
    EXPECT_TRUE(builtIn.startsWith(u'$')) << builtIn.toStdString();
    EXPECT_EQ(coastal, QString(builtIn).replace(0, 1, u'R'));
    EXPECT_EQ(reset.count(), 0);
}

// A folder too large to read on the spot is read on the reading thread: the call returns with
// nothing listed, and the rows come in whole. A save that appears and an order chosen while it
// is read are both in the list once it is done, and a later change still comes row by row.
TEST_F(HistoryModelTest, ALargeFolderFillsInAwayFromTheCallerAndMissesNothingMeanwhile)
{
    const int saves = int(HistoryModel::kReadInPlaceUpTo) + 44;
    QStringList expected{"arrived meanwhile"};
    for (int i = 0; i < saves; ++i) {
        const QString name = QStringLiteral("house %1").arg(i, 3, 10, QLatin1Char('0'));
        putFile("KORVANE-" + name + "-HISTORY.txt", saveText("4-3-true"), 10 + i);
        expected << name;
    }
    putFile("notes.txt", "x", 1);
    expected << "notes.txt";
    QAbstractItemModelTester tester(&m_model, QAbstractItemModelTester::FailureReportingMode::Warning);
    const auto settled = [&] { return QTest::qWaitFor([&] { return !m_model.reading(); }, 30000); };

    // A write an earlier run left: the read removes it once it has listed the folder's names, so
    // a save made after it is gone is one the read has passed by.
    putFile(".Ab12Cd.korvane-tmp", "0-0", 60);
    m_model.bringUpToDate();
    EXPECT_TRUE(m_model.reading());
    EXPECT_FALSE(m_model.listed());
    EXPECT_EQ(m_model.rowCount(), 0);
    for (int waited = 0; QFile::exists(savesPath(".Ab12Cd.korvane-tmp")) && waited < 30000; waited += 5)
        QThread::msleep(5);  // no event loop turns: the rows cannot come in meanwhile
    putFile("KORVANE-arrived meanwhile-HISTORY.txt", saveText("3-3-true"), 0);
    m_model.setSortOrder(HistoryModel::ByName);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_model.reading() && m_model.rowOf("KORVANE-arrived meanwhile-HISTORY.txt") >= 0; }, 30000));
    EXPECT_TRUE(m_model.listed());
    EXPECT_EQ(column(HistoryModel::NameRole), expected);
    EXPECT_EQ(m_model.saveCount(), saves + 1);
    EXPECT_EQ(m_model.data(m_model.index(1), HistoryModel::RoomCountRole).toInt(), 1);

    QSignalSpy reset(&m_model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&m_model, &QAbstractItemModel::rowsRemoved);
    QFile::remove(savesPath("KORVANE-house 007-HISTORY.txt"));
    m_model.bringUpToDate();
    ASSERT_TRUE(settled());
    expected.removeAll("house 007");
    EXPECT_EQ(column(HistoryModel::NameRole), expected);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
}
