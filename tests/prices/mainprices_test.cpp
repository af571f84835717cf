// The price book through Main, as the screens use it, with prices.json in a temporary data folder.
#include "home/homeform.h"
#include "main.h"
#include "platform/recordingplatform.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Defined beside the store's tests, in the same program: failures show texts, not bytes.
void PrintTo(const QString &s, std::ostream *os);

namespace {

// Gives each test a data folder of its own, named to the program by KORVANE_DATA_DIR. Main reads
// the book from there when it is constructed, so tests build it in their own body, after SetUp,
// and place any file it should find before that.
class MainPrices : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_oldDataDir = qgetenv("KORVANE_DATA_DIR");
        qputenv("KORVANE_DATA_DIR", m_tmp.path().toUtf8());
    }
    // Runs after the locals of the test body are gone, so no Main is left when the variable
    // changes back.
    void TearDown() override { qputenv("KORVANE_DATA_DIR", m_oldDataDir); }

    // The main bedroom of the worked example: $3984.15 at the built-in prices.
    static void typeHouse(Main &m)
    {
        m.init();
        HomeForm rooms(&m);
        rooms.edit(2, true, QStringLiteral("4"), QStringLiteral("3.5"));
    }
    // Only joins the names; the file need not exist, which the missing-import case uses.
    QString path(const QString &file) const { return m_tmp.filePath(file); }
    QStringList files() const { return QDir(m_tmp.path()).entryList(QDir::Files, QDir::Name); }
    // Checks with EXPECT because gtest's ASSERT macros return without a value and so work only in
    // void functions. The file closes on return, before the caller imports it.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path(name);
    }

    QTemporaryDir m_tmp;
    QByteArray m_oldDataDir;
};

TEST_F(MainPrices, EditedPriceMovesTheHeaderTotalAndResetBringsItBack)
{
    Main m;
    typeHouse(m);
    ASSERT_EQ(m.valx(), QStringLiteral("$3984.15"));
    // The spies come after typeHouse, so they count only what the price edits set off.
    QSignalSpy totals(&m, &Main::valxChanged);
    QSignalSpy chains(&m, &Main::recalculated);

    // An empty string means the edit was accepted; otherwise the text says why not. The built-in
    // price of row 39 is 0.15.
    EXPECT_EQ(m.prices()->setPrice(39, QStringLiteral("0.2")), QString());
    EXPECT_EQ(chains.count(), 1) << "one change of the book, one recalculation";
    EXPECT_EQ(totals.count(), 1);
    EXPECT_NE(m.valx(), QStringLiteral("$3984.15"));
    EXPECT_TRUE(m.valx().startsWith(u'$'));
    // The first edit of the built-in prices starts the user's own dated book, and keeps it.
    EXPECT_EQ(m.prices()->name(), QStringLiteral("Own prices"));
    EXPECT_EQ(m.prices()->date(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_FALSE(m.prices()->builtIn());
    EXPECT_EQ(files(), QStringList{"prices.json"});
    EXPECT_TRUE(m.reports()->billText(0).contains(QStringLiteral("\nPrices: Own prices, ") + m.prices()->date() + u'\n'));

    // A symbol of several characters: the header still reads the amount after it.
    EXPECT_EQ(m.prices()->setSymbol(QStringLiteral("Fr.")), QString());
    EXPECT_TRUE(m.valx().startsWith(QStringLiteral("Fr.")));
    EXPECT_TRUE(m.valxIsNumber());
    // QString::remove changes the string it is called on, so it works on a copy of the text.
    EXPECT_EQ(QString(m.totalText()).remove(u','), m.valx());  // grouped for the screen
    EXPECT_EQ(m.reports()->moneyText(12.5), QStringLiteral("Fr. 12.50"));

    // The reset takes back the symbol as well as the price: the total starts with $ again, not Fr.
    m.prices()->resetToBuiltIn();
    EXPECT_EQ(m.valx(), QStringLiteral("$3984.15"));
    EXPECT_TRUE(m.prices()->builtIn());
    EXPECT_TRUE(files().isEmpty()) << "the built-in book is kept as no file";
    EXPECT_FALSE(m.reports()->billText(0).contains(QStringLiteral("Prices:")));
}

TEST_F(MainPrices, BookSurvivesARestart)
{
    // Declared outside the block so that the first total outlives the Main that made it.
    QString total;
    {
        // The block destroys this Main before the second is built, so the second can know the
        // edits only from the file.
        Main first;
        typeHouse(first);
        ASSERT_EQ(first.prices()->setSymbol(QStringLiteral("R")), QString());
        ASSERT_EQ(first.prices()->setLabour(QStringLiteral("0.35")), QString());
        ASSERT_EQ(first.prices()->setPrice(43, QStringLiteral("14.75")), QString());
        total = first.valx();
    }
    Main again;
    EXPECT_TRUE(again.keptPrices()->notice().isEmpty());
    EXPECT_FALSE(again.hasValx()) << "reading the book at start calculates nothing";
    EXPECT_EQ(again.prices()->symbol(), QStringLiteral("R"));
    EXPECT_EQ(again.prices()->labourText(), QStringLiteral("0.35"));
    // The rooms are typed again because the book holds prices, not the house; equal totals then
    // mean that price, labour and symbol all came back.
    typeHouse(again);
    EXPECT_EQ(again.valx(), total);
    EXPECT_TRUE(total.startsWith(u'R'));
}

TEST_F(MainPrices, UnreadableBookIsSetAsideAndReportedOnce)
{
    // Well-formed JSON with one bad value: the negative price turns down the whole book, its name
    // and symbol included, and the built-in prices stay in force.
    writeFile(QStringLiteral("prices.json"), R"({"name": "Mine", "symbol": "R", "prices": {"40": -1}})");
    Main m;
    EXPECT_TRUE(m.prices()->builtIn());
    EXPECT_TRUE(m.keptPrices()->notice().contains(QStringLiteral("the price -1 is negative"))) << m.keptPrices()->notice().toStdString();
    const QStringList left = files();
    // One file, so the book was renamed and not copied. The size is asserted because left[0] would
    // be out of range on an empty list.
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(QStringLiteral("prices-unreadable-")));
    typeHouse(m);
    EXPECT_EQ(m.valx(), QStringLiteral("$3984.15"));
    QSignalSpy notices(m.keptPrices(), &KeptPrices::noticeChanged);
    m.keptPrices()->dismiss();
    EXPECT_TRUE(m.keptPrices()->notice().isEmpty());
    // Dismissing tells the screen once that the notice has gone.
    EXPECT_EQ(notices.count(), 1);
    // The next start finds no book and says nothing.
    Main next;
    EXPECT_TRUE(next.keptPrices()->notice().isEmpty());
}

TEST_F(MainPrices, RefusedEditsChangeNothing)
{
    Main m;
    typeHouse(m);
    QSignalSpy chains(&m, &Main::recalculated);
    struct Case {
        const char *name;
        QString error;
    };
    // Row 39 is Common bricks in the built-in book, so a line calling it Pit sand points to
    // shifted rows. It is refused even though its number and price would pass by themselves.
    const QString csv = writeFile(QStringLiteral("shifted.csv"), "row,item,unit,unit price\r\n39,Pit sand,M3,1\r\n");
    // All eight edits run while the array is being filled, one after another, and their errors are
    // checked afterwards. The checks at the end of the test therefore cover the lot.
    const Case cases[] = {
        {"CommaDecimal", m.prices()->setPrice(40, QStringLiteral("12,50"))},
        {"Negative", m.prices()->setPrice(40, QStringLiteral("-1"))},
        {"UnpricedRow", m.prices()->setPrice(57, QStringLiteral("1"))},
        {"Labour", m.prices()->setLabour(QStringLiteral("11"))},
        {"Date", m.prices()->setDate(QStringLiteral("2026-02-30"))},
        {"Symbol", m.prices()->setSymbol(QStringLiteral("DOLLARS!!"))},
        {"Import", m.prices()->importFile(QUrl::fromLocalFile(csv))},
        {"ImportMissing", m.prices()->importFile(QUrl::fromLocalFile(path(QStringLiteral("none.json"))))},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(c.error.isEmpty()) << c.name;
    EXPECT_TRUE(cases[6].error.contains(QStringLiteral("line 2"))) << cases[6].error.toStdString();
    // A price that would make the totals infinite is refused with the bound, as typed or imported.
    const QString json = writeFile(QStringLiteral("huge.json"), R"({"prices": {"40": 1e308}})");
    // The bound itself is refused too: 1000000000 is not below 1000000000.
    for (const QString &huge : {m.prices()->setPrice(40, QStringLiteral("1e308")), m.prices()->setPrice(40, QStringLiteral("1000000000")),
                                m.prices()->importFile(QUrl::fromLocalFile(json))})
        EXPECT_TRUE(huge.contains(QStringLiteral("is not below 1000000000 per unit"))) << huge.toStdString();
    // No refused edit may reach the calculation, start the user's own book or write a file.
    EXPECT_EQ(chains.count(), 0);
    EXPECT_TRUE(m.prices()->builtIn());
    EXPECT_EQ(m.valx(), QStringLiteral("$3984.15"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("prices.json"))));
}

TEST_F(MainPrices, SharedBookImportsBackToTheSamePrices)
{
    Main m;
    RecordingPlatform platform;
    m.setPlatform(&platform);
    typeHouse(m);
    ASSERT_EQ(m.prices()->setPrice(95, QStringLiteral("2.05")), QString());
    ASSERT_EQ(m.prices()->setSymbol(QStringLiteral("€")), QString());
    const QString edited = m.valx();
    // Each round exports the edited book, resets, and imports it back. JSON goes first because it
    // restores everything, so the CSV round starts from the same edited prices.
    for (const QString format : {QStringLiteral("json"), QStringLiteral("csv")}) {
        platform.clear();
        m.prices()->share(format);
        ASSERT_EQ(platform.calls().size(), 1);
        const QString text = platform.calls()[0].text;
        EXPECT_EQ(text, m.prices()->exportText(format));
        const QString file = writeFile(QStringLiteral("shared.") + format, text.toUtf8());
        // Without the reset the edits would still be in force, and an import that did nothing
        // would pass. The text was taken before it for the same reason.
        m.prices()->resetToBuiltIn();
        ASSERT_EQ(m.prices()->importFile(QUrl::fromLocalFile(file)), QString()) << format.toStdString();
        // The CSV form carries prices only: the symbol stays the built-in one.
        EXPECT_EQ(m.valx(), format == QLatin1String("json") ? edited : QStringLiteral("$") + edited.mid(1)) << format.toStdString();
        // The CSV round ends with the built-in symbol, so € is set again for whatever round
        // follows.
        ASSERT_EQ(m.prices()->setSymbol(QStringLiteral("€")), QString());
    }
}

TEST_F(MainPrices, SearchFiltersTheRowsByName)
{
    Main m;
    PricesForm *form = m.prices();
    // 174 rows less the 15 without a price leaves 159 in the list.
    EXPECT_EQ(form->rowCount(), 174 - 15);
    form->setSearch(QStringLiteral("CEMENT"));
    ASSERT_EQ(form->rowCount(), 3) << "the solvent cement row has no price";
    // The index is the place in the filtered list, while RowRole gives the row number of the book,
    // the number setPrice takes. Here place 0 is row 43.
    EXPECT_EQ(form->data(form->index(0), PricesForm::RowRole).toInt(), 43);
    EXPECT_EQ(form->data(form->index(1), PricesForm::RowRole).toInt(), 54);
    EXPECT_EQ(form->data(form->index(2), PricesForm::RowRole).toInt(), 93);
    EXPECT_EQ(form->data(form->index(1), PricesForm::PriceTextRole).toString(), QStringLiteral("16"));
    form->setSearch(QStringLiteral("no such item"));
    EXPECT_EQ(form->rowCount(), 0);
    // An empty search brings back the full list, so place 0 is row 39 again, the row edited below.
    form->setSearch({});
    EXPECT_EQ(form->data(form->index(0), PricesForm::ItemRole).toString(), QStringLiteral("Common bricks"));
    EXPECT_FALSE(form->data(form->index(0), PricesForm::EditedRole).toBool());
    // Blanks around the typed price are dropped: " 0.25 " is accepted and shown as 0.25.
    ASSERT_EQ(form->setPrice(39, QStringLiteral(" 0.25 ")), QString());
    EXPECT_TRUE(form->data(form->index(0), PricesForm::EditedRole).toBool());
    EXPECT_EQ(form->data(form->index(0), PricesForm::PriceTextRole).toString(), QStringLiteral("0.25"));
    // The built-in price stays readable beside the edited one, so a screen can show both.
    EXPECT_EQ(form->data(form->index(0), PricesForm::BuiltInTextRole).toString(), QStringLiteral("0.15"));
}

}  // namespace
