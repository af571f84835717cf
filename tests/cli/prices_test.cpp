// --prices and the prices command, through the command as users run it, on real files.
#include "estimatecommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using korvane::cli::runEstimateCommand;

namespace {

korvane::cli::Outcome run(std::vector<std::string> args) { return runEstimateCommand(args, [] { return 10; }); }

// A folder of its own for each test, removed with everything in it.
class BookFiles : public testing::Test {
protected:
    // A test that wrote no file has no folder, and remove_all accepts that.
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Creates the folder on first use and returns the path in the form the command takes. The
    // unnamed stream closes within its statement, so the file is complete on return.
    std::string write(const std::string &name, const std::string &bytes)
    {
        std::filesystem::create_directories(m_dir);
        const auto path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Set up anew for each test, as the fixture is constructed. The process id and the test's name
    // keep tests running at the same time out of each other's folders.
    std::filesystem::path m_dir = std::filesystem::temp_directory_path()
                                  / ("korvane-prices-" + std::to_string(::getpid()) + "-"
                                     + testing::UnitTest::GetInstance()->current_test_info()->name());
};

const std::vector<std::string> kHouse = {"--room", "main bedroom:4:3.5", "--room", "kitchen:3.6:3", "--room", "double garage:6:6"};

// Works on a copy, so kHouse can be shared between tests. The added words follow the room options.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string> &more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Differs from the built-in book in its symbol and labour rate as well as in prices, so a test can
// tell which of these a report took from the book.
const std::string kCoastal =
    R"({"name": "Coastal suppliers", "date": "2026-12-01", "symbol": "R", "currency": "ZAR", "labour": 0.35, "prices": {"39": 0.19, "40": 61.5, "95": 2.05}})";

TEST_F(BookFiles, BuiltInBookPrintedAndReadBackChangesNothing)
{
    const auto printed = run({"prices"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    // The printed book is itself a valid input file. Prices that lost digits in printing would
    // change the outputs compared below.
    const std::string file = write("builtin.json", printed.out);
    for (const char *command : {"cells", "costs", "takeoff"})
        EXPECT_EQ(run(with(kHouse, {"--prices", file, command})).out, run(with(kHouse, {command})).out) << command;
    const auto csv = run({"prices", "--format", "csv"});
    EXPECT_EQ(run(with(kHouse, {"--prices", write("builtin.csv", csv.out), "cells"})).out, run(with(kHouse, {"cells"})).out);
}

TEST_F(BookFiles, PrintedBookReadsBackToTheSameCells)
{
    const std::string coastal = write("coastal.json", kCoastal);
    const auto printed = run({"--prices", coastal, "prices"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    const std::string again = write("again.json", printed.out);
    const auto first = run(with(kHouse, {"--prices", coastal, "cells"}));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Shows that the book had an effect. If it were ignored, the comparisons that follow would
    // hold for no good reason.
    EXPECT_NE(first.out, run(with(kHouse, {"cells"})).out);
    // The total is printed with its symbol, as in "R10785.65". Dropping the first character and
    // putting "R" back checks that the listing's last line carries the same amount and the book's
    // symbol.
    EXPECT_TRUE(first.out.ends_with("\nvalx=\"R" + run(with(kHouse, {"--prices", coastal, "total"})).out.substr(1) + "\"\n"));
    EXPECT_EQ(run(with(kHouse, {"--prices", again, "cells"})).out, first.out);
    // Printing the book that was read back gives the same bytes, so the name, date, symbol and
    // labour rate must survive as well as the prices.
    EXPECT_EQ(run({"--prices", again, "prices"}).out, printed.out);
}

TEST_F(BookFiles, CsvAndJsonFormsOfOneBookPriceAlike)
{
    const std::string coastal = write("coastal.json", kCoastal);
    const std::string csv = write("coastal.csv", run({"--prices", coastal, "prices", "--format=csv"}).out);
    const auto fromJson = run(with(kHouse, {"--prices", coastal, "takeoff"}));
    const auto fromCsv = run(with(kHouse, {"--prices", csv, "takeoff"}));
    ASSERT_EQ(fromCsv.exitCode, 0) << fromCsv.err;
    // The take-off can match although the CSV lacks the labour rate, because its columns are
    // quantities, unit prices and costs without labour.
    EXPECT_EQ(fromCsv.out, fromJson.out);
    EXPECT_NE(fromCsv.out, run(with(kHouse, {"takeoff"})).out);
    // The CSV form carries prices only: its symbol and labour are the built-in ones.
    EXPECT_EQ(run(with(kHouse, {"--prices", csv, "total"})).out.substr(0, 1), "$");
}

TEST_F(BookFiles, ReportsUseTheSymbolAndNameTheBook)
{
    const std::string coastal = write("coastal.json", kCoastal);
    const auto costs = run(with(kHouse, {"--prices", coastal, "costs"}));
    EXPECT_NE(costs.out.find("\nGRAND TOTAL:     \tR "), std::string::npos);
    // One leftover built-in symbol anywhere in the text fails the test.
    EXPECT_EQ(costs.out.find('$'), std::string::npos);
    // The costs text has a blank line between the book's name and the closing line, and the bill
    // has none, so the two expected texts differ.
    EXPECT_NE(costs.out.find("\nPrices: Coastal suppliers, 2026-12-01\n\nPowered By"), std::string::npos);
    const auto bill = run(with(kHouse, {"--prices", coastal, "bill", "--second", "0"}));
    EXPECT_NE(bill.out.find("\nTotal:\t\t\t\tR "), std::string::npos);
    EXPECT_NE(bill.out.find("\nPrices: Coastal suppliers, 2026-12-01\nPowered By"), std::string::npos);
}

TEST_F(BookFiles, BadBookIsRefusedWithNothingPrinted)
{
    struct Case {
        const char *name;
        std::string path;
        std::string error;
    };
    const std::string shifted = "row,item,unit,unit price\r\n39,Common bricks,No,0.15\r\n40,River sandx,M3,16\r\n";
    // The large file is "{}" plus 1048576 blanks, two bytes over 1 MiB. The blanks keep it valid
    // JSON, so its size is what the message must name.
    const Case cases[] = {
        {"Labour", write("labour.json", R"({"name": "N", "labour": 11})"),
         "Price book refused at \"labour\": the labour rate 11 is outside 0 to 10."},
        {"Shifted", write("shifted.csv", shifted),
         "Price book refused at line 3: row 40 is \"19mm conc stones\" in the catalogue, not \"River sandx\"."},
        {"TooLarge", write("large.json", "{}" + std::string(1024 * 1024, ' ')), "Price book refused: the file is larger than 1 MiB."},
        {"Missing", (m_dir / "none.json").string(), "cannot read the price book"},
    };
    for (const Case &c : cases) {
        const auto outcome = run(with(kHouse, {"--prices", c.path, "total"}));
        EXPECT_EQ(outcome.exitCode, 1) << c.name;
        EXPECT_EQ(outcome.out, "") << c.name;
        EXPECT_NE(outcome.err.find(c.error), std::string::npos) << c.name << ": " << outcome.err;
        // The message has to name the file as well as the reason.
        EXPECT_NE(outcome.err.find(c.path), std::string::npos) << c.name;
    }
    const auto format = run({"prices", "--format", "xml"});
    // A wrong format is an error in the arguments and gives 2, whereas a book that cannot be used
    // gives 1.
    EXPECT_EQ(format.exitCode, 2);
    EXPECT_EQ(format.out, "");
    EXPECT_NE(format.err.find("--format must be json or csv"), std::string::npos);
}

}  // namespace

namespace {

// Both houses of a comparison are priced with the book in use, and its money is in the book's
// symbol: the grand totals it shows are each house's own total under that book.
TEST_F(BookFiles, ComparisonIsPricedAndWrittenInTheBookInUse)
{
    const std::string coastal = write("coastal.json", kCoastal);
    // Both saves are made without --prices, so the book's symbol and prices can come only from the
    // compare call.
    const std::string a = write("a.txt", run(with(kHouse, {"save"})).out);
    const std::string b = write("b.txt", run({"--room", "main bedroom:5:4", "--room", "pantry:2:1.5", "save"}).out);
    const auto totalOf = [&](const std::string &save) {
        return run({"--prices", coastal, "--load", save, "total"}).out;  // "R10785.65"
    };
    const auto text = run({"--prices", coastal, "compare", a, b});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out.find('$'), std::string::npos) << text.out;
    // The comparison writes a blank between symbol and amount and the total command does not, so
    // the total's first character is replaced by "R ".
    EXPECT_NE(text.out.find("R " + totalOf(a).substr(1)), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("R " + totalOf(b).substr(1)), std::string::npos) << text.out;
    const auto csv = run({"--prices", coastal, "compare", a, b, "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    // The CSV gives amounts without a symbol. The comma at the end makes sure B's amount is
    // matched whole, with the difference following it.
    EXPECT_NE(csv.out.find("Grand total," + totalOf(a).substr(1) + "," + totalOf(b).substr(1) + ","), std::string::npos)
        << csv.out;
}

}  // namespace
