#pragma once
// Addresses of worksheet cells: column letters A to Y, rows 1 to 255.

#include <cstddef>
#include <optional>
#include <string_view>

namespace korvane {

enum class Col : int { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y };

inline constexpr int kColumns = 25;
inline constexpr int kRows = 255;
inline constexpr std::size_t kCellCount = std::size_t(kColumns) * kRows;
// Places per column in storage. 255 would put columns two apart 4080 bytes from each other, so
// a write to one column and a read of the next-but-one a row later look alike to the processor
// (addresses 4 KiB apart) and stall; 272 keeps them at least 128 bytes off such a distance.
inline constexpr std::size_t kColumnStride = 272;
inline constexpr std::size_t kStorageSize = std::size_t(kColumns) * kColumnStride;

// Room rows and catalogue rows of the worksheet.
inline constexpr int kFirstRoomRow = 18;
inline constexpr int kLastRoomRow = 35;
inline constexpr int kRoomCount = kLastRoomRow - kFirstRoomRow + 1;
inline constexpr int kFirstItemRow = 39;
inline constexpr int kLastItemRow = 212;
inline constexpr int kItemCount = kLastItemRow - kFirstItemRow + 1;

struct CellRef {
    Col col;
    int row;  // 1 to 255

    // Column by column: the recalculation walks columns down the catalogue rows.
    constexpr std::size_t index() const { return std::size_t(col) * kColumnStride + std::size_t(row - 1); }
};

constexpr char columnLetter(Col c) { return char('A' + int(c)); }

// "D39" -> {D, 39}; anything else (lower case, leading zeros, out of the grid) -> nothing.
constexpr std::optional<CellRef> parseCellName(std::string_view name)
{
    if (name.size() < 2 || name.size() > 4 || name[0] < 'A' || name[0] > 'Y' || name[1] == '0')
        return std::nullopt;
    int row = 0;
    for (char ch : name.substr(1)) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        row = row * 10 + (ch - '0');
    }
    if (row < 1 || row > kRows)
        return std::nullopt;
    return CellRef{Col(name[0] - 'A'), row};
}

static_assert(parseCellName("A1")->index() == 0);
static_assert(parseCellName("Y255")->index() < kStorageSize);
static_assert(!parseCellName("Z1") && !parseCellName("A0") && !parseCellName("A256") && !parseCellName("A01"));

}  // namespace korvane
