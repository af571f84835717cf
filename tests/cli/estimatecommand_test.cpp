/*
 * Runs the estimate command in-process with argument lists and checks the exit code, printed text
 * and error text that come back in its Outcome. Expected figures come from literal strings, from
 * the engine's own text functions, or from a second run of the command in another form, so the
 * listing, take-off, save, explain and compare outputs are checked against one another. Save files
 * needed as input are written to temporary files that live as long as the test's local object.
 * Small parsers for CSV and money text turn printed output back into values that can be compared.
 */
#include "estimatecommand.h"

#include "estimate.h"
#include "numtext.h"
#include "reports.h"
#include "room.h"

#include "formulaevaluator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace korvane;
using korvane::cli::runEstimateCommand;

namespace {

// The clock is fixed at second 10, so a bill printed without --second is the same on each run.
cli::Outcome run(std::vector<std::string> args) { return runEstimateCommand(args, [] { return 10; }); }

// Owns one file in the temporary folder for the length of a scope. The process id keeps parallel
// test processes apart and the counter keeps files of one process apart. Keep the object in a
// named variable while commands read its path, because the destructor removes the file.
class TempFile {
public:
    explicit TempFile(const std::string &content)
        : m_path(std::filesystem::temp_directory_path() / ("korvane-cli-" + std::to_string(::getpid()) + "-"
                                                           + std::to_string(++s_counter) + ".txt"))
    {
        // The unnamed stream is closed at the end of this statement, so the bytes are on disk
        // before path() is used. Binary mode keeps bytes such as \xff and line ends as given.
        std::ofstream(m_path, std::ios::binary) << content;
    }
    ~TempFile() { std::filesystem::remove(m_path); }
    std::string path() const { return m_path.string(); }

private:
    static inline int s_counter = 0;
    std::filesystem::path m_path;
};

TEST(EstimateCommand, RoomsByNameOrRowGiveTheSameEstimate)
{
    // Row 20 is the main bedroom and row 29 the kitchen. The two runs also mix upper and lower
    // case and the forms "--room value" and "--room=value", which must make no difference.
    const auto byName = run({"--room", "main bedroom:4:3.5", "--room", "KITCHEN:3.6:3", "cells"});
    const auto byRow = run({"--room=20:4:3.5", "--room", "29:3.6:3", "cells"});
    // Without this check two refused runs would both print nothing and the comparison below would
    // pass.
    ASSERT_EQ(byName.exitCode, 0) << byName.err;
    EXPECT_EQ(byName.out, byRow.out);
    // Three blanks in the argument still find the label, which has two. The 19 characters compared
    // are 3 for the opening tag, 12 for the label and 4 for the closing tag.
    EXPECT_EQ(run({"--room", "Main   Lounge:4:3", "enquiry"}).out.substr(0, 19), "<b>MAIN  LOUNGE</b>");
}

TEST(EstimateCommand, TextsAreTheEnginesPrintedExactly)
{
    Estimate e;
    e.init();
    RoomRow row;
    row.ticked = true;
    row.lengthText = "4";
    row.widthText = "3.5";
    commitRoom(e, 20, row);
    EXPECT_EQ(run({"--room", "20:4:3.5", "total"}).out, "$3984.15");
    // No --web-address is passed here, so this also pins the default address.
    EXPECT_EQ(run({"--room", "20:4:3.5", "costs"}).out, stageTotalsText(e.sheet(), "https://www.korvane.example"));
    EXPECT_EQ(run({"--room", "20:4:3.5", "bill", "--second", "47"}).out,
              billText(e.sheet(), 47, "https://www.korvane.example"));
    // Without --second the clock decides (here: second 10, selection 1).
    EXPECT_EQ(run({"--room", "20:4:3.5", "--web-address", "http://a.example:81/x", "bill"}).out,
              billText(e.sheet(), 10, "a.example"));
    // With no room committed there is no total at all: the output is empty, not a zero amount.
    EXPECT_EQ(run({"total"}).out, "");
    // Only the bill reads the second; the other commands let it pass.
    EXPECT_EQ(run({"--room", "20:4:3.5", "costs", "--second", "5"}).out, run({"--room", "20:4:3.5", "costs"}).out);
}

TEST(EstimateCommand, CellListing)
{
    const auto start = run({"cells"});
    // The line feeds on both sides of a search text make it match a whole line, so a cell name
    // cannot be found inside a longer one or a value be cut short.
    EXPECT_NE(start.out.find("\nB27=\"MAIN  LOUNGE\"\n"), std::string::npos);
    EXPECT_NE(start.out.find("\nB111=\"3/4\\\" copper to iron\"\n"), std::string::npos);
    EXPECT_NE(start.out.find("\nC51=\"\"\n"), std::string::npos);
    EXPECT_EQ(start.out.find("B173"), std::string::npos);
    EXPECT_EQ(start.out.find("U39"), std::string::npos) << "no prices before the first recalculation";
    // A value that was never set prints nothing after the equals sign, whereas an empty text
    // prints as two quotes, as C51 and C218 do.
    EXPECT_TRUE(start.out.ends_with("C218=\"\"\nvalx=\n"));

    const auto house = run({"--room", "20:4:3.5", "cells"});
    // 794 is the slab's brick count rounded up: 6.1583125 * 53 * 2 + 2.653625 * 53 = 793.42325.
    EXPECT_NE(house.out.find("\nD39=794\n"), std::string::npos);
    EXPECT_NE(house.out.find("\nF4=7.615\n"), std::string::npos);
    EXPECT_TRUE(house.out.ends_with("\nvalx=\"$3984.15\"\n"));
    // A decimal comma is not refused. The length becomes NaN, and that carries through the whole
    // chain into the total.
    const auto comma = run({"--room", "20:4,5:3.5", "cells"});
    EXPECT_NE(comma.out.find("\nD20=NaN\n"), std::string::npos);
    EXPECT_TRUE(comma.out.ends_with("\nvalx=\"$NaN\"\n"));
    // An empty length between the colons is accepted, unlike a missing part such as "kitchen:3",
    // which is refused as malformed.
    const auto empty = run({"--room", "20::3.5", "cells"});
    EXPECT_NE(empty.out.find("\nN11=Infinity\n"), std::string::npos) << "ticked without lengths";
}

TEST(EstimateCommand, TakeoffCsv)
{
    const std::string csv = run({"--room", "20:4:3.5", "takeoff"}).out;
    EXPECT_TRUE(csv.starts_with("row,item,unit,SLAB,WINDOW,WALL PLATE,FLOORS,PLASTERING,ROOFING,PLUMBING,"
                                "ELECTRICALS,total quantity,unit price,total cost\r\n"));
    // The eight figures after the unit are the stages, then come total quantity, unit price and
    // cost: 3 in SLAB, 3 in total, and 3 * 50 = 150.
    EXPECT_NE(csv.find("\r\n40,19mm conc stones,M3,3,0,0,0,0,0,0,0,3,50,150\r\n"), std::string::npos);
    // A field holding a quote mark is enclosed in quotes and the mark inside is doubled. The cell
    // listing writes the same label with a backslash instead.
    EXPECT_NE(csv.find("\r\n111,\"3/4\"\" copper to iron\",,0,0,0,0,0,0,0,0,0,2,0\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\n173,0,,"), std::string::npos);
    std::size_t records = 0;
    // Counts line ends, stepping over both characters of each pair. The expected count is one
    // heading record plus 174 rows.
    for (std::size_t p = csv.find("\r\n"); p != std::string::npos; p = csv.find("\r\n", p + 2))
        ++records;
    EXPECT_EQ(records, 1u + 174u);
    EXPECT_TRUE(csv.ends_with("\r\n"));
    EXPECT_EQ(csv.find('\n', 0), csv.find("\r\n") + 1) << "no bare line feeds";
}

TEST(EstimateCommand, SaveAndLoadRoundTrip)
{
    const auto saved = run({"--room", "20:4.5:3.6", "--room", "29:3:2.75", "--room", "34:6:3", "save"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    // Each room is saved as length, width and ticked flag joined by "-", starting at row 18. Rows
    // 18 and 19 are unticked here, so row 20's sizes come third.
    EXPECT_TRUE(saved.out.starts_with("0-0-false-0-0-false-4.5-3.6-true-"));
    TempFile file(saved.out);
    // Loading and saving again must give the same bytes, and the cells must match those from
    // typing the rooms in, so loading has to leave the sheet as the options do.
    EXPECT_EQ(run({"--load", file.path(), "save"}).out, saved.out);
    EXPECT_EQ(run({"--load", file.path(), "cells"}).out,
              run({"--room", "20:4.5:3.6", "--room", "29:3:2.75", "--room", "34:6:3", "cells"}).out);
}

TEST(EstimateCommand, LoadCommitsUntickedRowsAsZero)
{
    // Row 18 is saved unticked with numbers: loading commits it as 0, 0, 0 and saves it so.
    TempFile file("5-4-false-4-3-True");
    // Row 19's flag is "True" with a capital, which does not count as ticked, so its 4 and 3 are
    // dropped too. The rooms after the end of this short file are also saved as zeros.
    const auto out = run({"--load", file.path(), "save"});
    EXPECT_TRUE(out.out.starts_with("0-0-false-0-0-false-0-0-false")) << out.out;
    const auto cells = run({"--load", file.path(), "cells"}).out;
    EXPECT_EQ(cells.find("\nD18="), std::string::npos);
    EXPECT_EQ(cells.find("\nC19="), std::string::npos);
    EXPECT_FALSE(cells.ends_with("valx=\n")) << "every row committed, so the chain ran";
}

TEST(EstimateCommand, SaveRefusesNegativeInputs)
{
    // The size itself is accepted as a room, and it is save that fails. In the saved form "-"
    // separates the fields, so a minus sign could not be told from a separator.
    const auto out = run({"--room", "kitchen:-3:2", "save"});
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.out, "");
    EXPECT_NE(out.err.find("length of KITCHEN is negative"), std::string::npos) << out.err;
}

// One wrong call: a name to show when a check fails, the arguments, and a fragment that the error
// text must contain.
struct BadUse {
    const char *name;
    std::vector<std::string> args;
    const char *message;
};

TEST(EstimateCommand, BadUseIsRefusedWithNothingPrinted)
{
    // The byte \xff never occurs in UTF-8, so this file reaches the encoding check.
    TempFile garbage("4-3-\xff");
    // Some cases sit right at a limit: row 17 is just before the first room row, and second 60 is
    // one past the last. "213" is refused as a bare row, although the cell E213 can be explained.
    // A second word after explain's argument counts as a second command.
    for (const auto &c : {BadUse{"UnknownRoom", {"--room", "attic:3:3", "total"}, "unknown room \"attic\""},
                          BadUse{"RoomRowOutOfRange", {"--room", "17:3:3", "total"}, "unknown room \"17\""},
                          BadUse{"MalformedRoom", {"--room", "kitchen:3", "total"}, "malformed --room"},
                          BadUse{"ExtraColon", {"--room", "kitchen:3:3:3", "total"}, "malformed --room"},
                          BadUse{"MissingFile", {"--load", "/nonexistent/korvane.txt", "total"},
                                 "cannot read the save file \"/nonexistent/korvane.txt\": no such file"},
                          BadUse{"Folder", {"--load", std::filesystem::temp_directory_path().string(), "total"},
                                 "it is a folder, not a file"},
                          BadUse{"NotUtf8", {"--load", garbage.path(), "total"}, "not UTF-8"},
                          BadUse{"SecondTooLarge", {"bill", "--second", "60"}, "--second must be"},
                          BadUse{"SecondNotANumber", {"bill", "--second", "x"}, "--second must be"},
                          BadUse{"UnknownCommand", {"price"}, "unknown command \"price\""},
                          BadUse{"NoCommand", {"--room", "kitchen:3:3"}, "no command"},
                          BadUse{"TwoCommands", {"total", "costs"}, "one command only"},
                          BadUse{"UnknownOption", {"--rooms", "kitchen:3:3", "total"}, "unknown option"},
                          BadUse{"MissingValue", {"total", "--room"}, "--room needs a value"},
                          BadUse{"ExplainNothing", {"explain"}, "explain needs a catalogue row"},
                          BadUse{"ExplainHeadingRow", {"explain", "213"}, "nothing to explain by \"213\""},
                          BadUse{"ExplainRoomRow", {"explain", "20"}, "nothing to explain by \"20\""},
                          BadUse{"ExplainUnknownLabel", {"explain", "AREA 230 WALLS"}, "nothing to explain by"},
                          BadUse{"ExplainConstantCell", {"explain", "D16"}, "nothing to explain by \"D16\""},
                          BadUse{"ExplainTwice", {"explain", "39", "40"}, "one command only"},
                          BadUse{"ExplainFormat", {"explain", "39", "--format", "xml"}, "--format must be text or json"}}) {
        // The exit code is only required to be non-zero, since it differs with the kind of
        // failure. Output must stay empty so that a script never takes a partial result for a good
        // one.
        const auto out = run(c.args);
        EXPECT_NE(out.exitCode, 0) << c.name;
        EXPECT_EQ(out.out, "") << c.name;
        EXPECT_NE(out.err.find(c.message), std::string::npos) << c.name << ": " << out.err;
    }
}

// A JSON number, or the name of a value JSON has not.
double jsonValue(const nlohmann::json &j)
{
    // Any string other than "NaN" and "Infinity" is taken as minus infinity, so a misspelt name
    // would show up as a wrong value, not as an error.
    if (j.is_number())
        return j.get<double>();
    const std::string name = j.get<std::string>();
    return name == "NaN" ? std::nan("") : name == "Infinity" ? INFINITY : -INFINITY;
}

// Equality without tolerance: the bit patterns must match, so 0.0 and -0.0 differ. Two NaNs count
// as equal whatever their bits, which the NaN house below needs.
bool sameBits(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The JSON alone is enough to check each stage: its expression with its terms gives its quantity,
// which is the take-off CSV's figure under the stage's column head.
TEST(EstimateCommand, ExplainJsonEvaluatesToTheTakeoff)
{
    // The third room's "4,5" gives a NaN length, so the check also covers figures that JSON cannot
    // write as numbers.
    const std::vector<std::string> rooms = {"--room", "kitchen:4.2:3.1", "--room", "double garage:6:6", "--room", "20:4,5:3"};
    auto withRooms = [&](std::vector<std::string> args) {
        // The rooms go in front, so explain stays directly followed by its row.
        args.insert(args.begin(), rooms.begin(), rooms.end());
        return run(args);
    };
    const std::string csv = withRooms({"takeoff"}).out;
    const std::vector<std::string> heads = {"SLAB", "WINDOW", "WALL PLATE", "FLOORS", "PLASTERING", "ROOFING", "PLUMBING", "ELECTRICALS"};
    for (const char *row : {"39", "43", "52", "56", "82", "99", "150", "168", "201"}) {
        const auto out = withRooms({"explain", row, "--format", "json"});
        ASSERT_EQ(out.exitCode, 0) << out.err;
        const auto j = nlohmann::json::parse(out.out);
        EXPECT_EQ(j["row"], std::stoi(row));
        // The CSV's record of the row: row, item, unit, then the eight stage quantities.
        const auto at = csv.find("\r\n" + std::string(row) + ",");
        ASSERT_NE(at, std::string::npos);
        std::vector<std::string> fields;
        std::string field;
        bool quoted = false;
        // Starts after the line end that was part of the search text and stops at the next one
        // outside quotes.
        for (std::size_t p = at + 2; csv[p] != '\r' || quoted; ++p) {
            // Quote marks only switch the state and are never copied, so a doubled mark inside a
            // label is lost. That does no harm here, because just the number fields are used.
            if (csv[p] == '"')
                quoted = !quoted;
            else if (csv[p] == ',' && !quoted)
                fields.push_back(std::exchange(field, ""));
            else
                field += csv[p];
        }
        // The last field has no comma after it, so the loop leaves it unstored.
        fields.push_back(field);
        // Fields 0 to 2 are row, item and unit, 3 to 10 the stages, 11 the total quantity, 12 the
        // unit price and 13 the cost.
        ASSERT_EQ(fields.size(), 14u) << row;
        EXPECT_EQ(j["unit price"].get<double>(), std::stod(fields[12])) << row;
        // Walks the JSON stages while k walks the CSV columns. The JSON leaves out stages whose
        // figure is 0, so the two indexes drift apart.
        std::size_t listed = 0;
        for (std::size_t k = 0; k < heads.size(); ++k) {
            const double inCsv = std::stod(fields[3 + k]);
            // NaN is not equal to 0, so a NaN stage is not skipped and must be listed in the JSON.
            if (inCsv == 0)
                continue;
            ASSERT_LT(listed, j["stages"].size()) << row << " " << heads[k];
            const auto &stage = j["stages"][listed++];
            EXPECT_EQ(stage["stage"], heads[k]) << row;
            const double quantity = jsonValue(stage["quantity"]);
            EXPECT_TRUE(sameBits(quantity, inCsv) || (std::isnan(quantity) && fields[3 + k] == "NaN")) << row;
            std::map<std::string, double> terms;
            for (const auto &t : stage["terms"])
                terms[t["name"].get<std::string>()] = jsonValue(t["value"]);
            const std::string expression = stage["expression"].get<std::string>();
            // Works the printed expression out afresh from the printed terms. The result must
            // equal the quantity to the last bit, so terms rounded for display would fail here.
            EXPECT_TRUE(sameBits(testing_support::Evaluator(expression, terms).run(), quantity)) << row << ": " << expression;
            EXPECT_FALSE(stage["words"].get<std::string>().empty()) << row;
        }
        // Catches stages in the JSON that the CSV shows as 0.
        EXPECT_EQ(listed, j["stages"].size()) << row;
    }
}

TEST(EstimateCommand, ExplainTextByRowLabelOrCell)
{
    const auto bricks = run({"--room", "20:4:3.5", "explain", "39"});
    ASSERT_EQ(bricks.exitCode, 0) << bricks.err;
    EXPECT_TRUE(bricks.out.starts_with("Row 39: Common bricks (No), unit price 0.15\n\nSLAB: 794\n"
                                       "  Common bricks for the slab: 53 bricks per square metre"))
        << bricks.out;
    // The explanation gives the expression with names, then with numbers, then where each term
    // comes from. Here D8 is the SLAB column of row 8, which is explained in its own right below.
    EXPECT_NE(bricks.out.find("\n  = roundup([AREA 230mm WALLS (SLAB)] * 53 * 2 + [AREA 115mm WALLS (SLAB)] * 53, 0)\n"
                              "  = roundup(6.1583125 * 53 * 2 + 2.653625 * 53, 0)\n"
                              "  where\n    AREA 230mm WALLS (SLAB) = 6.1583125 (D8, explained)\n"),
              std::string::npos)
        << bricks.out;
    // 794 * 0.15 = 119.1, and 40 % of that is 47.64.
    EXPECT_NE(bricks.out.find("\n  cost = 794 * 0.15 = 119.1; labour 40 % = 47.64\n"), std::string::npos) << bricks.out;

    // A dimension by its label in any case, or by its row; one figure by its cell.
    const auto byLabel = run({"--room", "20:4:3.5", "explain", "area 230MM walls"});
    EXPECT_EQ(byLabel.out, run({"--room", "20:4:3.5", "explain", "8"}).out);
    EXPECT_TRUE(byLabel.out.starts_with("Row 8: AREA 230mm WALLS\n\nSLAB: 6.1583125\n")) << byLabel.out;
    EXPECT_NE(byLabel.out.find("\nWINDOW: 12.316625\n"), std::string::npos);
    // A cell may be given in lower case and is shown in capitals. With one room of length 4 the
    // sum of the lengths is 4.
    const auto lengths = run({"--room", "20:4:3.5", "explain", "d36"});
    EXPECT_NE(lengths.out.find("\nD36: 4\n  The sum of the room lengths.\n  = [ENSUITE BATH/DRESSER length] + "),
              std::string::npos)
        << lengths.out;
    const auto materials = run({"--room", "20:4:3.5", "explain", "E213"});
    ASSERT_EQ(materials.exitCode, 0) << materials.err;
    EXPECT_NE(materials.out.find("\nSLAB: 618.487\n  The SLAB stage's materials: the cost of each of its items, in row order.\n"
                                 "  = [Common bricks cost (SLAB)] + [19mm conc stones cost (SLAB)] + "),
              std::string::npos)
        << materials.out;
    // Before any room edit nothing was worked out, not even the prices, and so it says.
    EXPECT_EQ(run({"explain", "39"}).out, "Row 39: Common bricks (No), unit price 0\n  Every stage's figure is 0.\n");
}

}  // namespace

namespace {

// The amounts of the "Stage TOTAL:" lines and of "GRAND TOTAL:" in a costs text, "$ " dropped.
std::vector<std::string> costsTotals(const std::string &costs)
{
    // Looks at lines that follow a line feed, so the first line of the text is never considered.
    // The result keeps the order of the text: the eight stages, then the grand total at index 8.
    std::vector<std::string> totals;
    std::size_t at = 0;
    while ((at = costs.find('\n', at)) != std::string::npos) {
        // On the last line the inner find gives npos and the length becomes huge, which substr
        // cuts to the end of the text.
        const std::string line = costs.substr(at + 1, costs.find('\n', at + 1) - at - 1);
        if (line.rfind("Stage TOTAL:    \t", 0) == 0 || line.rfind("GRAND TOTAL:", 0) == 0)
            totals.push_back(line.substr(line.find("$ ") + 2));
        // Steps past the line feed just handled. Without this the same one would be found forever.
        ++at;
    }
    return totals;
}

// Turns printed money into whole cents, so differences are exact: "3984.15" becomes 398415. The
// text must have a point followed by exactly two digits.
long long cents(const std::string &amount)
{
    // The sign is taken off first because "-0.05" has the whole part "-0", which reads as 0 and
    // would lose the minus.
    const bool negative = amount.front() == '-';
    const std::string digits = amount.substr(negative ? 1 : 0);
    const auto dot = digits.find('.');
    const long long c = std::stoll(digits.substr(0, dot)) * 100 + std::stoll(digits.substr(dot + 1));
    return negative ? -c : c;
}

// Splits at each comma without regard to quotes, which suits the total and room records read from
// it. Each record must end in "\r\n": at npos the next start would wrap round to 1 and the loop
// would not end.
std::vector<std::vector<std::string>> csvLines(const std::string &csv)
{
    std::vector<std::vector<std::string>> out;
    std::size_t start = 0;
    while (start < csv.size()) {
        const std::size_t end = csv.find("\r\n", start);
        std::vector<std::string> fields;
        std::string line = csv.substr(start, end - start), field;
        std::size_t from = 0;
        for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
            fields.push_back(line.substr(from, comma - from));
        fields.push_back(line.substr(from));
        out.push_back(fields);
        start = end + 2;
    }
    return out;
}

}  // namespace

TEST(EstimateCommand, CompareGivesEachSidesCostsAndTheirDifference)
{
    // B is A with a garage added, the kitchen resized and the veranda removed.
    const std::vector<std::string> roomsA{"--room", "main bedroom:4:3.5", "--room", "kitchen:3.6:3", "--room", "veranda:6:2.5"};
    std::vector<std::string> roomsB{"--room", "main bedroom:4:3.5", "--room", "kitchen:4.2:3.3", "--room", "double garage:6:6"};
    // Takes the list by value, so adding the command leaves the room lists unchanged.
    auto withCommand = [](std::vector<std::string> args, const char *command) {
        args.push_back(command);
        return run(args).out;
    };
    const TempFile a(withCommand(roomsA, "save")), b(withCommand(roomsB, "save"));
    // The expected columns come from the costs command run on each save file, so compare must show
    // the same money as costs does.
    const auto shownA = costsTotals(run({"--load", a.path(), "costs"}).out);
    const auto shownB = costsTotals(run({"--load", b.path(), "costs"}).out);
    ASSERT_EQ(shownA.size(), 9u);

    const auto csv = run({"compare", a.path(), b.path(), "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto records = csvLines(csv.out);
    // One heading record, nine totals and three changed rooms. More records may follow.
    ASSERT_GE(records.size(), 1u + 9 + 3);
    EXPECT_EQ(records[0], (std::vector<std::string>{"what", "A", "B", "difference"}));
    const char *names[] = {"SLAB", "WINDOW", "WALL PLATE", "FLOORS", "PLASTERING", "ROOFING", "PLUMBING", "ELECTRICALS", "Grand total"};
    for (std::size_t i = 0; i < 9; ++i) {
        ASSERT_EQ(records[1 + i].size(), 4u);
        EXPECT_EQ(records[1 + i][0], names[i]);
        EXPECT_EQ(records[1 + i][1], shownA[i]) << names[i];
        EXPECT_EQ(records[1 + i][2], shownB[i]) << names[i];
        // The difference is B minus A, taken from the printed amounts: 100.10 against 90.05 must
        // give -10.05. Working in cents keeps floating-point error out of the check.
        EXPECT_EQ(cents(records[1 + i][3]), cents(shownB[i]) - cents(shownA[i])) << names[i];
    }
    // The main bedroom is the same in both houses, so the first room listed is the kitchen.
    EXPECT_EQ(records[10][0], "KITCHEN");
    EXPECT_EQ(records[11][0], "VERANDA");
    EXPECT_EQ(records[12][0], "DOUBLE GARAGE");

    const auto text = run({"compare", a.path(), b.path()});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const std::string &want : std::vector<std::string>{"only in A", "only in B", "resized", "FLOOR AREA", "GRAND TOTAL", "$ " + shownB[8]})
        EXPECT_NE(text.out.find(want), std::string::npos) << want << "\n" << text.out;

    // Against itself: every difference zero, no room and no item listed.
    const auto same = csvLines(run({"compare", a.path(), a.path(), "--format=csv"}).out);
    // Just the heading and the nine totals are left.
    ASSERT_EQ(same.size(), 10u);
    for (std::size_t i = 1; i < same.size(); ++i)
        EXPECT_EQ(same[i][3], "0.00") << same[i][0];
}

// A house of huge sizes costs more cents than a count of them can hold: such money is "—",
// never a wrapped-around number, in the text and in the CSV.
TEST(EstimateCommand, CompareShowsMoneyBeyondTheCentAsNoFigure)
{
    const TempFile small(run({"--room", "main bedroom:4:3.5", "save"}).out);
    // The floor area alone is about 9.88e18, above 9223372036854775807, the largest signed 64-bit
    // integer, before any price is applied.
    const TempFile huge(run({"--room", "main bedroom:1e9:9876543210", "save"}).out);
    for (const char *format : {"text", "csv"}) {
        const auto out = run({"compare", small.path(), huge.path(), "--format", format});
        ASSERT_EQ(out.exitCode, 0) << out.err;
        EXPECT_NE(out.out.find("\u2014"), std::string::npos) << out.out;
        // These are the leading digits of the 64-bit limits, positive or negative, so an amount
        // stuck at either limit would be found.
        EXPECT_EQ(out.out.find("922337203685477"), std::string::npos) << "a count of cents that overflowed\n" << out.out;
    }
}

TEST(EstimateCommand, CompareRefusesWhatItCannotDo)
{
    const TempFile a(run({"--room", "kitchen:3:3", "save"}).out), garbage("4-3-true-\xff");
    // Here the exit code is exact: 2 for arguments that do not fit together, 1 for a file that
    // cannot be read or loaded.
    struct Case { const char *name; std::vector<std::string> args; int exitCode; const char *says; };
    const Case cases[] = {
        {"OneFile", {"compare", a.path()}, 2, "compare needs two save files"},
        {"ThreeFiles", {"compare", a.path(), a.path(), a.path()}, 2, "got a third"},
        {"BadFormat", {"compare", a.path(), a.path(), "--format", "xlsx"}, 2, "--format must be text or csv"},
        {"FormatElsewhere", {"--format", "csv", "costs"}, 2, "--format applies to prices, compare, explain and boq only"},
        {"WithRooms", {"--room", "kitchen:3:3", "compare", a.path(), a.path()}, 2, "do not apply"},
        {"Missing", {"compare", a.path(), "/nonexistent/b.txt"}, 1, "cannot read the save file \"/nonexistent/b.txt\""},
        {"NotASave", {"compare", garbage.path(), a.path()}, 1, "cannot load"},
    };
    for (const Case &c : cases) {
        const auto got = run(c.args);
        EXPECT_EQ(got.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(got.out, "") << c.name;
        EXPECT_NE(got.err.find(c.says), std::string::npos) << c.name << ": " << got.err;
    }
}
