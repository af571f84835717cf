#include "takeoff.h"

#include "catalogue.h"
#include "dimensions.h"
#include "explaincells.h"
#include "formula.h"
#include "numtext.h"
#include "takeoff_tables.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

namespace korvane {

namespace {

using enum Col;
using namespace takeoff;

template <class V>
V ceil0(const V &x)
{
    return roundup(x, 0);
}

// Until a catalogue cell is written from outside, every catalogue cell that no rule writes holds
// its first +0. A product of it is +0 again, and adding +0 to a sum changes it only from -0 to
// +0; so the pass works on the rows the rules write alone, in straight-line code made from the
// table, and comes to the same bits as the rule over every row (which the other branch keeps).
bool onlyRulesWrote(const Worksheet &ws) { return !ws.catalogueWrittenFromOutside(); }

// The cells of the rules while only the recalculation wrote catalogue cells: plain, and every
// catalogue cell that no rule writes holds +0.
class CatalogueCells : public PlainCells {
public:
    CatalogueCells(Worksheet &ws, bool tickRowsCurrent) : PlainCells(ws), m_tickRowsCurrent(tickRowsCurrent) {}
    // True when the rows of the stages' ticksOnly hold what these ticks give, in every column the
    // pass writes (see Worksheet::tickRowsWorkedOutFor): the rules and the pricing leave them.
    bool tickRowsCurrent() const { return m_tickRowsCurrent; }

private:
    bool m_tickRowsCurrent;
};

// Whether the rules must write the rows that follow the ticks alone: always, but on the plain
// cells of a pass whose ticks are those the rows were worked out for.
template <class Sheet>
bool writesTickRows(const Sheet &ws)
{
    if constexpr (std::is_same_v<Sheet, CatalogueCells>)
        return !ws.tickRowsCurrent();
    else
        return true;
}

// Whether ws's rows that follow the ticks alone hold what its ticks give. When they do not, the
// note is cleared first, as the caller is about to write some of them.
bool tickRowsCurrent(Worksheet &ws)
{
    const auto ticks = ws.roomFlagBits();
    if (ticks && ws.tickRowsWorkedOutFor() == ticks)
        return true;
    ws.noteTickRowsWorkedOut(std::nullopt);
    return false;
}

// The stage whose quantity column is c.
constexpr const Stage &stageOf(Col c)
{
    for (const Stage &s : kStages)
        if (s.quantity == c)
            return s;
    throw "no stage has this quantity column";
}

// The window sizes whose counts a sum must read. On the plain cells, only those that the WINDOW
// stage writes: the other counts hold +0, whose products add nothing to a sum begun at +0.
constexpr std::size_t kCountedWindowSizeCount = [] {
    std::size_t n = 0;
    for (const WindowSize &w : kWindowSizes)
        n += stageOf(F).writes.has(w.row);
    return n;
}();
constexpr auto kCountedWindowSizes = [] {
    std::array<WindowSize, kCountedWindowSizeCount> sizes{};
    std::size_t n = 0;
    for (const WindowSize &w : kWindowSizes)
        if (stageOf(F).writes.has(w.row))
            sizes[n++] = w;
    return sizes;
}();
// Calls f on every window size of Sizes, unrolled, so that each size's numbers are constants.
template <const auto &Sizes, class F>
void forEachSize(F f)
{
    [&]<std::size_t... I>(std::index_sequence<I...>) { (f(Sizes[I]), ...); }(std::make_index_sequence<Sizes.size()>());
}
// Calls f on every window size that a sum on ws must read (see kCountedWindowSizes): unrolled on
// the plain cells; on the explaining cells, which tell as they are made whether only the rules
// wrote, a loop over the same sizes, as one copy of the rules serves both cases.
template <class Sheet, class F>
void forEachWindowSize(const Sheet &ws, F f)
{
    if constexpr (std::is_same_v<Sheet, ExplainCells>) {
        for (const WindowSize &w : ws.onlyRulesWrote() ? std::span<const WindowSize>(kCountedWindowSizes)
                                                       : std::span<const WindowSize>(kWindowSizes))
            f(w);
    } else if constexpr (std::is_same_v<Sheet, CatalogueCells>) {
        forEachSize<kCountedWindowSizes>(f);
    } else {
        forEachSize<kWindowSizes>(f);
    }
}

// The room rows 18 to 35: flags, lengths and widths, read in row order.
template <class Sheet>
struct RoomColumns {
    const Sheet &ws;

    auto flag(int row) const { return ws(C, row); }
    auto included(int i) const { return ws(C, kFirstRoomRow + i); }
    auto length(int i) const { return ws(D, kFirstRoomRow + i); }
    auto width(int i) const { return ws(E, kFirstRoomRow + i); }
};

// kElectricalCounts column by column: one room's weights for every counted item side by side,
// so the loop over the items vectorises while each count still adds its rooms in row order.
constexpr std::size_t kElectricalItems = kElectricalCounts.size();
// An even width fills whole vector registers; the extra column counts nothing and is not written.
constexpr std::size_t kElectricalColumns = (kElectricalItems + 1) / 2 * 2;
alignas(16) constexpr auto kElectricalWeightsByRoom = [] {
    std::array<std::array<double, kElectricalColumns>, kRoomCount> byRoom{};
    for (std::size_t j = 0; j < kElectricalItems; ++j)
        for (std::size_t i = 0; i < std::size_t(kRoomCount); ++i)
            byRoom[i][j] = kElectricalCounts[j].weights[i];
    return byRoom;
}();

// Two numbers worked side by side, each as it would be alone: for doubles one vector register
// (each lane rounds as a plain double does), for any other value type a pair.
template <class V>
struct Lanes {
    V a, b;
    friend Lanes operator*(const Lanes &x, const Lanes &y) { return {x.a * y.a, x.b * y.b}; }
    Lanes &operator+=(const Lanes &y)
    {
        a += y.a;
        b += y.b;
        return *this;
    }
    static Lanes load(const double *p) { return {p[0], p[1]}; }
    static Lanes both(const V &x) { return {x, x}; }
    V lane(std::size_t i) const { return i == 0 ? a : b; }
};
template <>
struct Lanes<double> {
    using Pair = double __attribute__((vector_size(16)));
    Pair v;
    friend Lanes operator*(const Lanes &x, const Lanes &y) { return {x.v * y.v}; }
    Lanes &operator+=(const Lanes &y)
    {
        v += y.v;
        return *this;
    }
    static Lanes load(const double *p)
    {
        Lanes l;
        std::memcpy(&l.v, p, sizeof l.v);
        return l;
    }
    static Lanes both(double x) { return {Pair{x, x}}; }
    double lane(std::size_t i) const { return v[i]; }
};

// Cable runs of every room, metres: the lighting (1.5 mm) and the power (2.5 mm) circuit.
template <class V>
struct CableRuns {
    V lighting[kRoomCount];
    V power[kRoomCount];

    template <class Rooms>
    explicit CableRuns(const Rooms &rooms)
    {
        for (int i = 0; i < kRoomCount; ++i) {
            const V d = rooms.length(i), e = rooms.width(i);
            lighting[i] = d + 0.5 * e + 1.3;
            power[i] = d + 0.5 * e + 0.3 + 0.5 * e;
        }
    }

    // The runs of the rooms in Rows, added in row order: unrolled, as the rows are constants.
    template <const auto &Rows>
    static V sum(const V (&runs)[kRoomCount])
    {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            V s = 0.0;
            ((s += runs[Rows[I] - kFirstRoomRow]), ...);
            return s;
        }(std::make_index_sequence<std::size(Rows)>());
    }
};

// Rows firstRow onwards of column c, row i from value(i): on plain numbers one loop that the
// compiler vectorises, on any other value type one write per row.
template <std::size_t Count, class Sheet, class F>
void writeRows(Sheet &ws, Col c, int firstRow, F value)
{
    if constexpr (std::is_same_v<ValueOf<Sheet>, double>) {
        double *__restrict out = ws.writableColumn(c, firstRow, firstRow + int(Count) - 1);
#pragma GCC unroll 2
        for (std::size_t i = 0; i < Count; ++i)
            out[i] = value(i);
    } else {
        for (std::size_t i = 0; i < Count; ++i)
            ws.set(c, firstRow + int(i), value(i));
    }
}

template <class Sheet>
void slabRules(Sheet &ws)
{
    using V = ValueOf<Sheet>;
    auto v = [&](Col c, int row) { return ws(c, row); };
    const V slabBase = 0.1587 * v(D, 4) + 0.1058 * v(D, 5) + v(D, 6) * 0.1;

    // Each figure that a later rule takes is read back from its cell, where an explanation finds
    // it by name.
    ws.set(D, 39, ceil0(v(D, 8) * 53 * 2 + v(D, 9) * 53));
    const V bricks = v(D, 39);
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

template <class Sheet>
void windowRules(Sheet &ws)
{
    using V = ValueOf<Sheet>;
    auto v = [&](Col c, int row) { return ws(c, row); };
    auto flag = [&](int row) { return ws(C, row); };

    ws.set(F, 39, ceil0(v(F, 8) * 53 * 2 + v(F, 9) * 53));
    const V bricks = v(F, 39);
    ws.set(F, 42, ceil0(1.6 * (0.00056925 * bricks) * 0.8));
    ws.set(F, 43, ceil0(V(1.6) * 0.00036225 * bricks / 0.033 * 0.2));
    // Unlike the slab's, the window stage's brickforce has no 20 % allowance.
    ws.set(F, 46, ceil0(v(F, 4) * v(F, 7) / 4 / 22));
    ws.set(F, 47, ceil0(v(F, 5) * v(F, 7) / 4 / 22));

    if (writesTickRows(ws)) {
        writeOpeningCounts(ws);
        ws.set(F, 89, flag(34) + flag(35));
        ws.set(F, 90, flag(29));
    }
}

template <class Sheet>
void wallPlateRules(Sheet &ws)
{
    using V = ValueOf<Sheet>;
    auto v = [&](Col c, int row) { return ws(c, row); };

    V windowLintels = 0.0;  // mm
    forEachWindowSize(ws, [&](const WindowSize &w) { windowLintels += v(F, w.row) * w.lintel; });
    const V doorLintels230 = v(F, 82) * 2960 + v(F, 84) * 1260 + v(F, 86) * 1260;
    const V doorLintels115 = v(F, 83) * 1260 + v(F, 85) * 1260;
    // Square sections of 230 mm and 115 mm over lengths in millimetres.
    const V lintelVolume = windowLintels * 0.0000529 + doorLintels230 * 0.0000529 + doorLintels115 * 0.000013225;

    // The wall plate's bricks, unlike the slab's and the window stage's, are not rounded.
    ws.set(H, 39, v(H, 8) * 53 * 2 + v(H, 9) * 53);
    const V bricks = v(H, 39);
    ws.set(H, 42, ceil0(1.6 * (0.00056925 * bricks) * 0.8));
    ws.set(H, 43, ceil0(V(1.6) * 0.2 * 0.00036225 * bricks / 0.033));
    ws.set(H, 46, ceil0(v(H, 4) * v(H, 7) / 4 / 22));
    ws.set(H, 47, ceil0(v(H, 5) * v(H, 7) / 4 / 22));
    ws.set(H, 52, V(1.3) * 0.6 * lintelVolume);
    const V stones = v(H, 52);
    ws.set(H, 53, 0.3 * stones * 1.3);
    ws.set(H, 54, 0.1 * stones / 0.033 * 1.6);
    // Four bars along every lintel, in bars of 6000 mm.
    ws.set(H, 56, windowLintels * 4 / 6000 + doorLintels230 * 4 / 6000 + doorLintels115 * 4 / 6000);
}

template <class Sheet>
void floorsRules(Sheet &ws)
{
    using V = ValueOf<Sheet>;
    const V area = ws(J, 6);
    ws.set(J, 42, ceil0(0.04 * area * 0.8 * 1.6));
    ws.set(J, 43, ceil0(1.6 * (0.04 * area * 0.2) / 0.033));
}

template <class Sheet>
void plasteringRules(Sheet &ws)
{
    using V = ValueOf<Sheet>;
    const V f8 = ws(F, 8), h8 = ws(H, 8), f9 = ws(F, 9), h9 = ws(H, 9);
    ws.set(L, 42, ceil0(1.6 * (f8 + h8 + f9 + h9) * 2 * 0.01 * 0.8));
    ws.set(L, 43, ceil0(1.6 * (f8 * 0.01 * 2 * 0.2 + h8 * 0.01 * 2 * 0.2 + f9 * 0.01 * 2 * 0.2 + h9 * 0.01 * 2 * 0.2)
                        / 0.033));
}

template <class Sheet>
void roofingRules(Sheet &ws)
{
    using V = ValueOf<Sheet>;
    auto v = [&](Col c, int row) { return ws(c, row); };
    auto flag = [&](int row) { return ws(C, row); };

    V sillWidths = 0.0;
    V glazedArea = 0.0;
    forEachWindowSize(ws, [&](const WindowSize &w) {
        sillWidths += v(F, w.row) * w.width;
        glazedArea += v(F, w.row) * w.width * w.height;
    });
    ws.set(N, 79, sillWidths * 24 / 1000);
    ws.set(N, 80, glazedArea / 1000000);
    if (writesTickRows(ws)) {
        ws.set(N, 82, flag(34) + 2 * flag(35));
        ws.set(N, 87, sumColumn(ws, C, 18, 32));
        const V roomsWithDoors = v(N, 87);
        ws.set(N, 89, flag(34) + flag(35));
        ws.set(N, 90, flag(29));
        ws.set(N, 91, roomsWithDoors);
        ws.set(N, 92, flag(27) + flag(29));
    }

    const V n10 = v(N, 10), n11 = v(N, 11);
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
    ws.set(N, 103, ceil0(v(J, 6) / 3.0012 * 1.1));
    const V boards = v(N, 103);

    ws.set(N, 207, 1.1 * (v(F, 8) + v(H, 8)) / 15 + 2 * 1.1 * (v(F, 9) + v(H, 9)) / 15);
    ws.set(N, 208, 2 * (v(F, 8) + v(F, 9) + v(H, 8) + v(H, 9)) * 2 / 12 / 5);
    ws.set(N, 209, 1.1 * v(N, 6) / 5);
    ws.set(N, 210, (v(D, 4) + 2 * v(D, 5)) / 6);
    const V cornice = v(N, 210);
    ws.set(N, 211, cornice * 6 / 25 + (2440 + 1230) * boards / 1000 / 120);
    ws.set(N, 212, (2440 + 1230) * boards / 1000);
}


// kPlumbing column by column over rows 105 to 163, so that one loop down the rows does every
// row's weighted sum at once; rows that the table has not (155, which follows the room lengths)
// get weights of 0 here and their own rule afterwards.
constexpr int kFirstPlumbingRow = 105, kLastCountedPlumbingRow = 163;
constexpr std::size_t kPlumbingRows = kLastCountedPlumbingRow - kFirstPlumbingRow + 1;
// Aligned for whole-register loads (the padding gives each column an even length).
struct PlumbingColumns {
    static constexpr std::size_t kLength = (kPlumbingRows + 1) / 2 * 2;
    alignas(16) std::array<double, kLength> ensuite{};
    alignas(16) std::array<double, kLength> commonBath{};
    alignas(16) std::array<double, kLength> mainBedroom{};
    alignas(16) std::array<double, kLength> kitchen{};
};
constexpr PlumbingColumns kPlumbingColumns = [] {
    PlumbingColumns columns;
    for (const WetRoomCount &p : kPlumbing) {
        if (p.row > kLastCountedPlumbingRow)
            continue;
        const auto i = std::size_t(p.row - kFirstPlumbingRow);
        columns.ensuite[i] = p.ensuite;
        columns.commonBath[i] = p.commonBath;
        columns.mainBedroom[i] = p.mainBedroom;
        columns.kitchen[i] = p.kitchen;
    }
    return columns;
}();
static_assert(kPlumbing.back().row == 165 && kPlumbing[kPlumbing.size() - 2].row == kLastCountedPlumbingRow);


// One row's weighted sum, as the rule adds it; the table below adds it so at compile time.
template <class V>
constexpr V plumbingSum(const PlumbingColumns &w, std::size_t i, const V &ensuite, const V &commonBath, const V &mainBedroom,
              const V &kitchen)
{
    return w.ensuite[i] * ensuite + w.commonBath[i] * commonBath + w.mainBedroom[i] * mainBedroom + w.kitchen[i] * kitchen;
}

// Rows 105 to 163 for each of the sixteen ways the four flags can be ticked (bit 0 the ensuite,
// 1 the common bath, 2 the main bedroom, 3 the kitchen): the same products and sums, in the same
// order, worked out by the compiler, so a pass with flags of 0 and 1 copies its row of the table.
constexpr auto kPlumbingByFlags = [] {
    std::array<std::array<double, PlumbingColumns::kLength>, 16> byFlags{};
    for (unsigned m = 0; m < 16; ++m)
        for (std::size_t i = 0; i < kPlumbingRows; ++i)
            byFlags[m][i] = plumbingSum<double>(kPlumbingColumns, i, m & 1 ? 1.0 : 0.0, m & 2 ? 1.0 : 0.0,
                                                m & 4 ? 1.0 : 0.0, m & 8 ? 1.0 : 0.0);
    return byFlags;
}();

// The room flags as bits (see Worksheet::roomFlagBits) on plain numbers; nothing for other
// value types, which take the rules as written.
template <class Sheet>
std::optional<std::uint32_t> roomFlagBitsOf(const Sheet &ws)
{
    if constexpr (std::is_same_v<ValueOf<Sheet>, double>)
        return ws.roomFlagBits();
    else
        return std::nullopt;
}

template <class Sheet>
void plumbingRules(Sheet &ws)
{
    using V = ValueOf<Sheet>;
    const RoomColumns<Sheet> rooms{ws};
    const V ensuite = rooms.flag(18), commonBath = rooms.flag(19), mainBedroom = rooms.flag(20), kitchen = rooms.flag(29);
    const PlumbingColumns &w = kPlumbingColumns;
    if (writesTickRows(ws)) {
        if (const auto flags = roomFlagBitsOf(ws)) {
            const unsigned bits = (*flags >> (18 - kFirstRoomRow) & 1u) | (*flags >> (19 - kFirstRoomRow) & 1u) << 1
                                  | (*flags >> (20 - kFirstRoomRow) & 1u) << 2 | (*flags >> (29 - kFirstRoomRow) & 1u) << 3;
            const auto &row = kPlumbingByFlags[bits];
            std::copy_n(row.data(), kPlumbingRows, ws.writableColumn(P, kFirstPlumbingRow, kLastCountedPlumbingRow));
        } else {
            writeRows<kPlumbingRows>(ws, P, kFirstPlumbingRow,
                                     [&](std::size_t i) { return plumbingSum(w, i, ensuite, commonBath, mainBedroom, kitchen); });
        }
        const WetRoomCount &last = kPlumbing.back();
        ws.set(P, last.row,
               last.ensuite * ensuite + last.commonBath * commonBath + last.mainBedroom * mainBedroom + last.kitchen * kitchen);
    }
    // After the rows above, which give row 155 a 0.
    ws.set(P, 155, ws(D, 36) / 2);
}

// With every flag 0 or 1 and every weight a small whole number, each count's sum over the rooms
// is exact at every step: the whole number of the ticked rooms' weights, whatever the order, and
// +0 where none counts. So the rooms go in three groups of six, each with a table of its 64
// tickings, and three additions give the counts.
constexpr bool electricalWeightsWhole()
{
    for (const auto &count : kElectricalCounts)
        for (double w : count.weights)
            if (w < 0 || w > 64 || w != double(int(w)))
                return false;
    return true;
}
static_assert(electricalWeightsWhole(), "the tables below rely on small whole non-negative weights");
constexpr std::size_t kRoomsPerGroup = 6;
static_assert(kRoomCount == 3 * kRoomsPerGroup);
alignas(16) constexpr auto kElectricalByGroupFlags = [] {
    std::array<std::array<std::array<double, kElectricalColumns>, 64>, 3> tables{};
    for (std::size_t g = 0; g < 3; ++g)
        for (unsigned m = 0; m < 64; ++m)
            for (std::size_t k = 0; k < kRoomsPerGroup; ++k)
                if (m >> k & 1u)
                    for (std::size_t j = 0; j < kElectricalColumns; ++j)
                        tables[g][m][j] += kElectricalWeightsByRoom[g * kRoomsPerGroup + k][j];
    return tables;
}();

// The counts from the tables when every room's flag is 0 or 1; false (pairs untouched) otherwise.
template <class Sheet, class V>
bool electricalCountsFromTables(const Sheet &ws, Lanes<V> (&pairs)[kElectricalColumns / 2])
{
    const auto flags = roomFlagBitsOf(ws);
    if (!flags)
        return false;
    for (std::size_t g = 0; g < 3; ++g) {
        const auto &counts = kElectricalByGroupFlags[g][*flags >> (g * kRoomsPerGroup) & 63u];
        for (std::size_t j = 0; j < std::size(pairs); ++j)
            pairs[j] += Lanes<V>::load(&counts[2 * j]);
    }
    return true;
}

template <class Sheet>
void electricalsRules(Sheet &ws)
{
    using V = ValueOf<Sheet>;
    static constexpr int kEveryRoom[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
    static constexpr int kLightingRooms[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35};
    static constexpr int kPowerRooms[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 34, 35};
    static constexpr int kEarthRooms[] = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 35};

    const RoomColumns<Sheet> rooms{ws};
    const CableRuns<V> runs(rooms);
    const V kitchenLength = ws(D, 29), kitchenWidth = ws(E, 29);
    const V powerRuns = CableRuns<V>::template sum<kPowerRooms>(runs.power);

    ws.set(R, 168, V(1.1) * 3 * CableRuns<V>::template sum<kEveryRoom>(runs.lighting));
    ws.set(R, 170, V(1.1) * 2 * (powerRuns + kitchenLength));
    ws.set(R, 171, 1.1 * runs.power[20 - kFirstRoomRow] + CableRuns<V>::template sum<kEarthRooms>(runs.power) + kitchenLength);
    ws.set(R, 172, V(1.1) * 2 * (1.8 + kitchenWidth + 1.3));
    // Conduit: lighting runs (no veranda), power runs, the kitchen's cooker run and the veranda.
    ws.set(R, 199, CableRuns<V>::template sum<kLightingRooms>(runs.lighting) + powerRuns + (0.5 * kitchenWidth + 1.5 + kitchenLength)
                       + ws(D, 33));

    if (!writesTickRows(ws))
        return;
    const V kitchen = rooms.flag(29);
    for (const auto &item : kElectricalKitchenItems)
        ws.set(R, item.row, item.k * kitchen);
    Lanes<V> pairs[kElectricalColumns / 2] = {};
    if (!electricalCountsFromTables(ws, pairs)) {
        // Two counts side by side per register, all of them held in registers over the rooms;
        // each lane rounds as a plain double does.
#pragma GCC unroll 18
        for (std::size_t i = 0; i < std::size_t(kRoomCount); ++i) {
            const Lanes<V> included = Lanes<V>::both(rooms.included(int(i)));
            for (std::size_t j = 0; j < std::size(pairs); ++j)
                pairs[j] += Lanes<V>::load(&kElectricalWeightsByRoom[i][2 * j]) * included;
        }
    }
    for (std::size_t j = 0; j < kElectricalItems; ++j)
        ws.set(R, kElectricalCounts[j].row, pairs[j / 2].lane(j % 2));

    ws.set(R, 201, 2 * ws(R, 196) + 2 * ws(R, 197) + 10 * ws(R, 198) + 3 * ws(R, 200));
    ws.set(R, 202, ws(R, 201));
}

// f on the plain cells of the catalogue while only the recalculation wrote catalogue cells, else
// on the worksheet itself.
template <class F>
void withCatalogueCells(Worksheet &ws, F f)
{
    if (onlyRulesWrote(ws)) {
        CatalogueCells cells(ws, tickRowsCurrent(ws));
        f(cells);
    } else {
        f(ws);
    }
}

}  // namespace

void takeOffSlab(Worksheet &ws) { withCatalogueCells(ws, [](auto &cells) { slabRules(cells); }); }
void takeOffWindow(Worksheet &ws) { withCatalogueCells(ws, [](auto &cells) { windowRules(cells); }); }
void takeOffWallPlate(Worksheet &ws) { withCatalogueCells(ws, [](auto &cells) { wallPlateRules(cells); }); }
void takeOffFloors(Worksheet &ws) { withCatalogueCells(ws, [](auto &cells) { floorsRules(cells); }); }
void takeOffPlastering(Worksheet &ws) { withCatalogueCells(ws, [](auto &cells) { plasteringRules(cells); }); }
void takeOffRoofing(Worksheet &ws) { withCatalogueCells(ws, [](auto &cells) { roofingRules(cells); }); }
void takeOffPlumbing(Worksheet &ws) { withCatalogueCells(ws, [](auto &cells) { plumbingRules(cells); }); }
void takeOffElectricals(Worksheet &ws) { withCatalogueCells(ws, [](auto &cells) { electricalsRules(cells); }); }

namespace {

template <class Sheet>
void stageRules(Sheet &cells, std::size_t stageIndex)
{
    static_assert(kStages[0].takeOff == takeOffSlab && kStages[1].takeOff == takeOffWindow
                      && kStages[2].takeOff == takeOffWallPlate && kStages[3].takeOff == takeOffFloors
                      && kStages[4].takeOff == takeOffPlastering && kStages[5].takeOff == takeOffRoofing
                      && kStages[6].takeOff == takeOffPlumbing && kStages[7].takeOff == takeOffElectricals,
                  "the cases follow kStages");
    switch (stageIndex) {
    case 0: slabRules(cells); break;
    case 1: windowRules(cells); break;
    case 2: wallPlateRules(cells); break;
    case 3: floorsRules(cells); break;
    case 4: plasteringRules(cells); break;
    case 5: roofingRules(cells); break;
    case 6: plumbingRules(cells); break;
    case 7: electricalsRules(cells); break;
    default: break;
    }
}

}  // namespace

void runStageRules(ExplainCells &cells, std::size_t stageIndex) { stageRules(cells, stageIndex); }

void writeUnitPrices(Worksheet &ws, const std::array<double, kItemCount> &prices, bool inPlace)
{
    // While only the recalculation writes catalogue cells, column U changes only here, all of it
    // at once. The first price is checked as well, for a worksheet replaced behind the caller's back.
    if (inPlace && !ws.catalogueWrittenFromOutside() && ws(U, kFirstItemRow) == prices[0])
        return;
    std::copy(prices.begin(), prices.end(), ws.writableColumn(U, kFirstItemRow, kLastItemRow));
}

namespace {

constexpr std::size_t at(Col c, int row) { return CellRef{c, row}.index(); }

template <std::size_t N>
constexpr std::array<int, N> rowList(const RowSet &rows)
{
    std::array<int, N> list{};
    std::size_t n = 0;
    for (int r = kFirstItemRow; r <= kLastItemRow; ++r)
        if (rows.has(r))
            list.at(n++) = r;
    return list;
}

template <const RowSet &Rows>
constexpr auto kRowList = rowList<Rows.size()>(Rows);

// The rows where stage K's cost can differ from 0: those it both prices and writes. Priced apart:
// those of them that follow the ticks alone, and the others.
template <std::size_t K>
constexpr RowSet kCosted = kStages[K].priced & kStages[K].writes;
template <std::size_t K>
constexpr auto kCostedRows = kRowList<kCosted<K>>;
template <std::size_t K>
constexpr RowSet kCostedByTicks = kCosted<K> & kStages[K].ticksOnly;
template <std::size_t K>
constexpr RowSet kCostedBySizes = kCosted<K> - kStages[K].ticksOnly;

// The rows that any stage writes, where T and V can differ from 0.
constexpr RowSet kWrittenByAny = [] {
    RowSet rows;
    for (const Stage &s : kStages)
        rows = rows | s.writes;
    return rows;
}();
constexpr auto kTotalledRows = kRowList<kWrittenByAny>;

// Bit k set: kStages[k] writes the row.
constexpr unsigned writersOf(int row)
{
    unsigned writers = 0;
    for (std::size_t k = 0; k < kStages.size(); ++k)
        if (kStages[k].writes.has(row))
            writers |= 1u << k;
    return writers;
}
constexpr bool noRowWrittenByEveryStage()
{
    for (int r : kTotalledRows)
        if (writersOf(r) == (1u << kStages.size()) - 1)
            return false;
    return true;
}
// T starts from +0 below, which is exact only while some stage adds a +0 to every row.
static_assert(noRowWrittenByEveryStage());

// The written rows whose T and V follow the ticks alone: every stage that writes them lists them
// in its ticksOnly. Totalled apart from the others.
constexpr RowSet kTotalledByTicks = [] {
    RowSet rows;
    for (const Stage &s : kStages)
        rows = rows | s.ticksOnly;
    for (const Stage &s : kStages)
        rows = rows - (s.writes - s.ticksOnly);
    return rows;
}();
constexpr RowSet kTotalledBySizes = kWrittenByAny - kTotalledByTicks;

template <std::size_t K, const RowSet &Rows, std::size_t... I>
void priceRows([[maybe_unused]] double *cells, std::index_sequence<I...>)
{
    [[maybe_unused]] constexpr Col q = kStages[K].quantity, c = kStages[K].cost;
    [[maybe_unused]] constexpr auto &rows = kRowList<Rows>;
    ((cells[at(c, rows[I])] = cells[at(q, rows[I])] * cells[at(Col::U, rows[I])]), ...);
}

template <std::size_t K>
void priceCostedRows(double *cells, bool tickRowsCurrent)
{
    priceRows<K, kCostedBySizes<K>>(cells, std::make_index_sequence<kCostedBySizes<K>.size()>());
    if (!tickRowsCurrent)
        priceRows<K, kCostedByTicks<K>>(cells, std::make_index_sequence<kCostedByTicks<K>.size()>());
}

template <std::size_t K, std::size_t... I>
double sumCostedRows(const double *cells, std::index_sequence<I...>)
{
    double sum = 0;
    ((sum += cells[at(kStages[K].cost, kCostedRows<K>[I])]), ...);
    return sum;
}

// Runs of consecutive rows with the same writers: loops of lengths known at compile time,
// which the compiler unrolls or vectorises.
struct Run {
    int first, last;   // inclusive
    unsigned writers;  // bit k: kStages[k] writes the run's rows
};
template <const RowSet &Rows>
constexpr auto kTotalRuns = [] {
    struct {
        std::array<Run, Rows.size()> runs{};
        std::size_t count = 0;
    } out;
    for (int r : kRowList<Rows>) {
        Run *last = out.count ? &out.runs[out.count - 1] : nullptr;
        if (last && last->writers == writersOf(r) && last->last == r - 1)
            last->last = r;
        else
            out.runs[out.count++] = {r, r, writersOf(r)};
    }
    return out;
}();

template <unsigned Writers, std::size_t K>
void addIfWritten(double &t, const double *cells, int row)
{
    if constexpr ((Writers >> K & 1u) != 0)
        t += cells[at(kStages[K].quantity, row)];
}

// T = D + F + H + J + L + N + P + R in that order, from +0; the stages that do not write the row
// add +0 and are left out (see onlyRulesWrote). V = T x U.
template <const RowSet &Rows, std::size_t I, std::size_t... K>
void totalRun(double *cells, std::index_sequence<K...>)
{
    constexpr Run run = kTotalRuns<Rows>.runs[I];
    for (int r = run.first; r <= run.last; ++r) {
        double t = 0;
        (addIfWritten<run.writers, K>(t, cells, r), ...);
        cells[at(Col::T, r)] = t;
        cells[at(Col::V, r)] = t * cells[at(Col::U, r)];
    }
}

template <const RowSet &Rows, std::size_t... I>
void totalRows(double *cells, std::index_sequence<I...>)
{
    (totalRun<Rows, I>(cells, std::make_index_sequence<kStages.size()>()), ...);
}

void totalWrittenRows(double *cells, bool tickRowsCurrent)
{
    totalRows<kTotalledBySizes>(cells, std::make_index_sequence<kTotalRuns<kTotalledBySizes>.count>());
    if (!tickRowsCurrent)
        totalRows<kTotalledByTicks>(cells, std::make_index_sequence<kTotalRuns<kTotalledByTicks>.count>());
}

template <std::size_t... I>
double sumTotalledRows(const double *cells, std::index_sequence<I...>)
{
    double sum = 0;
    ((sum += cells[at(Col::V, kTotalledRows[I])]), ...);
    return sum;
}

struct StageCode {
    void (*price)(double *cells, bool tickRowsCurrent);
    double (*sum)(const double *cells);
};
template <std::size_t... K>
constexpr auto stageCode(std::index_sequence<K...>)
{
    return std::array<StageCode, kStages.size()>{{{
        priceCostedRows<K>,
        [](const double *cells) { return sumCostedRows<K>(cells, std::make_index_sequence<kCostedRows<K>.size()>()); },
    }...}};
}
constexpr auto kStageCode = stageCode(std::make_index_sequence<kStages.size()>());

// Columns T and V of every catalogue row, on the worksheet itself.
void writeEveryItemTotal(Worksheet &ws)
{
    for (int row = kFirstItemRow; row <= kLastItemRow; ++row) {
        double t = ws(kStages.front().quantity, row);
        for (std::size_t k = 1; k < kStages.size(); ++k)
            t += ws(kStages[k].quantity, row);
        ws.set(T, row, t);
        ws.set(V, row, kAllStages.priced.has(row) ? t * ws(U, row) : 0.0);
    }
}

}  // namespace

void priceStage(Worksheet &ws, std::size_t stageIndex)
{
    if (onlyRulesWrote(ws)) {
        kStageCode[stageIndex].price(ws.numbers(), tickRowsCurrent(ws));
        return;
    }
    const Stage &stage = kStages[stageIndex];
    for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
        if (stage.priced.has(row))
            ws.set(stage.cost, row, ws(stage.quantity, row) * ws(U, row));
}

void takeOffPriceAndTotal(Worksheet &ws)
{
    if (!onlyRulesWrote(ws)) {
        for (std::size_t k = 0; k < kStages.size(); ++k) {
            kStages[k].takeOff(ws);
            priceStage(ws, k);
        }
        writeEveryItemTotal(ws);
        return;
    }
    const bool current = tickRowsCurrent(ws);
    CatalogueCells cells(ws, current);
    // The stages unrolled, so that each rule and pricing is called by name (and may be inlined).
    [&]<std::size_t... K>(std::index_sequence<K...>) {
        ((stageRules(cells, K), priceCostedRows<K>(ws.numbers(), current)), ...);
    }(std::make_index_sequence<kStages.size()>());
    totalWrittenRows(ws.numbers(), current);
    ws.noteTickRowsWorkedOut(cells.roomFlagBits());
}

std::array<double, kAmountColumns.size()> sumAmountColumns(const Worksheet &ws)
{
    const double *cells = ws.column(A, 1);
    if (onlyRulesWrote(ws)) {
        // Every sum is written here, so none is cleared first: in WebAssembly the clear of the
        // whole array is a call out of the module.
        std::array<double, kAmountColumns.size()> sums;
        [&]<std::size_t... K>(std::index_sequence<K...>) {
            ((sums[K] = kStageCode[K].sum(cells)), ...);
        }(std::make_index_sequence<kStages.size()>());
        sums.back() = sumTotalledRows(cells, std::make_index_sequence<kTotalledRows.size()>());
        return sums;
    }
    std::array<double, kAmountColumns.size()> sums{};
    for (std::size_t k = 0; k < sums.size(); ++k)
        for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
            sums[k] += ws(kAmountColumns[k], row);
    return sums;
}

}  // namespace korvane
