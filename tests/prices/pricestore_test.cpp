// prices.json on real files in a temporary folder.
#include "prices/pricestore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "specialfiles.h"

#include <csignal>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <sys/wait.h>

#include <sys/resource.h>

using korvane::PriceBook;
using korvane::PriceStore;
using namespace korvane::testing_support;

void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

PriceBook ownBook()
{
    return korvane::readPriceBookJson(R"({"name": "Coastal suppliers", "date": "2026-12-01", "symbol": "R", "labour": 0.35, "prices": {"40": 61.5}})").book;
}

class PriceStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_tmp.isValid()); }

    QByteArray contentOf(const QString &file) const
    {
        QFile f(m_tmp.filePath(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    void putFile(const QString &file, const QByteArray &bytes) const
    {
        QFile f(m_tmp.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QStringList files() const { return QDir(m_tmp.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir m_tmp;
    PriceStore m_store{m_tmp.path()};
};

TEST_F(PriceStoreTest, NoFileIsTheBuiltInBookWithoutNotice)
{
    const auto loaded = m_store.load();
    EXPECT_TRUE(loaded.book.isBuiltIn());
    EXPECT_TRUE(loaded.notice.isEmpty());
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(PriceStoreTest, BookSurvivesAndTheBuiltInOneIsNoFile)
{
    ASSERT_EQ(m_store.save(ownBook()), QString());
    EXPECT_EQ(files(), QStringList{"prices.json"});
    EXPECT_EQ(contentOf("prices.json").toStdString(), korvane::priceBookJson(ownBook()));
    const auto loaded = PriceStore(m_tmp.path()).load();
    EXPECT_EQ(loaded.book, ownBook());
    EXPECT_TRUE(loaded.notice.isEmpty());

    ASSERT_EQ(m_store.save(korvane::builtInPriceBook()), QString());
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(PriceStoreTest, BadFilesAreSetAsideAndReported)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *reason;
    };
    const Case cases[] = {
        {"Truncated", QByteArray::fromStdString(korvane::priceBookJson(ownBook())).left(200), "not valid JSON"},
        {"Refused", R"({"name": "N", "labour": 11})", "the labour rate 11 is outside 0 to 10"},
        {"Csv", "row,item,unit,unit price\r\n", "not valid JSON"},
    };
    for (const Case &c : cases) {
        for (const QString &f : files())
            QFile::remove(m_tmp.filePath(f));
        putFile("prices.json", c.bytes);
        const auto loaded = m_store.load();
        EXPECT_TRUE(loaded.book.isBuiltIn()) << c.name;
        EXPECT_TRUE(loaded.notice.contains(QLatin1String(c.reason))) << c.name << ": " << loaded.notice.toStdString();
        EXPECT_FALSE(loaded.notice.contains(u'\n')) << c.name;
        const QStringList left = files();
        ASSERT_EQ(left.size(), 1) << c.name;
        EXPECT_TRUE(left[0].startsWith("prices-unreadable-") && left[0].endsWith(".json")) << c.name;
        EXPECT_TRUE(loaded.notice.contains(left[0])) << c.name;
        EXPECT_EQ(contentOf(left[0]), c.bytes) << c.name;
    }
}

TEST_F(PriceStoreTest, SecondBadFileInTheSameSecondIsKeptBesideTheFirst)
{
    putFile("prices.json", "{");
    m_store.load();
    putFile("prices.json", "[");
    m_store.load();
    const QStringList left = files();
    ASSERT_EQ(left.size(), 2);
    EXPECT_NE(contentOf(left[0]), contentOf(left[1]));
}

TEST_F(PriceStoreTest, FullDiskKeepsTheOldBook)
{
    ASSERT_EQ(m_store.save(ownBook()), QString());
    PriceBook bigger = ownBook();
    bigger.name = std::string(90, 'x');
    // Writes past the limit fail with EFBIG, as on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = m_store.save(bigger);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, "The prices could not be kept: the device is full.");
    EXPECT_EQ(contentOf("prices.json").toStdString(), korvane::priceBookJson(ownBook()));
    EXPECT_EQ(files(), QStringList{"prices.json"});
}

// What stands at prices.json when the book is kept: anything but a file is refused with the
// reason and left as it was; a link is followed and stays; a replaced book keeps its mode.
TEST_F(PriceStoreTest, KeepingTheBookFollowsTheOneRuleOfWriteTargets)
{
    const std::string target = QFile::encodeName(m_store.path()).toStdString();
    for (const Special s : kEverySpecial) {
        ASSERT_TRUE(makeSpecial(s, target)) << specialName(s);
        const QString error = m_store.save(ownBook());
        EXPECT_TRUE(error.startsWith("The prices could not be kept: it is a")) << specialName(s) << ": " << error.toStdString();
        EXPECT_TRUE(error.contains("not a file")) << error.toStdString();
        EXPECT_EQ(typeAt(target), typeOf(s)) << specialName(s);
        std::filesystem::remove_all(target);
    }
    putFile("elsewhere.json", "{}");
    ASSERT_TRUE(QFile::setPermissions(m_tmp.filePath("elsewhere.json"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_EQ(::symlink("elsewhere.json", target.c_str()), 0);
    ASSERT_EQ(m_store.save(ownBook()), QString());
    EXPECT_EQ(typeAt(target), mode_t(S_IFLNK));
    EXPECT_EQ(contentOf("elsewhere.json").toStdString(), korvane::priceBookJson(ownBook()));
    EXPECT_EQ(permissionsOf(QFile::encodeName(m_tmp.filePath("elsewhere.json")).toStdString()), mode_t(0600));
    EXPECT_EQ(files(), (QStringList{"elsewhere.json", "prices.json"}));
}

// A FIFO named prices.json at start: read at once as no file (never waited on), set aside, and
// the built-in book used. Run in a child, so that a reader that waits fails the test rather than
// hanging it.
TEST_F(PriceStoreTest, AFifoAtStartIsSetAsideWithoutWaiting)
{
    ASSERT_TRUE(makeSpecial(Special::Fifo, QFile::encodeName(m_store.path()).toStdString()));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        const korvane::PriceStoreLoad load = m_store.load();
        _exit(load.book.isBuiltIn() && load.notice.contains("it is a pipe (FIFO), not a file") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the start waited on the FIFO until killed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const QStringList all = QDir(m_tmp.path()).entryList(QDir::System | QDir::Files | QDir::Hidden);
    ASSERT_EQ(all.size(), 1) << all.join(u' ').toStdString();
    EXPECT_TRUE(all.first().startsWith("prices-unreadable-")) << all.first().toStdString();
}

TEST_F(PriceStoreTest, OnlyTheWritersStaleTemporariesGoAtStart)
{
    const timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    for (const char *name : {".Ab12Cd.korvane-tmp", "prices.json.Ab12Cd", ".prices.json.backup"}) {
        putFile(name, "x");
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(m_tmp.filePath(name)).constData(), old, 0), 0);
    }
    EXPECT_TRUE(m_store.load().book.isBuiltIn());
    EXPECT_EQ(files(), (QStringList{".prices.json.backup", "prices.json.Ab12Cd"}));
}

}  // namespace
