// korvane-bill-bench: the full bill of a house with every room, built and written in each format.
// Run it under callgrind for instruction counts (see the README's benchmark notes).

#include "billcsv.h"
#include "billdocument.h"
#include "billpdf.h"
#include "billxlsx.h"
#include "estimate.h"
#include "numtext.h"
#include "room.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace korvane;

namespace {

// Every room ticked and committed once. The rows are kept beside the estimate because the bill's
// document is built from both.
struct EveryRoomHouse {
    EveryRoomHouse()
    {
        estimate.init();
        for (int row = kFirstRoomRow; row <= kLastRoomRow; ++row) {
            RoomRow &r = rows[std::size_t(row - kFirstRoomRow)];
            r.ticked = true;
            // Lengths climb by 0.13 a row (3.1, 3.23, 3.36) while widths cycle through five values
            // from 2.7 to 2.98, so neighbouring rooms differ in both.
            r.lengthText = numberText(3.1 + 0.13 * (row - kFirstRoomRow));
            r.widthText = numberText(2.7 + 0.07 * (row % 5));
            commitRoom(estimate, row, r);
        }
    }
    BillDocument document() const
    {
        // The zeroed time keeps the bill's input the same on every run, whatever the clock says.
        return buildBillDocument({estimate.sheet(), rows, "Bench house", std::tm{}, builtInPriceBook(),
                                  "https://www.korvane.example"});
    }
    Estimate estimate;
    std::array<RoomRow, kRoomCount> rows{};
};

const EveryRoomHouse &house()
{
    // Built at the first call and shared by all the benchmarks here; const, so none of them can
    // alter what the next one measures.
    static const EveryRoomHouse h;
    return h;
}

std::string scratchFile(const char *suffix)
{
    // The process id keeps two runs at the same time from writing to one file, and the suffix
    // keeps the formats apart.
    return (std::filesystem::temp_directory_path() / ("korvane-bill-bench-" + std::to_string(getpid()) + suffix)).string();
}

void BillDocumentOnly(benchmark::State &state)
{
    // The document is built anew each time; DoNotOptimize stops the compiler from dropping a
    // result nobody reads.
    for (auto _ : state)
        benchmark::DoNotOptimize(house().document());
}
BENCHMARK(BillDocumentOnly)->Unit(benchmark::kMicrosecond);

// Document and CSV text, then the file written and renamed into place.
void BillCsvFile(benchmark::State &state)
{
    const std::string file = scratchFile(".csv");
    for (auto _ : state)
        if (!writeFileAtomically(file, billCsv(house().document())))
            state.SkipWithError("write failed");
    std::remove(file.c_str());
}
BENCHMARK(BillCsvFile)->Unit(benchmark::kMicrosecond);

// The same work as BillCsvFile without the file, so the difference between the two is the cost of
// writing it.
void BillCsvText(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(billCsv(house().document()));
}
BENCHMARK(BillCsvText)->Unit(benchmark::kMicrosecond);

void BillXlsxFile(benchmark::State &state)
{
    // One name for the whole run: each iteration writes over the last one's file, and only the
    // final one is left to remove.
    const std::string file = scratchFile(".xlsx");
    for (auto _ : state)
        if (!writeBillXlsx(house().document(), file))
            state.SkipWithError("write failed");
    std::remove(file.c_str());
}
BENCHMARK(BillXlsxFile)->Unit(benchmark::kMillisecond);

void BillPdfFile(benchmark::State &state)
{
    // Checked ahead of the loop, so that without an application the benchmark reports an error and
    // no PDF is attempted.
    if (!ensureGuiApplication(nullptr)) {
        state.SkipWithError("no QGuiApplication");
        return;
    }
    const std::string file = scratchFile(".pdf");
    for (auto _ : state)
        if (!writeBillPdf(house().document(), file))
            state.SkipWithError("write failed");
    std::remove(file.c_str());
}
BENCHMARK(BillPdfFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
