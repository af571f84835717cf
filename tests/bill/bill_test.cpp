// The full bill: the document the engine builds, and the files its writers make, read back
// with the tools a recipient would use (Python's csv module, openpyxl, poppler's pdftotext).

#include "billcsv.h"
#include "billdocument.h"
#include "billpdf.h"
#include "billxlsx.h"
#include "estimate_fixture.h"
#include "readback.h"
#include "numtext.h"
#include "reports.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <signal.h>
#include <sstream>
#include <sys/resource.h>

using namespace korvane;
using korvane::testing_support::House;
using namespace korvane::testing_support;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWeb = kBillWeb;

std::tm madeAt()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 23;
    t.tm_hour = 9;
    t.tm_min = 5;
    return t;
}

BillDocument documentOf(const House &house, std::string name = {})
{
    return buildBillDocument({house.estimate.sheet(), house.rows, std::move(name), madeAt(), builtInPriceBook(),
                              std::string(kWeb)});
}

struct HouseCase {
    const char *name;
    std::function<void(House &)> build;
};

void everyRoom(House &h)
{
    for (int row = kFirstRoomRow; row <= kLastRoomRow; ++row)
        h.room(row, numberText(3.1 + 0.13 * (row - kFirstRoomRow)), numberText(2.7 + 0.07 * (row % 5)));
}

const HouseCase kHouses[] = {
    {"NoRoom", [](House &) {}},
    {"MainBedroom", [](House &h) { h.room(20, "4", "3.5"); }},
    {"EveryRoom", everyRoom},
    {"NaNRoom", [](House &h) { h.room(20, "4", "3.5").room(29, "4,5", "3"); }},
    {"WidthWithoutLength", [](House &h) { h.room(29, "0", "3"); }},
};

class BillFiles : public testing::TestWithParam<HouseCase> {
protected:
    void SetUp() override { GetParam().build(house); }
    House house;
    TempDir dir;
};

TEST_P(BillFiles, CsvReadsBackToTheStageCosts)
{
    const fs::path file = dir / "bill.csv";
    ASSERT_TRUE(writeFileAtomically(file.string(), billCsv(documentOf(house))));
    EXPECT_EQ(readBack("csv", file), expectedSummary(house.estimate.sheet(), false)) << GetParam().name;
}

TEST_P(BillFiles, XlsxReadsBackToTheStageCosts)
{
    const fs::path file = dir / "bill.xlsx";
    const FileWriteResult written = writeBillXlsx(documentOf(house), file.string());
    ASSERT_TRUE(written) << written.error;
    EXPECT_EQ(readBack("xlsx", file), expectedSummary(house.estimate.sheet(), true)) << GetParam().name;
}

TEST_P(BillFiles, PdfReadsBackToTheStageCosts)
{
    const fs::path file = dir / "bill.pdf";
    const FileWriteResult written = writeBillPdf(documentOf(house), file.string());
    ASSERT_TRUE(written) << written.error;
    int pages = 0;
    EXPECT_EQ(dropPagesLine(readBack("pdf", file), &pages), expectedSummary(house.estimate.sheet(), true)) << GetParam().name;
    EXPECT_GE(pages, 2) << "the column heads are checked on every page after the first";
}

INSTANTIATE_TEST_SUITE_P(Houses, BillFiles, testing::ValuesIn(kHouses),
                         [](const auto &i) { return std::string(i.param.name); });

TEST(BillFiles, GrandTotalIsTheHeadersTotal)
{
    for (const HouseCase &c : kHouses) {
        House house;
        c.build(house);
        const BillDocument doc = documentOf(house);
        const std::string valx = house.estimate.valx().value_or("$0.00");
        if (doc.grandTotal.cents)
            EXPECT_EQ("$" + billAmountText(doc.grandTotal), valx) << c.name;
        else
            EXPECT_EQ(valx, "$NaN") << c.name;
    }
}

// A stage whose three items are each half a cent: each prints as a cent, their sum as one.
TEST(BillDocument, RoundingLineCarriesWhatTheCentsMiss)
{
    House house;
    Worksheet &ws = house.estimate.sheet();
    for (int row : {39, 40, 41}) {
        ws.set(Col::D, row, 1);
        ws.set(Col::U, row, 0.005);
        ws.set(Col::E, row, 0.005);
    }
    ws.set(Col::E, kSubtotalRow, 0.015);
    ws.set(Col::E, kLabourRow, 0.006);
    ws.set(Col::E, kTotalRow, 0.021);
    const BillDocument doc = documentOf(house);
    const BillStageSection &slab = doc.stages.front();
    ASSERT_EQ(slab.lines.size(), 3u);
    for (const BillLine &line : slab.lines)
        EXPECT_EQ(billAmountText(line.amount), "0.01");
    EXPECT_EQ(billAmountText(slab.subtotal), "0.01");
    ASSERT_TRUE(slab.rounding);
    EXPECT_EQ(*slab.rounding, -2);

    const std::string csv = billCsv(doc);
    EXPECT_NE(csv.find("SLAB,,Rounding,,,,-0.02\r\nSLAB,,Stage subtotal,,,,0.01\r\n"), std::string::npos) << csv;
    TempDir dir;
    for (const char *kind : {"csv", "xlsx", "pdf"}) {
        const fs::path file = dir / (std::string("r.") + kind);
        const FileWriteResult w = std::string(kind) == "csv"    ? writeFileAtomically(file.string(), csv)
                                  : std::string(kind) == "xlsx" ? writeBillXlsx(doc, file.string())
                                                                : writeBillPdf(doc, file.string());
        ASSERT_TRUE(w) << w.error;
        std::string summary = readBack(kind, file);
        EXPECT_NE(summary.find("STAGE SLAB items=3 unpriced=0 subtotal=0.01 labour=0.01 total=0.02"), std::string::npos)
            << kind << "\n" << summary;
    }
}

TEST(BillDocument, HeadingAndRoomSchedule)
{
    House house;
    house.room(20, "4", "3.5").room(29, "4,5", "3");
    BillDocument doc = documentOf(house);
    EXPECT_EQ(doc.estimateName, "Unsaved estimate");
    EXPECT_EQ(documentOf(house, "Smith farm").estimateName, "Smith farm");
    EXPECT_EQ(doc.madeAt, "2026-12-23 09:05");
    EXPECT_EQ(billPricesText(doc), "Prices: Built-in prices");
    EXPECT_EQ(doc.makerWebAddress, kWeb);
    ASSERT_EQ(doc.rooms.size(), 2u);
    EXPECT_EQ(doc.rooms[0].name, "MAIN BEDROOM");
    EXPECT_DOUBLE_EQ(doc.rooms[0].area, 14.0);
    EXPECT_EQ(doc.rooms[1].name, "KITCHEN");
    EXPECT_TRUE(std::isnan(doc.rooms[1].length));
    EXPECT_EQ(doc.rooms[1].lengthText, "4,5") << "the schedule shows what needs correcting";
    EXPECT_TRUE(std::isnan(doc.floorArea));

    House bedroom;
    bedroom.room(20, "4", "3.5");
    doc = documentOf(bedroom);
    EXPECT_DOUBLE_EQ(doc.wallLength230, 7.615);
    EXPECT_DOUBLE_EQ(doc.wallLength115, 3.5);
    EXPECT_DOUBLE_EQ(doc.floorArea, 15.3225);
    EXPECT_DOUBLE_EQ(doc.roofArea, 22.02609375);
}

TEST(BillDocument, ItemsThatAreNoNumberAreListedAndCounted)
{
    House house;
    house.room(20, "4", "3.5").room(29, "4,5", "3");
    const BillDocument doc = documentOf(house);
    int unpriced = 0;
    for (const BillStageSection &s : doc.stages) {
        bool any = false;
        for (const BillLine &line : s.lines) {
            if (!line.priced()) {
                ++unpriced, any = true;
                EXPECT_EQ(billAmountText(line.amount), kNoFigure) << s.name << " row " << line.row;
            }
        }
        if (any) {
            EXPECT_FALSE(s.rounding) << s.name;
            EXPECT_EQ(billMoneyText(s.subtotal, "$"), kNoFigure) << s.name;
        }
    }
    EXPECT_GT(unpriced, 0);
    EXPECT_EQ(doc.unpricedItems, unpriced);
    EXPECT_EQ(billUnpricedNote(doc), std::to_string(unpriced) + " items could not be priced: check the room sizes");
    EXPECT_EQ(billAmountText(doc.grandTotal), kNoFigure);
    EXPECT_EQ(billUnpricedNote(documentOf(House{})), "");
}

struct QuantityCase {
    const char *name;
    double quantity;
    const char *text;
};
class BillQuantity : public testing::TestWithParam<QuantityCase> {};
TEST_P(BillQuantity, AtMostThreeDecimals)
{
    EXPECT_EQ(billQuantityText(GetParam().quantity), GetParam().text) << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(Rows, BillQuantity, testing::Values(
    QuantityCase{"Whole", 794, "794"},
    QuantityCase{"ThreeDecimals", 7.615, "7.615"},
    QuantityCase{"Rounded", 12.3166251, "12.317"},
    QuantityCase{"TrailingZerosDropped", 2.5, "2.5"},
    QuantityCase{"RoundsToWhole", 5.0004, "5"},
    QuantityCase{"Tiny", 1e-7, "0"},
    QuantityCase{"NegativeTinyIsZero", -1e-7, "0"},
    QuantityCase{"Large", 1e21, "1000000000000000000000"},
    QuantityCase{"NaN", NAN, "\u2014"},
    QuantityCase{"Infinity", INFINITY, "\u2014"}),
    [](const auto &i) { return std::string(i.param.name); });

// The writers replace a file whole or leave it as it was, and leave no temporary file behind.
class BillWriteFailure : public testing::Test {
protected:
    void expectOnlyOld(const fs::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1) << "a leftover file";
    }
    TempDir dir;
    House house;
};

TEST_F(BillWriteFailure, MissingFolderIsSaidAndNothingIsMade)
{
    const BillDocument doc = documentOf(house);
    const std::string target = (dir / "no-such-folder/bill").string();
    for (const FileWriteResult &r : {writeFileAtomically(target + ".csv", billCsv(doc)), writeBillXlsx(doc, target + ".xlsx"),
                                     writeBillPdf(doc, target + ".pdf")}) {
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find("no-such-folder"), std::string::npos) << r.error;
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(BillWriteFailure, FullDiskKeepsTheOldFile)
{
    everyRoom(house);
    const BillDocument doc = documentOf(house);
    const fs::path csv = dir / "bill.csv", xlsx = dir / "bill.xlsx", pdf = dir / "bill.pdf";
    for (const fs::path &file : {csv, xlsx, pdf}) {
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
        std::ofstream(file) << "old";
        // A file size limit makes writes past it fail with EFBIG, as a full disk would.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        const auto previous = signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        const FileWriteResult r = file == csv    ? writeFileAtomically(file.string(), billCsv(doc))
                                  : file == xlsx ? writeBillXlsx(doc, file.string())
                                                 : writeBillPdf(doc, file.string());
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, previous);
        EXPECT_FALSE(r) << file;
        EXPECT_NE(r.error.find(file.filename().string()), std::string::npos) << r.error;
        expectOnlyOld(file);
    }
}

}  // namespace
