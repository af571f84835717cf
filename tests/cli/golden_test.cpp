// Every command's output for a table of houses, against the outputs kept in tests/data/golden
// (written by scripts/make-golden.sh). A change to any printed byte shows up here.
#include "estimatecommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kGolden = KORVANE_GOLDEN_DIR;

// Reads the bytes unchanged, so the line ends of the take-off are compared too. A file that cannot
// be opened gives an empty text, not an error.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Words split at blanks, "\ " standing for a blank inside a word, as the shell reads them.
std::vector<std::string> shellWords(const std::string &line)
{
    // There is always a current word at the back. A blank opens a new one only if the current one
    // has characters, so runs of blanks count as one.
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            words.back() += line[++i];
        } else if (line[i] == ' ') {
            if (!words.back().empty())
                words.emplace_back();
        } else {
            words.back() += line[i];
        }
    }
    if (words.back().empty())
        words.pop_back();
    return words;
}

// The name is also the first part of the house's golden file names.
struct House {
    std::string name;
    std::vector<std::string> options;
};

std::vector<House> houses()
{
    std::vector<House> result;
    std::istringstream lines(readFile(kGolden + "/houses.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        auto words = shellWords(line);
        House house{words.front(), {words.begin() + 1, words.end()}};
        // Lets an option point at a file in the golden folder wherever the tests are built. The 8
        // is the length of "{golden}", and one mark per word is replaced.
        for (auto &word : house.options)
            if (const auto at = word.find("{golden}"); at != std::string::npos)
                word.replace(at, 8, kGolden);
        result.push_back(std::move(house));
    }
    return result;
}

const std::vector<std::string> kCommands = {"costs",           "bill --second 0",  "bill --second 12",
                                            "bill --second 24", "bill --second 36", "bill --second 48",
                                            "enquiry",          "save",             "total",
                                            "cells",            "takeoff"};

TEST(Golden, EveryCommandPrintsWhatItPrintedForEveryHouse)
{
    const auto table = houses();
    // A missing houses.txt reads as an empty table, and the loops below would then pass without
    // checking anything.
    ASSERT_GE(table.size(), 8u);
    for (const auto &house : table) {
        for (const auto &command : kCommands) {
            auto args = house.options;
            args.insert(args.end(), {"--web-address", "https://www.korvane.example"});
            for (const auto &word : shellWords(command))
                args.push_back(word);
            std::string file = command;
            // "bill --second 12" for a house h is kept in h.bill--second12.txt.
            std::erase(file, ' ');
            const auto expected = readFile(kGolden + "/" + house.name + "." + file + ".txt");
            const auto outcome = korvane::cli::runEstimateCommand(args, [] { return 0; });
            EXPECT_EQ(outcome.exitCode, 0) << house.name << " " << command << ": " << outcome.err;
            EXPECT_EQ(outcome.out, expected) << house.name << " " << command;
        }
    }
}

}  // namespace
