// prices.json on real files in a temporary folder.
#include "prices/pricestore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

using korvane::PriceBook;
using korvane::PriceStore;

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
    EXPECT_TRUE(error.startsWith("The prices could not be kept")) << error.toStdString();
    EXPECT_EQ(contentOf("prices.json").toStdString(), korvane::priceBookJson(ownBook()));
    EXPECT_EQ(files(), QStringList{"prices.json"});
}

}  // namespace
