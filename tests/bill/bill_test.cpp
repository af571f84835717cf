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
    return buildBillDocument({house.estimate.sheet(), house.rows, std::move(name), madeAt(), house.estimate.priceBook(),
                              std::string(kWeb)});
}

void everyRoom(House &h)
{
    for (int row = kFirstRoomRow; row <= kLastRoomRow; ++row)
        h.room(row, numberText(3.1 + 0.13 * (row - kFirstRoomRow)), numberText(2.7 + 0.07 * (row % 5)));
}

struct HouseCase {
    const char *name;
    std::function<void(House &)> build;
};

const HouseCase kHouses[] = {
    {"OneRoom", [](House &h) { h.room(20, "4", "3.5"); }},
    {"EveryRoom", everyRoom},
    {"BadSize", [](House &h) { h.room(20, "4", "3.5").room(29, "4,5", "3"); }},
    {"TenDigitSizes", [](House &h) { h.room(20, "1234567890", "9876543210").room(29, "4", "3"); }},
    {"SizeOf1e9", [](House &h) { h.room(20, "1e9", "3.5"); }},
};

// The four books a contractor's bills came in: the built-in dollars, rands at 35 % labour, euros
// with no labour, and shillings with rates to three decimals.
PriceBook bookOf(std::string_view symbol)
{
    PriceBook book = builtInPriceBook();
    if (symbol == "$")
        return book;
    book.symbol = symbol;
    book.name = std::string(symbol) + " book";
    if (symbol == "R")
        book.labour = 0.35, book.currency = "ZAR";
    if (symbol == "\u20ac")
        book.labour = 0, book.currency = "EUR";
    if (symbol == "KSh") {
        book.labour = 0.125, book.currency = "KES";
        for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
            if (isPricedRow(row))  // 1.3 times the dollars, with a tail of thousandths
                book.prices[std::size_t(row - kFirstItemRow)] = textToNumber(
                    billQuantityText(decimalFigure(book.price(row) * 1.3 + 0.001 * (row % 7), kQuantityDecimals)));
    }
    return book;
}
const std::array<std::string_view, 4> kBooks = {"$", "R", "\u20ac", "KSh"};

using BillCase = std::tuple<HouseCase, std::string_view>;

class BillFiles : public testing::TestWithParam<BillCase> {
protected:
    void SetUp() override
    {
        house.estimate.setPriceBook(bookOf(std::get<1>(GetParam())));
        std::get<0>(GetParam()).build(house);
    }
    std::string written(const std::string &kind, const BillDocument &doc)
    {
        const fs::path file = dir / ("bill." + kind);
        const FileWriteResult w = kind == "csv"    ? writeFileAtomically(file.string(), billCsv(doc))
                                  : kind == "xlsx" ? writeBillXlsx(doc, file.string())
                                                   : writeBillPdf(doc, file.string());
        EXPECT_TRUE(w) << w.error;
        return file.string();
    }
    House house;
    TempDir dir;
};

std::string withoutNote(const std::string &summary)
{
    return summary.substr(0, summary.rfind("NOTE "));
}

// The script checks each file as a contractor would (every line multiplies out, every column
// foots); here the three formats must say the same, list every item, and end on the header's total.
TEST_P(BillFiles, EveryLineMultipliesOutEveryColumnFootsAndTheGrandTotalIsTotal)
{
    const BillDocument doc = documentOf(house);
    const double labour = house.estimate.priceBook().labour;
    const std::string csv = readBack("csv", written("csv", doc), labour);
    const std::string xlsx = readBack("xlsx", written("xlsx", doc), labour);
    int pages = 0;
    const std::string pdf = dropPagesLine(readBack("pdf", written("pdf", doc), labour), &pages);
    EXPECT_EQ(countsOf(csv), expectedCounts(house.estimate.sheet()));
    EXPECT_EQ(summaryGrandTotal(csv), headerTotal(house.estimate.valx(), house.estimate.priceBook().symbol));
    // A spreadsheet's figures are doubles: beyond 2^53 cents its file holds the nearest one.
    if (doc.grandTotal && *doc.grandTotal < (BillUnits(1) << 53))
        EXPECT_EQ(withoutNote(xlsx), withoutNote(csv));
    EXPECT_EQ(withoutNote(pdf), withoutNote(csv));
    EXPECT_EQ(pdf.substr(pdf.rfind("NOTE ")), xlsx.substr(xlsx.rfind("NOTE ")));
    EXPECT_GE(pages, 2) << "the column heads are checked on every page after the first";
}

INSTANTIATE_TEST_SUITE_P(HousesAndBooks, BillFiles, testing::Combine(testing::ValuesIn(kHouses), testing::ValuesIn(kBooks)),
                         [](const auto &i) {
                             const std::string_view b = std::get<1>(i.param);
                             return std::string(std::get<0>(i.param).name) + (b == "$" ? "Dollar" : b == "R" ? "Rand" : b == "KSh" ? "Shilling" : "Euro");
                         });

// A spreadsheet that works the bill out again gets every figure the file stores, and a new labour
// rate in the one cell moves every stage's labour.
class BillRecalculation : public BillFiles {};

TEST_P(BillRecalculation, GnumericGivesBackEveryFigureAndFollowsTheLabourCell)
{
    const BillDocument doc = documentOf(house);
    const std::string file = written("xlsx", doc);
    const std::string again = (dir / "again.xlsx").string();
    const std::string script = "/usr/bin/python3 " KORVANE_BILL_READBACK " ";
    // The stored results zeroed first, so that only the recalculation can give them back.
    const std::string zeroed = (dir / "zeroed.xlsx").string();
    ASSERT_EQ(run(script + "zeroed '" + file + "' '" + zeroed + "' 2>&1").status, 0);
    ASSERT_EQ(run("ssconvert --recalc '" + zeroed + "' '" + again + "' 2>&1").status, 0);
    const CommandRun same = run(script + "recalc '" + file + "' '" + again + "' 2>&1");
    EXPECT_EQ(same.status, 0) << same.out;

    const std::string relabour = (dir / "labour.xlsx").string(), recalculated = (dir / "labour-again.xlsx").string();
    ASSERT_EQ(run(script + "labour '" + file + "' '" + relabour + "' 0.5 2>&1").status, 0);
    ASSERT_EQ(run("ssconvert --recalc '" + relabour + "' '" + recalculated + "' 2>&1").status, 0);
    const CommandRun moved = run(script + "labourcheck '" + recalculated + "' 0.5 2>&1");
    ASSERT_EQ(moved.status, 0) << moved.out;
    std::string expected;
    for (const BillStageSection &s : doc.stages)
        expected += s.subtotal ? "LABOUR " + billCentsText(multiplied(s.subtotal, 2, BillUnits(5), 1, 2)) + "\n" : "LABOUR \u2014\n";
    EXPECT_EQ(moved.out, expected);
}

const HouseCase kRecalculatedHouses[] = {kHouses[0], kHouses[1], kHouses[2]};
INSTANTIATE_TEST_SUITE_P(Houses, BillRecalculation,
                         testing::Combine(testing::ValuesIn(kRecalculatedHouses), testing::Values(std::string_view("KSh"))),
                         [](const auto &i) { return std::string(std::get<0>(i.param).name); });

// 15 x 521.433 is 7821.495 exactly, a double just below it; 91.89999999999995 is 91.9 as printed.
// The bill works in the printed decimals, and one line brings its stages to the header's total.
TEST(BillDocument, HalfCentsRoundUpAndTheRoundingLineBringsTheEstimatesTotal)
{
    House house;
    Worksheet &ws = house.estimate.sheet();
    ws.set(Col::D, 39, 15);
    ws.set(Col::U, 39, 521.433);
    ws.set(Col::D, 40, 91.89999999999995);
    ws.set(Col::U, 40, 1);
    const double materials = 15 * 521.433 + 91.89999999999995;
    for (Col c : {Col::E, Col::V}) {
        ws.set(c, kSubtotalRow, materials);
        ws.set(c, kLabourRow, materials * 0.4);
        ws.set(c, kTotalRow, materials * 1.4);
    }
    const BillDocument doc = documentOf(house);
    const BillStageSection &slab = doc.stages.front();
    ASSERT_EQ(slab.lines.size(), 2u);
    EXPECT_EQ(billRateText(slab.lines[0].rate, doc.rateDecimals), "521.433");
    EXPECT_EQ(billCentsText(slab.lines[0].amount), "7821.50");
    EXPECT_EQ(billQuantityText(slab.lines[1].quantity), "91.9");
    EXPECT_EQ(billCentsText(slab.subtotal), "7913.40");
    EXPECT_EQ(billCentsText(slab.labour), "3165.36");
    EXPECT_EQ(billCentsText(slab.total), "11078.76");
    EXPECT_EQ(fixed2Text(materials * 1.4), "11078.75") << "the estimate rounds its unrounded sum once";
    EXPECT_EQ(billCentsText(doc.rounding), "-0.01");
    EXPECT_EQ(billCentsText(doc.grandTotal), "11078.75");

    const std::string csv = billCsv(doc);
    EXPECT_NE(csv.find("SLAB,39,Common bricks,No,15,521.433,7821.50,$\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("ALL STAGES,,Rounding to the estimate's total,,,,-0.01,$\r\nALL STAGES,,Grand total,,,,11078.75,$\r\n"),
              std::string::npos) << csv;
    TempDir dir;
    for (const char *kind : {"csv", "xlsx", "pdf"}) {
        const fs::path file = dir / (std::string("r.") + kind);
        const FileWriteResult w = std::string(kind) == "csv"    ? writeFileAtomically(file.string(), csv)
                                  : std::string(kind) == "xlsx" ? writeBillXlsx(doc, file.string())
                                                                : writeBillPdf(doc, file.string());
        ASSERT_TRUE(w) << w.error;
        const std::string summary = readBack(kind, file);
        EXPECT_NE(summary.find("STAGE SLAB items=2 unpriced=0 subtotal=7913.40 labour=3165.36 total=11078.76"), std::string::npos)
            << kind << "\n" << summary;
        EXPECT_NE(summary.find("rounding=-0.01 total=11078.75"), std::string::npos) << kind << "\n" << summary;
    }
}

// A room of 99,999 m: every amount stands whole on one line of the text layer, beside its symbol,
// and the text holds no ligature, so a search for "fitting" finds it.
TEST(BillPdf, HugeFiguresStayWholeAndTheTextIsSearchable)
{
    for (std::string_view symbol : {std::string_view("$"), std::string_view("KSh")}) {
        House house;
        house.estimate.setPriceBook(bookOf(symbol));
        house.room(20, "99999", "99999").room(29, "4", "3");
        const BillDocument doc = documentOf(house);
        TempDir dir;
        const fs::path file = dir / "huge.pdf";
        ASSERT_TRUE(writeBillPdf(doc, file.string()));
        const std::string text = run("pdftotext -layout '" + file.string() + "' -").out;
        std::vector<std::string> amounts;
        for (const BillStageSection &s : doc.stages) {
            for (const BillLine &line : s.lines)
                amounts.push_back(billMoneyText(line.amount, doc.symbol));
            for (const BillTotalLine &t : s.totals())
                amounts.push_back(billMoneyText(t.cents, doc.symbol));
        }
        for (const BillTotalLine &t : doc.totals())
            amounts.push_back(billMoneyText(t.cents, doc.symbol));
        ASSERT_GT(billCentsText(doc.grandTotal).size(), 14u) << "figures of 12 digits and more";
        for (const std::string &amount : amounts)
            EXPECT_NE(text.find(" " + amount + "\n"), std::string::npos) << amount << " is not whole on its line";
        EXPECT_NE(text.find("Fluorescent fitting 4ft"), std::string::npos);
        EXPECT_EQ(text.find("\xEF\xAC"), std::string::npos) << "a ligature (U+FB00 to U+FB06)";
        // Qt embeds the glyphs drawn, not the whole faces (over 400 KB together).
        EXPECT_LT(fs::file_size(file), 150'000u);
    }
}

// The last page draws the house as the estimator does: every drawn room's name and area in the
// text layer, the bands from the veranda at the front to the bedrooms at the back, the ticked
// rooms without a size named, and the page counted in "Page X of Y". A room too small for its
// label carries a number and stands in the key. No room ticked, no plan page.
TEST(BillPdf, TheLastPageIsTheHousePlan)
{
    struct PlanCase {
        const char *name;
        std::function<void(House &)> build;
        std::vector<std::string> drawn;  // "NAME" then its area, as pdftotext reads them
        std::string notDrawn;            // the note's rooms, or empty for no note
    };
    const PlanCase cases[] = {
        {"bands and a room without a size",
         [](House &h) { h.room(20, "4", "3.5").room(29, "3.6", "3").room(33, "8", "2.5").room(32, "", "3"); },
         {"VERANDA", "20 m\u00b2", "KITCHEN", "10.8 m\u00b2", "MAIN BEDROOM", "14 m\u00b2"}, "DINING"},
        {"a small pantry, its label smaller", [](House &h) { h.room(28, "9", "7").room(30, "0.6", "0.5"); },
         {"FAMILY LOUNGE", "63 m\u00b2", "PANTRY", "0.3 m\u00b2"}, ""},
        {"a pantry too small for any label, numbered and in the key", [](House &h) { h.room(28, "30", "20").room(30, "0.4", "0.25"); },
         {"FAMILY LOUNGE", "600 m\u00b2", "1 PANTRY 0.1 m\u00b2"}, ""},
        {"ticked rooms, none with a size", [](House &h) { h.room(20, "0", "3").room(29, "4,5", "3"); }, {}, "MAIN BEDROOM, KITCHEN"},
    };
    auto pageCount = [](const fs::path &file) {
        const std::string info = run("pdfinfo '" + file.string() + "'").out;
        return std::to_string(std::stoi(info.substr(info.find("Pages:") + 6)));
    };
    for (const PlanCase &c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        c.build(house);
        TempDir dir;
        const fs::path file = dir / "plan.pdf";
        ASSERT_TRUE(writeBillPdf(documentOf(house), file.string()));
        const std::string pages = pageCount(file);
        const std::string last = run("pdftotext -f " + pages + " -l " + pages + " '" + file.string() + "' -").out;
        EXPECT_NE(last.find("House plan"), std::string::npos) << last;
        EXPECT_NE(last.find("Page " + pages + " of " + pages), std::string::npos) << last;
        for (const std::string &text : c.drawn)
            EXPECT_NE(last.find(text), std::string::npos) << text << " is not on the plan page:\n" << last;
        if (c.notDrawn.empty())
            EXPECT_EQ(last.find("Not drawn"), std::string::npos) << last;
        else
            EXPECT_NE(last.find("Not drawn, for want of a size: " + c.notDrawn + "."), std::string::npos) << last;
        // Only the last page is the plan.
        const std::string before = run("pdftotext -l " + std::to_string(std::stoi(pages) - 1) + " '" + file.string() + "' -").out;
        EXPECT_EQ(before.find("House plan"), std::string::npos);
    }

    // The bands from the street back: the veranda above the kitchen, the kitchen above the bedroom.
    House house;
    house.room(20, "4", "3.5").room(29, "3.6", "3").room(33, "8", "2.5");
    TempDir dir;
    const fs::path file = dir / "bands.pdf";
    ASSERT_TRUE(writeBillPdf(documentOf(house), file.string()));
    const std::string boxes = run("pdftotext -bbox -f " + pageCount(file) + " -l " + pageCount(file) + " '" + file.string() + "' -").out;
    auto top = [&](const std::string &word) {
        const std::size_t at = boxes.find(">" + word + "</word>");
        if (at == std::string::npos)
            return -1.0;
        const std::size_t y = boxes.rfind("yMin=\"", at);
        return std::stod(boxes.substr(y + 6));
    };
    EXPECT_GT(top("VERANDA"), 0) << boxes;
    EXPECT_LT(top("VERANDA"), top("KITCHEN"));
    EXPECT_LT(top("KITCHEN"), top("BEDROOM"));

    House empty;
    const fs::path none = dir / "none.pdf";
    ASSERT_TRUE(writeBillPdf(documentOf(empty), none.string()));
    EXPECT_EQ(run("pdftotext '" + none.string() + "' -").out.find("House plan"), std::string::npos);
}

// Texts with control bytes and markup go into the package as well-formed XML; the document
// names its title, its maker and this program, and the Estimate sheet holds a date, a percentage
// and the one labour cell every stage reads.
TEST(BillXlsx, PropertiesFormatsAndTheLabourCell)
{
    House house;
    house.estimate.setPriceBook(bookOf("KSh"));
    house.room(20, "4", "3.5");
    const BillDocument doc = documentOf(house, "Smith\x01 <farm> & \x1f\"sons\"");
    TempDir dir;
    const fs::path file = dir / "p.xlsx";
    const FileWriteResult w = writeBillXlsx(doc, file.string());
    ASSERT_TRUE(w) << w.error;
    const CommandRun r = run("/usr/bin/python3 -c \"import sys, zipfile, xml.etree.ElementTree as ET, openpyxl\n"
                             "z = zipfile.ZipFile(sys.argv[1])\n"
                             "core = ET.fromstring(z.read('docProps/core.xml')); app = ET.fromstring(z.read('docProps/app.xml'))\n"
                             "print([e.text for e in core if e.tag.endswith(('title', 'creator'))])\n"
                             "print([e.text for e in app if e.tag.endswith('Application')])\n"
                             "wb = openpyxl.load_workbook(sys.argv[1]); e = wb['Estimate']; b = wb['Bill']\n"
                             "print(type(e['B4'].value).__name__, e['B10'].value, e['B10'].number_format)\n"
                             "print(b['F3'].number_format, '|', b['G3'].number_format, '|', b.page_setup.orientation)\" '"
                             + file.string() + "' 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "['Full bill of quantities: Smith <farm> & \"sons\"', 'Korvane Architectural']\n"
                     "['Korvane Estimator']\n"
                     "datetime 0.125 0.0%\n"
                     "\"KSh\" #,##0.000 | \"KSh\" #,##0.00 | portrait\n");
}

// Figures a bill cannot hold to the cent are "—", never a wrapped-around number.
TEST(BillFigure, BeyondTheBillIsNoFigure)
{
    EXPECT_EQ(billCentsText(decimalFigure(1e40, 2)), kNoFigure);
    EXPECT_EQ(billCentsText(multiplied(decimalFigure(1e25, 3), 3, decimalFigure(1e12, 4), 4, 2)), kNoFigure);
    EXPECT_EQ(billCentsText(decimalFigure(-0.005, 2)), "-0.01") << "halves away from zero";
    EXPECT_EQ(billCentsText(decimalFigure(std::string_view("-1234.565"), 2)), "-1234.57");
    EXPECT_EQ(billCentsText(decimalFigure(1e22, 2)), "10000000000000000000000.00");
    EXPECT_EQ(billCentsText(decimalFigure(NAN, 2)), kNoFigure);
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
                EXPECT_EQ(billCentsText(line.amount), kNoFigure) << s.name << " row " << line.row;
            }
        }
        if (any)
            EXPECT_EQ(billMoneyText(s.subtotal, "$"), kNoFigure) << s.name;
    }
    EXPECT_GT(unpriced, 0);
    EXPECT_EQ(doc.unpricedItems, unpriced);
    EXPECT_EQ(billUnpricedNote(doc), std::to_string(unpriced) + " items could not be priced: check the room sizes");
    EXPECT_EQ(billCentsText(doc.grandTotal), kNoFigure);
    EXPECT_FALSE(doc.rounding);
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
    QuantityCase{"HalfUpAsPrinted", 2.0005, "2.001"},
    QuantityCase{"BinaryNoise", 91.89999999999995, "91.9"},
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
