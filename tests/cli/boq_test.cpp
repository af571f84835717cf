// korvane-estimate boq: the full bill in each format, read back with real tools and held to the
// same command's total and costs.

#include "boqcommand.h"
#include "estimatecommand.h"
#include "readback.h"
#include "specialfiles.h"
#include "savefilename.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

using namespace korvane;
using namespace korvane::testing_support;
using korvane::cli::runEstimateCommand;

namespace {

cli::Outcome run(std::vector<std::string> args) { return runEstimateCommand(args, [] { return 10; }); }

std::vector<std::string> withCommand(std::vector<std::string> args, std::initializer_list<std::string> command)
{
    args.insert(args.end(), command);
    return args;
}

struct BoqHouse {
    const char *name;
    std::vector<std::string> rooms;
};

std::vector<std::string> everyRoomArgs()
{
    std::vector<std::string> args;
    for (int row = kFirstRoomRow; row <= kLastRoomRow; ++row)
        args.insert(args.end(), {"--room", std::to_string(row) + ":" + numberText(3 + 0.21 * (row % 6)) + ":"
                                               + numberText(2.6 + 0.17 * (row % 4))});
    return args;
}

const BoqHouse kBoqHouses[] = {
    {"MainBedroom", {"--room", "main bedroom:4:3.5"}},
    {"EveryRoom", everyRoomArgs()},
    {"NaNRoom", {"--room", "main bedroom:4:3.5", "--room", "kitchen:4,5:3"}},
};

// Every format of the bill for these options checks out line by line (the read-back script), says
// the same as the others, and ends on the same run's total. The stage figures are the bill's
// own: worked from the printed lines, they may differ by a cent from the stage costs text, which
// rounds the unrounded sums; the rounding line under all stages brings the bill to the total.
void expectFormatsAgree(const BoqHouse &house, const TempDir &dir, double labour = 0.4)
{
    const auto total = run(withCommand(house.rooms, {"total"}));
    ASSERT_EQ(total.exitCode, 0);
    // The total is the book's symbol directly followed by the amount.
    const std::string amount = total.out.substr(std::min(total.out.size(), total.out.find_first_of("-0123456789N")));
    const std::string grand = amount == "NaN" ? std::string(kNoFigure) : amount;

    std::string first;
    for (const char *format : {"csv", "xlsx", "pdf"}) {
        const std::filesystem::path file = dir / (std::string("bill.") + format);
        const auto outcome = run(withCommand(house.rooms, {"boq", "--format", format, "--output", file.string()}));
        ASSERT_EQ(outcome.exitCode, 0) << format << ": " << outcome.err;
        EXPECT_EQ(outcome.out, "") << format;
        std::string summary = readBack(format, file, labour);
        if (std::string(format) == "pdf") {
            int pages = 0;
            summary = dropPagesLine(summary, &pages);
        }
        EXPECT_EQ(summaryGrandTotal(summary), grand) << house.name << " " << format;
        summary = summary.substr(0, summary.rfind("NOTE "));
        if (first.empty())
            first = summary;
        EXPECT_EQ(summary, first) << house.name << " " << format;
    }
}

class BoqCommand : public testing::TestWithParam<BoqHouse> {};

TEST_P(BoqCommand, EveryFormatAddsUpToTotalAndCosts)
{
    TempDir dir;
    expectFormatsAgree(GetParam(), dir);
}

// A user's book: its symbol in every amount, its labour rate in the totals and the formulas, and
// its name and date in the heading.
TEST(BoqCommand, PriceBookInUseHeadsAndPricesTheBill)
{
    TempDir dir;
    const std::filesystem::path book = dir / "book.json";
    std::ofstream(book) << R"({"name": "Coastal suppliers", "date": "2026-12-01", "symbol": "R", "labour": 0.35,)"
                           R"( "prices": {"39": 0.19, "43": 13.25}})";
    BoqHouse house{"CoastalBook", {"--prices", book.string(), "--room", "main bedroom:4:3.5", "--room", "kitchen:3.6:3"}};
    expectFormatsAgree(house, dir, 0.35);
    const auto costs = run(withCommand(house.rooms, {"costs"}));
    ASSERT_NE(costs.out.find("R "), std::string::npos) << "the costs are in the book's symbol";
    const CommandRun pdf = testing_support::run("pdftotext '" + (dir / "bill.pdf").string() + "' -");
    EXPECT_NE(pdf.out.find("Prices: Coastal suppliers, 2026-12-01"), std::string::npos) << pdf.out.substr(0, 400);
    const CommandRun xlsx = testing_support::run(
        "/usr/bin/python3 -c \"import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1])['Estimate']; "
        "print({r[0].value: r[1].value for r in ws.iter_rows() if r[0].value})\" '" + (dir / "bill.xlsx").string() + "'");
    EXPECT_NE(xlsx.out.find("'Price book': 'Coastal suppliers'"), std::string::npos) << xlsx.out;
    EXPECT_NE(xlsx.out.find("'Labour rate': 0.35"), std::string::npos) << xlsx.out;
}

TEST_P(BoqCommand, CsvOnStdoutIsTheFile)
{
    TempDir dir;
    const std::filesystem::path file = dir / "bill.csv";
    const auto toFile = run(withCommand(GetParam().rooms, {"boq", "--format", "csv", "--output", file.string()}));
    const auto toStdout = run(withCommand(GetParam().rooms, {"boq", "--format=csv", "--output=-"}));
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), toStdout.out);
}

INSTANTIATE_TEST_SUITE_P(Houses, BoqCommand, testing::ValuesIn(kBoqHouses),
                         [](const auto &i) { return std::string(i.param.name); });

struct BoqMisuse {
    const char *name;
    std::vector<std::string> args;
    int exitCode;
    const char *message;
};
class BoqRefuses : public testing::TestWithParam<BoqMisuse> {};
TEST_P(BoqRefuses, WithASentenceAndNoFile)
{
    const BoqMisuse &c = GetParam();
    const auto outcome = run(c.args);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.name;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.name << ": " << outcome.err;
    EXPECT_EQ(outcome.out, "") << c.name;
}
INSTANTIATE_TEST_SUITE_P(Rows, BoqRefuses, testing::Values(
    BoqMisuse{"NoFormat", {"boq", "--output", "x.csv"}, 2, "boq needs --format"},
    BoqMisuse{"UnknownFormat", {"boq", "--format", "docx", "--output", "x.docx"}, 2, "--format must be pdf, csv or xlsx"},
    BoqMisuse{"NoOutput", {"boq", "--format", "csv"}, 2, "boq needs --output"},
    BoqMisuse{"EmptyOutput", {"boq", "--format", "csv", "--output", ""}, 2, "--output needs a file name"},
    BoqMisuse{"PdfToStdout", {"boq", "--format", "pdf", "--output", "-"}, 2, "cannot go to stdout"},
    BoqMisuse{"XlsxToStdout", {"boq", "--format", "xlsx", "--output", "-"}, 2, "cannot go to stdout"},
    BoqMisuse{"OutputOnAnotherCommand", {"total", "--output", "x.csv"}, 2, "--output belongs to boq"},
    BoqMisuse{"BillFormatOnPrices", {"prices", "--format", "pdf"}, 2, "--format must be json or csv"},
    BoqMisuse{"FolderMissing", {"boq", "--format", "xlsx", "--output", "/nonexistent-korvane/b.xlsx"}, 1,
              "cannot write \"/nonexistent-korvane/b.xlsx\""}),
    [](const auto &i) { return std::string(i.param.name); });

// --output is judged by the one rule of what a write may replace, in every format: a device, a
// FIFO, a socket or a folder is refused and stays; a link is followed and stays a link; a
// replaced bill keeps its mode.
TEST(BoqCommand, OutputThatIsNoFileIsRefusedAndLinksAndModesAreKept)
{
    for (const std::string format : {"csv", "xlsx", "pdf"}) {
        for (const Special s : kEverySpecial) {
            TempDir dir;
            const std::string target = (dir / ("bill." + format)).string();
            ASSERT_TRUE(makeSpecial(s, target)) << specialName(s);
            const auto outcome = run({"--room", "main bedroom:4:3.5", "boq", "--format", format, "--output", target});
            EXPECT_EQ(outcome.exitCode, 1) << format << " " << specialName(s);
            EXPECT_NE(outcome.err.find("cannot write \"" + target + "\": it is a"), std::string::npos) << outcome.err;
            EXPECT_NE(outcome.err.find("not a file"), std::string::npos) << outcome.err;
            EXPECT_EQ(typeAt(target), typeOf(s)) << format << " " << specialName(s);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << format << " " << specialName(s);
        }
        TempDir dir;
        const std::string real = (dir / ("private." + format)).string(), link = (dir / ("link." + format)).string();
        std::ofstream(real) << "old";
        ::chmod(real.c_str(), 0600);
        ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
        ASSERT_EQ(run({"--room", "main bedroom:4:3.5", "boq", "--format", format, "--output", link}).exitCode, 0) << format;
        EXPECT_EQ(typeAt(link), mode_t(S_IFLNK)) << format;
        EXPECT_EQ(typeAt(real), mode_t(S_IFREG)) << format;
        EXPECT_EQ(permissionsOf(real), mode_t(0600)) << format;
        EXPECT_GT(std::filesystem::file_size(real), 100u) << format;
    }
}

TEST(BoqCommand, NamesTheEstimateAfterTheLoadedSave)
{
    TempDir dir;
    const std::filesystem::path save = dir / "KORVANE-Smith farm-HISTORY.txt";
    const auto saved = run({"--room", "main bedroom:4:3.5", "save"});
    std::ofstream(save, std::ios::binary) << saved.out;
    const std::filesystem::path file = dir / "bill.xlsx";
    ASSERT_EQ(run({"--load", save.string(), "boq", "--format", "xlsx", "--output", file.string()}).exitCode, 0);
    const CommandRun r = testing_support::run("/usr/bin/python3 -c \"import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1])['Estimate']; "
                              "print([r[1].value for r in ws.iter_rows() if r[0].value == 'Estimate'][0])\" '"
                              + file.string() + "'");
    EXPECT_EQ(r.out, "Smith farm\n");
    EXPECT_EQ(estimateNameOfSaveFile("a/b/plain.txt"), "plain");
}

// The heading's name follows the save-file rule the history folder reads names with.
TEST(BoqCommand, EstimateNameOfASaveFileIsTheNameItWasSavedUnder)
{
    struct Case { const char *path; const char *name; };
    for (const Case c : {Case{"a/KORVANE-Smith farm-HISTORY.txt", "Smith farm"}, Case{"KORVANE-a-b-HISTORY.txt", "a-b"},
                         Case{"KORVANE-ünï-HISTORY.txt", "ünï"}, Case{"d/KORVANE--HISTORY.txt", "KORVANE--HISTORY"},
                         Case{"KORVANE-cut", "KORVANE-cut"}, Case{"notes.txt", "notes"}}) {
        EXPECT_EQ(estimateNameOfSaveFile(c.path), c.name) << c.path;
        // A whole save's name makes its file name again.
        const std::string_view file = std::string_view(c.path).substr(std::string_view(c.path).rfind('/') + 1);
        if (const auto save = parseSaveFileName(file); save && !save->cutShort)
            EXPECT_EQ(saveFileName(save->estimateName), file) << c.path;
    }
}

}  // namespace
