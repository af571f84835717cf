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

inline std::string readBack(const std::string &kind, const std::filesystem::path &file)
{
    std::string command = "/usr/bin/python3 " KORVANE_BILL_READBACK " " + kind + " '" + file.string() + "'";
    if (kind == "pdf")
        for (const Stage &s : kStages)
            command += " '" + std::string(s.heading) + "=" + std::string(s.name) + "'";
    const CommandRun r = run(command + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
}

// "$ 618.49" as the stage costs text shows it, to the figure the bill prints: "618.49", or "—"
// for a figure that is no number.
inline std::string shownFigure(const std::string &costsLine)
{
    const std::string money = costsLine.substr(costsLine.rfind('\t') + 1);
    const std::string amount = money.substr(money.rfind(' ') + 1);
    return std::isfinite(textToNumber(amount)) ? amount : std::string(kNoFigure);
}

// What every format must say, taken from the worksheet and the stage costs text itself rather
// than from the bill document.
inline std::string expectedSummary(const Worksheet &ws, bool withNote)
{
    std::istringstream costs(stageTotalsText(ws, kBillWeb));
    std::vector<std::string> moneyLines;
    for (std::string line; std::getline(costs, line);)
        if (line.find('\t') != std::string::npos)  // every amount line of the costs text, whatever the symbol
            moneyLines.push_back(line);
    EXPECT_EQ(moneyLines.size(), 27u);
    std::string out;
    int unpricedAll = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const Stage &stage = kStages[i];
        int items = 0, unpriced = 0;
        for (int row = kFirstItemRow; row <= kLastItemRow; ++row) {
            const double q = ws(stage.quantity, row);
            items += q != 0;
            unpriced += q != 0 && !(std::isfinite(q) && std::isfinite(ws(stage.cost, row)));
        }
        unpricedAll += unpriced;
        out += "STAGE " + std::string(stage.name) + " items=" + std::to_string(items) + " unpriced="
               + std::to_string(unpriced) + " subtotal=" + shownFigure(moneyLines[3 * i])
               + " labour=" + shownFigure(moneyLines[3 * i + 1]) + " total=" + shownFigure(moneyLines[3 * i + 2]) + "\n";
    }
    out += "ALL subtotal=" + shownFigure(moneyLines[24]) + " labour=" + shownFigure(moneyLines[25])
           + " total=" + shownFigure(moneyLines[26]) + "\n";
    out += "NOTE ";
    if (withNote && unpricedAll > 0)
        out += std::to_string(unpricedAll) + " item" + (unpricedAll == 1 ? "" : "s")
               + " could not be priced: check the room sizes";
    else
        out += "-";
    return out + "\n";
}

inline std::string dropPagesLine(const std::string &summary, int *pages)
{
    EXPECT_EQ(summary.rfind("PAGES ", 0), 0u) << summary;
    const auto nl = summary.find('\n');
    *pages = std::stoi(summary.substr(6, nl - 6));
    return summary.substr(nl + 1);
}

}  // namespace korvane::testing_support
