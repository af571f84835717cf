/*
 * Times the estimate's engine without a window: a keystroke's recalculation, a change of price
 * book, and the texts written from a sheet or from saved rows and read back. Each benchmark
 * prepares its estimate or rows before its loop, so that only the repeated call is timed. The two
 * keystroke benchmarks share one routine and differ only in the price book, and that routine also
 * reports heap allocations.
 */
#include "alloc_counter.h"
#include "keystroke.h"

#include "estimate.h"
#include "reports.h"
#include "room.h"
#include "savetext.h"

#include <benchmark/benchmark.h>

using namespace korvane;
using korvane::typing::keystroke;
using korvane::typing::sampleHouse;

namespace {

constexpr std::string_view kWeb = "https://www.korvane.example";

// Works on the caller's estimate, which must already hold its house and price book.
void keystrokes(benchmark::State &state, Estimate &e)
{
    RoomRow row;
    row.ticked = true;
    row.widthText = "3.6";
    const char *lengths[] = {"4.5", "4.6"};
    std::size_t i = 0;
    // The row's texts exist before timing starts; the commit writes into them, it does not build them.
    row.lengthText.reserve(8);
    // Taken after the row's texts are set up, so their own allocations stay out of the figure.
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        // The length alternates between 4.5 and 4.6, so each keystroke brings a value other than
        // the last and has something to recalculate.
        keystroke(e, row, lengths[i++ & 1]);
        benchmark::DoNotOptimize(e.valx());
    }
    // kAvgIterations divides the total by the iterations: 3000 allocations over 1000 keystrokes
    // show as 3.
    state.counters["allocs"] =
        benchmark::Counter(double(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

void FullChain(benchmark::State &state)
{
    Estimate e = sampleHouse();
    keystrokes(state, e);
}
BENCHMARK(FullChain);

// A user's own book: every price, the labour rate and the symbol differ from the built-in ones.
PriceBook customBook()
{
    PriceBook book;
    book.name = "Coastal suppliers";
    book.date = "2026-12-01";
    book.symbol = "R";
    book.labour = 0.35;
    // Prices are indexed from kFirstItemRow, and rows that carry no price are left as the book has
    // them. A price of 100 becomes 117.5; the added 0.5 moves even a price of zero.
    for (const Item &item : kCatalogue)
        if (isPricedRow(item.row))
            book.prices[std::size_t(item.row - kFirstItemRow)] = item.price * 1.17 + 0.5;
    return book;
}

// The same keystroke under that book.
void FullChainCustomBook(benchmark::State &state)
{
    Estimate e = sampleHouse();
    e.setPriceBook(customBook());
    keystrokes(state, e);
}
BENCHMARK(FullChainCustomBook);

// Choosing another book: the whole estimate priced again, once.
void ChangeBook(benchmark::State &state)
{
    Estimate e = sampleHouse();
    const PriceBook books[] = {customBook(), builtInPriceBook()};
    std::size_t i = 0;
    for (auto _ : state) {
        // The two books take turns, so each call replaces the book set by the one before.
        e.setPriceBook(books[i++ & 1]);
        benchmark::DoNotOptimize(e.valx());
    }
}
BENCHMARK(ChangeBook);

void BillText(benchmark::State &state)
{
    const Estimate e = sampleHouse();
    int second = 0;
    // The second argument runs through 10, 20, 30, 40, 50, 0 and round again, so successive calls
    // differ.
    for (auto _ : state)
        benchmark::DoNotOptimize(billText(e.sheet(), (second += 10) % 60, kWeb));
}
BENCHMARK(BillText);

void StageTotalsText(benchmark::State &state)
{
    const Estimate e = sampleHouse();
    for (auto _ : state)
        benchmark::DoNotOptimize(stageTotalsText(e.sheet(), kWeb));
}
BENCHMARK(StageTotalsText);

void EnquiryMessage(benchmark::State &state)
{
    const Estimate e = sampleHouse();
    for (auto _ : state)
        benchmark::DoNotOptimize(enquiryMessage(e.sheet()));
}
BENCHMARK(EnquiryMessage);

void SaveText(benchmark::State &state)
{
    RoomRows rows{};
    // Every third row is ticked, from the first on, so the text holds both states; lengths go 3.5,
    // 3.75, 4 and so on.
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k] = {3.5 + double(k) * 0.25, 2.75, k % 3 == 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(buildSaveText(rows));
}
BENCHMARK(SaveText);

void ReadSaveText(benchmark::State &state)
{
    RoomRows rows{};
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k] = {3.5 + double(k) * 0.25, 2.75, k % 3 == 0};
    // Built once, outside the loop, so only the reading is timed.
    const std::string text = buildSaveText(rows).text;
    for (auto _ : state)
        benchmark::DoNotOptimize(readSaveText(text));
}
BENCHMARK(ReadSaveText);

}  // namespace

BENCHMARK_MAIN();
