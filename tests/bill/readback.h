#pragma once
// Reading exported bills back with the tools a recipient would use, and what every format must
// say, taken from the worksheet and the stage costs text rather than from the bill document.

#include "billdocument.h"
#include "numtext.h"
#include "reports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace korvane::testing_support {

inline constexpr std::string_view kBillWeb = "https://www.korvane.example";

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-bill-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    std::filesystem::path operator/(const std::string &name) const { return m_path / name; }
    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

struct CommandRun {
    int status;
    std::string out;
};

inline CommandRun run(const std::string &command)
{
    CommandRun r{-1, {}};
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
        r.out.append(buf, n);
    r.status = pclose(p);
    return r;
}

// The summary of an exported bill, after the script has checked that every line multiplies out
// and every column foots (see billreadback.py); labour is the book's rate the totals must follow.
inline std::string readBack(const std::string &kind, const std::filesystem::path &file, double labour = 0.4)
{
    std::string command = "/usr/bin/python3 " KORVANE_BILL_READBACK " " + kind + " '" + file.string() + "' "
                          + plainDecimalText(labour);
    if (kind == "pdf")
        for (const Stage &s : kStages)
            command += " '" + std::string(s.heading) + "=" + std::string(s.name) + "'";
    const CommandRun r = run(command + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
}

inline std::string dropPagesLine(const std::string &summary, int *pages)
{
    EXPECT_EQ(summary.rfind("PAGES ", 0), 0u) << summary;
    const auto nl = summary.find('\n');
    *pages = std::stoi(summary.substr(6, nl - 6));
    return summary.substr(nl + 1);
}

// The grand total a summary ends with: "ALL ... total=8296.35".
inline std::string summaryGrandTotal(const std::string &summary)
{
    const auto all = summary.find("\nALL ");
    const auto at = summary.find(" total=", all);
    if (all == std::string::npos || at == std::string::npos)
        return "?";
    return summary.substr(at + 7, summary.find('\n', at) - at - 7);
}

// What the worksheet says of each stage's lines, which the bill must list whole: the count of
// items and of those that cannot be priced.
inline std::string expectedCounts(const Worksheet &ws)
{
    std::string out;
    for (const Stage &stage : kStages) {
        int items = 0, unpriced = 0;
        for (int row = kFirstItemRow; row <= kLastItemRow; ++row) {
            const double q = ws(stage.quantity, row);
            items += q != 0;
            unpriced += q != 0 && !(std::isfinite(q) && std::isfinite(ws(stage.cost, row)));
        }
        out += "STAGE " + std::string(stage.name) + " items=" + std::to_string(items) + " unpriced=" + std::to_string(unpriced) + "\n";
    }
    return out;
}

// The summary without its figures, to set beside expectedCounts.
inline std::string countsOf(const std::string &summary)
{
    std::istringstream in(summary);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("STAGE ", 0) == 0)
            out += line.substr(0, line.find(" subtotal=")) + "\n";
    return out;
}

// The estimate's total as the bill must end: the header's text without its symbol, or "—".
inline std::string headerTotal(const std::optional<std::string> &valx, std::string_view symbol)
{
    const std::string text = valx.value_or(std::string(symbol) + "0.00").substr(symbol.size());
    return std::isfinite(textToNumber(text)) ? text : std::string(kNoFigure);
}

}  // namespace korvane::testing_support
