#pragma once
// Fixed data of the take-off rules: window sizes, lintels and the weights
// with which included rooms count items.

#include <array>

namespace korvane::takeoff {

struct WindowSize {
    int row;     // catalogue row of the frame
    int width;   // mm, as the row's name gives it
    int height;  // mm
    int lintel;  // lintel length over it, mm
};

inline constexpr auto kWindowSizes = std::to_array<WindowSize>({
    {58, 300, 500, 530},   {59, 300, 900, 530},   {60, 300, 1200, 530},  {61, 300, 1500, 530},
    {62, 500, 500, 960},   {63, 500, 900, 960},   {64, 500, 1200, 960},  {65, 500, 1500, 960},
    {66, 1000, 500, 1460}, {67, 1000, 900, 1460}, {68, 1000, 1200, 1460}, {69, 1000, 1500, 1460},
    {70, 1500, 500, 1960}, {71, 1500, 900, 1960}, {72, 1500, 1200, 1960}, {73, 1500, 1500, 1960},
    {74, 2000, 900, 2460}, {75, 2000, 1200, 2460}, {76, 2000, 1500, 2460},
    {77, 1500, 2134, 1960},
    {78, 500, 2134, 960},
});
static_assert(kWindowSizes.size() == 21);

// Weight of each room row 18 to 35 in a count: quantity = sum of weight x included flag.
// Kept as doubles, as the arithmetic uses them.
using RoomWeights = std::array<double, 18>;

struct RoomCount {
    int row;              // catalogue row written
    RoomWeights weights;  // rooms 18 ... 35
};

// Plumbing, by the flags of the ensuite (18), the common bath (19), the main bedroom (20) and
// the kitchen (29).
struct WetRoomCount {
    int row;
    double ensuite, commonBath, mainBedroom, kitchen;
};

inline constexpr auto kPlumbing = std::to_array<WetRoomCount>({
    // Supply pipework, sink items and thread tape follow the kitchen alone.
    {105, 0, 0, 0, 1},  {106, 0, 0, 0, 2},  {107, 0, 0, 0, 2},  {108, 0, 0, 0, 1},
    {109, 0, 0, 0, 2},  {110, 0, 0, 0, 1},  {111, 0, 0, 0, 1},  {112, 0, 0, 0, 10},
    {113, 0, 0, 0, 2},  {114, 0, 0, 0, 6},  {115, 0, 0, 0, 7},  {116, 0, 0, 0, 4},
    {117, 0, 0, 0, 3},  {118, 0, 0, 0, 10}, {119, 0, 0, 0, 6},  {120, 0, 0, 0, 1},
    {121, 0, 0, 0, 1},  {122, 0, 0, 0, 6},  {123, 0, 0, 0, 1},  {124, 0, 0, 0, 3},
    {125, 0, 0, 0, 2},  {126, 0, 0, 0, 2},  {127, 0, 0, 0, 2},
    // Bathroom fittings: one per included bathroom.
    {128, 1, 1, 0, 0},  {129, 1, 1, 0, 0},  {130, 1, 1, 0, 0},  {131, 1, 1, 0, 0},
    {132, 1, 1, 0, 0},  {133, 1, 1, 0, 0},  {134, 1, 1, 0, 0},  {135, 1, 1, 0, 0},
    {136, 1, 1, 0, 0},  {137, 1, 1, 0, 0},  {138, 1, 1, 0, 0},  {139, 1, 1, 0, 0},
    {140, 1, 1, 0, 0},  {141, 1, 1, 0, 0},  {142, 1, 1, 0, 0},  {143, 1, 1, 0, 0},
    {144, 1, 1, 0, 0},
    {145, 0, 0, 0, 1},  {146, 0, 0, 0, 1},  {147, 0, 0, 0, 2},  {148, 0, 0, 0, 1},
    {149, 0, 0, 0, 2},
    // Waste and drainage (row 155, the 110mm pipe, follows the room lengths instead).
    {150, 6, 6, 0, 3},  {151, 1, 1, 0, 1},  {152, 3, 3, 0, 1},  {153, 2, 2, 0, 1},
    {154, 6, 6, 0, 2},  {156, 1, 1, 0, 1},  {157, 2, 2, 0, 1},  {158, 2, 2, 0, 1},
    {159, 0, 0, 1, 0},  {160, 2, 2, 0, 1},  {161, 0, 1, 0, 0},  {162, 1, 1, 0, 1},
    {163, 0, 0, 1, 0},
    {165, 0, 0, 0, 4},
});

// Electrical accessories counted over the rooms.
inline constexpr auto kElectricalCounts = std::to_array<RoomCount>({
    //        18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35
    {177, {{ 0, 0, 2, 1, 1, 1, 1, 1, 1, 2, 2, 3, 0, 2, 1, 0, 0, 0}}},  // Double socket 13 Amp
    {179, {{ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}}},  // Single socket 13 Amp
    {181, {{ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},  // 1 gang 1 way
    {182, {{ 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1}}},  // 3 gang 2 way
    {192, {{ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1}}},  // Lamp fitting
    {193, {{ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0}}},  // Outdoor wall bracket fitting
    {196, {{ 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 4, 1, 2, 1, 1, 3, 3}}},  // Flush box 3x3
    {197, {{ 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 0, 1, 1, 0, 2, 2}}},  // Flush box 6X3
    {200, {{ 2, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5, 2, 2, 2, 1, 2, 2}}},  // Round box
});

// Electrical items that follow the kitchen alone: quantity = k x kitchen flag.
struct KitchenItem {
    int row;
    double k;
};
inline constexpr auto kElectricalKitchenItems = std::to_array<KitchenItem>({
    {174, 2}, {178, 1}, {183, 1}, {185, 1}, {186, 1}, {187, 1},
    {188, 1}, {189, 1}, {191, 1}, {195, 1}, {198, 1},
});

}  // namespace korvane::takeoff
