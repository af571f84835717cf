#include "takeoff.h"

#include "catalogue.h"
#include "dimensions.h"
#include "numtext.h"
#include "takeoff_tables.h"

#include <algorithm>

namespace korvane {

namespace {

using enum Col;
using namespace takeoff;

double ceil0(double x) { return roundup(x, 0); }

// The room rows 18 to 35 as three runs of numbers: flags, lengths and widths.
struct RoomColumns {
    const double *included;
    const double *length;
    const double *width;

    explicit RoomColumns(const Worksheet &ws)
        : included(ws.column(C, kFirstRoomRow)), length(ws.column(D, kFirstRoomRow)), width(ws.column(E, kFirstRoomRow))
    {
    }
    double flag(int row) const { return included[row - kFirstRoomRow]; }
};

double weightedRoomCount(const RoomColumns &rooms, const RoomWeights &weights)
{
    double q = 0;
    for (int i = 0; i < kRoomCount; ++i)
        q += weights[std::size_t(i)] * rooms.included[i];
    return q;
}

double sumIncluded(const RoomColumns &rooms, int first, int last)
{
    double s = 0;
    for (int r = first; r <= last; ++r)
        s += rooms.flag(r);
    return s;
}

// Cable runs of every room, metres: the lighting (1.5 mm) and the power (2.5 mm) circuit.
struct CableRuns {
    double lighting[kRoomCount];
    double power[kRoomCount];

    explicit CableRuns(const RoomColumns &rooms)
    {
        for (int i = 0; i < kRoomCount; ++i) {
            const double d = rooms.length[i], e = rooms.width[i];
            lighting[i] = d + 0.5 * e + 1.3;
            power[i] = d + 0.5 * e + 0.3 + 0.5 * e;
        }
    }

    template <std::size_t N>
    static double sum(const double (&runs)[kRoomCount], const int (&rowsOfRooms)[N])
    {
        double s = 0;
        for (int r : rowsOfRooms)
            s += runs[r - kFirstRoomRow];
        return s;
    }
};

}  // namespace

void takeOffSlab(Worksheet &ws)
{
    auto v = [&](Col c, int row) { return ws(c, row); };
    const double slabBase = 0.1587 * v(D, 4) + 0.1058 * v(D, 5) + v(D, 6) * 0.1;

    const double bricks = ceil0(v(D, 8) * 53 * 2 + v(D, 9) * 53);
    ws.set(D, 39, bricks);
    ws.set(D, 40, ceil0(slabBase * 0.6 * 1.3) + v(D, 16) / 6 * 3);
    ws.set(D, 41, ceil0(slabBase * 0.3 * 1.3) + v(D, 16) / 6 * 2);
    ws.set(D, 42, ceil0(1.6 * (0.00056925 * bricks) * 0.8));
    ws.set(D, 43, ceil0(1.6 * (0.00036225 * bricks * 0.2) / 0.033 + 1.3 * (slabBase + 0.2 * v(N, 16)) * 0.1 / 0.033)
                      + v(D, 16) / 6 / 0.033);
    ws.set(D, 44, ceil0(v(D, 6) * 0.1 * 1.2));
    ws.set(D, 45, ceil0(v(D, 6) * 1.05));
    ws.set(D, 46, ceil0(v(D, 4) * v(D, 7) / 4 / 22 * 1.2));
    ws.set(D, 47, ceil0(v(D, 5) * v(D, 7) / 4 / 22 * 1.2));
    ws.set(D, 48, ceil0(v(D, 4) / 20 * 1.2));
    ws.set(D, 49, ceil0(v(D, 5) / 20 * 1.2));
    ws.set(D, 50, v(D, 6) / 10 * 5);
}

void takeOffWindow(Worksheet &ws)
{
    auto v = [&](Col c, int row) { return ws(c, row); };
    auto flag = [&](int row) { return ws(C, row); };

    const double bricks = ceil0(v(F, 8) * 53 * 2 + v(F, 9) * 53);
    ws.set(F, 39, bricks);
    ws.set(F, 42, ceil0(1.6 * (0.00056925 * bricks) * 0.8));
    ws.set(F, 43, ceil0(1.6 * 0.00036225 * bricks / 0.033 * 0.2));
    // Unlike the slab's, the window stage's brickforce has no 20 % allowance.
    ws.set(F, 46, ceil0(v(F, 4) * v(F, 7) / 4 / 22));
    ws.set(F, 47, ceil0(v(F, 5) * v(F, 7) / 4 / 22));

    writeOpeningCounts(ws);
    ws.set(F, 89, flag(34) + flag(35));
    ws.set(F, 90, flag(29));
}

void takeOffWallPlate(Worksheet &ws)
{
    auto v = [&](Col c, int row) { return ws(c, row); };

    double windowLintels = 0;  // mm
    for (const auto &w : kWindowSizes)
        windowLintels += v(F, w.row) * w.lintel;
    const double doorLintels230 = v(F, 82) * 2960 + v(F, 84) * 1260 + v(F, 86) * 1260;
    const double doorLintels115 = v(F, 83) * 1260 + v(F, 85) * 1260;
    // Square sections of 230 mm and 115 mm over lengths in millimetres.
    const double lintelVolume = windowLintels * 0.0000529 + doorLintels230 * 0.0000529 + doorLintels115 * 0.000013225;

    // The wall plate's bricks, unlike the slab's and the window stage's, are not rounded.
    const double bricks = v(H, 8) * 53 * 2 + v(H, 9) * 53;
    ws.set(H, 39, bricks);
    ws.set(H, 42, ceil0(1.6 * (0.00056925 * bricks) * 0.8));
    ws.set(H, 43, ceil0(1.6 * 0.2 * 0.00036225 * bricks / 0.033));
    ws.set(H, 46, ceil0(v(H, 4) * v(H, 7) / 4 / 22));
    ws.set(H, 47, ceil0(v(H, 5) * v(H, 7) / 4 / 22));
    const double stones = 1.3 * 0.6 * lintelVolume;
    ws.set(H, 52, stones);
    ws.set(H, 53, 0.3 * stones * 1.3);
    ws.set(H, 54, 0.1 * stones / 0.033 * 1.6);
    // Four bars along every lintel, in bars of 6000 mm.
    ws.set(H, 56, windowLintels * 4 / 6000 + doorLintels230 * 4 / 6000 + doorLintels115 * 4 / 6000);
}

void takeOffFloors(Worksheet &ws)
{
    const double area = ws(J, 6);
    ws.set(J, 42, ceil0(0.04 * area * 0.8 * 1.6));
    ws.set(J, 43, ceil0(1.6 * (0.04 * area * 0.2) / 0.033));
}

void takeOffPlastering(Worksheet &ws)
{
    const double f8 = ws(F, 8), h8 = ws(H, 8), f9 = ws(F, 9), h9 = ws(H, 9);
    ws.set(L, 42, ceil0(1.6 * (f8 + h8 + f9 + h9) * 2 * 0.01 * 0.8));
    ws.set(L, 43, ceil0(1.6 * (f8 * 0.01 * 2 * 0.2 + h8 * 0.01 * 2 * 0.2 + f9 * 0.01 * 2 * 0.2 + h9 * 0.01 * 2 * 0.2)
                        / 0.033));
}

void takeOffRoofing(Worksheet &ws)
{
    auto v = [&](Col c, int row) { return ws(c, row); };
    auto flag = [&](int row) { return ws(C, row); };

    double sillWidths = 0;
    double glazedArea = 0;
    for (const auto &w : kWindowSizes) {
        sillWidths += v(F, w.row) * w.width;
        glazedArea += v(F, w.row) * w.width * w.height;
    }
    ws.set(N, 79, sillWidths * 24 / 1000);
    ws.set(N, 80, glazedArea / 1000000);
    ws.set(N, 82, flag(34) + 2 * flag(35));
    const double roomsWithDoors = sumIncluded(RoomColumns(ws), 18, 32);
    ws.set(N, 87, roomsWithDoors);
    ws.set(N, 89, flag(34) + flag(35));
    ws.set(N, 90, flag(29));
    ws.set(N, 91, roomsWithDoors);
    ws.set(N, 92, flag(27) + flag(29));

    const double n10 = v(N, 10), n11 = v(N, 11);
    ws.set(N, 95, ceil0(n10 * 12 * 1.05));
    ws.set(N, 97, v(D, 4));
    // With no room length the top chord divides by zero; the two timber lengths that divide
    // by it are then 0 rather than NaN, so the grand total stays a number.
    const bool noRoomLength = v(D, 36) == 0;
    ws.set(N, 99, noRoomLength ? 0.0
                               : 1.2 * (n10 / n11 + n10 / n11 * (n11 + v(N, 12) + v(N, 13) + v(N, 14) + v(N, 15))) / 0.8);
    ws.set(N, 100, ceil0((n10 * 6 + v(N, 6) * 3) * 1.1));
    ws.set(N, 101, noRoomLength ? 0.0 : n10 / n11 * (n11 / 0.5));
    ws.set(N, 102, v(H, 4));
    // One 2440 x 1230 board covers 3.0012 square metres; plus 10 %.
    const double boards = ceil0(v(J, 6) / 3.0012 * 1.1);
    ws.set(N, 103, boards);

    ws.set(N, 207, 1.1 * (v(F, 8) + v(H, 8)) / 15 + 2 * 1.1 * (v(F, 9) + v(H, 9)) / 15);
    ws.set(N, 208, 2 * (v(F, 8) + v(F, 9) + v(H, 8) + v(H, 9)) * 2 / 12 / 5);
    ws.set(N, 209, 1.1 * v(N, 6) / 5);
    const double cornice = (v(D, 4) + 2 * v(D, 5)) / 6;
    ws.set(N, 210, cornice);
    ws.set(N, 211, cornice * 6 / 25 + (2440 + 1230) * boards / 1000 / 120);
    ws.set(N, 212, (2440 + 1230) * boards / 1000);
}

void takeOffPlumbing(Worksheet &ws)
{
    const RoomColumns rooms(ws);
    const double ensuite = rooms.flag(18), commonBath = rooms.flag(19), mainBedroom = rooms.flag(20),
                 kitchen = rooms.flag(29);
    for (const auto &p : kPlumbing)
        ws.set(P, p.row, p.ensuite * ensuite + p.commonBath * commonBath + p.mainBedroom * mainBedroom + p.kitchen * kitchen);
    ws.set(P, 155, ws(D, 36) / 2);
}

void takeOffElectricals(Worksheet &ws)
{
    static constexpr int kEveryRoom[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
    static constexpr int kLightingRooms[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35};
    static constexpr int kPowerRooms[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 34, 35};
    static constexpr int kEarthRooms[] = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 35};

    const RoomColumns rooms(ws);
    const CableRuns runs(rooms);
    const double kitchenLength = ws(D, 29), kitchenWidth = ws(E, 29);
    const double powerRuns = CableRuns::sum(runs.power, kPowerRooms);

    ws.set(R, 168, 1.1 * 3 * CableRuns::sum(runs.lighting, kEveryRoom));
    ws.set(R, 170, 1.1 * 2 * (powerRuns + kitchenLength));
    ws.set(R, 171, 1.1 * runs.power[20 - kFirstRoomRow] + CableRuns::sum(runs.power, kEarthRooms) + kitchenLength);
    ws.set(R, 172, 1.1 * 2 * (1.8 + kitchenWidth + 1.3));
    // Conduit: lighting runs (no veranda), power runs, the kitchen's cooker run and the veranda.
    ws.set(R, 199, CableRuns::sum(runs.lighting, kLightingRooms) + powerRuns + (0.5 * kitchenWidth + 1.5 + kitchenLength)
                       + ws(D, 33));

    const double kitchen = rooms.flag(29);
    for (const auto &item : kElectricalKitchenItems)
        ws.set(R, item.row, item.k * kitchen);
    for (const auto &count : kElectricalCounts)
        ws.set(R, count.row, weightedRoomCount(rooms, count.weights));

    const double fittings = 2 * ws(R, 196) + 2 * ws(R, 197) + 10 * ws(R, 198) + 3 * ws(R, 200);
    ws.set(R, 201, fittings);
    ws.set(R, 202, fittings);
}

void writeUnitPrices(Worksheet &ws)
{
    static constexpr auto kPrices = [] {
        std::array<double, kItemCount> prices{};
        for (std::size_t i = 0; i < kCatalogue.size(); ++i)
            prices[i] = kCatalogue[i].price;
        return prices;
    }();
    std::copy(kPrices.begin(), kPrices.end(), ws.writableColumn(U, kFirstItemRow, kLastItemRow));
}

namespace {

// Built for wide vector units too, where the processor has them; picked when the program starts.
#if defined(__x86_64__) && defined(__GNUC__)
#define KORVANE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KORVANE_VECTOR_CLONES
#endif

KORVANE_VECTOR_CLONES void multiplyRows(int count, const double *__restrict quantity, const double *__restrict price, double *__restrict cost)
{
    for (int i = 0; i < count; ++i)
        cost[i] = quantity[i] * price[i];
}

}  // namespace

void priceStage(Worksheet &ws, int stageIndex)
{
    const Stage &stage = kStages[std::size_t(stageIndex)];
    for (const RowRange &range : kPricedRows[std::size_t(stageIndex)])
        if (range.first <= range.last)
            multiplyRows(range.last - range.first + 1, ws.column(stage.quantity, range.first), ws.column(U, range.first),
                         ws.writableColumn(stage.cost, range.first, range.last));
}

namespace {

// Distinct columns never overlap; saying so lets the compiler work on two rows at once.
KORVANE_VECTOR_CLONES void sumStageQuantities(int count, const double *__restrict d, const double *__restrict f,
                        const double *__restrict h, const double *__restrict j, const double *__restrict l,
                        const double *__restrict n, const double *__restrict p, const double *__restrict r,
                        const double *__restrict u, double *__restrict t, double *__restrict v)
{
    for (int i = 0; i < count; ++i) {
        const double total = d[i] + f[i] + h[i] + j[i] + l[i] + n[i] + p[i] + r[i];
        t[i] = total;
        v[i] = total * u[i];
    }
}

}  // namespace

void writeItemTotals(Worksheet &ws)
{
    constexpr int first = kFirstItemRow, last = kLastItemRow;
    sumStageQuantities(kItemCount, ws.column(D, first), ws.column(F, first), ws.column(H, first), ws.column(J, first),
                       ws.column(L, first), ws.column(N, first), ws.column(P, first), ws.column(R, first),
                       ws.column(U, first), ws.writableColumn(T, first, last), ws.writableColumn(V, first, last));
    // The two headings and the links row are not priced: their V stays 0.
    for (int row : {51, 55, 57})
        ws.set(V, row, 0.0);
}

}  // namespace korvane
