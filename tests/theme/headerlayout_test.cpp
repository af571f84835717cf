#include "theme/headerlayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using korvane::Box;
using korvane::Density;
using korvane::HeaderLayoutInput;
using korvane::HeaderMeasureInput;
using korvane::HeaderPaddings;
using korvane::Size;

namespace korvane {
std::ostream &operator<<(std::ostream &os, const Box &b)
{
    return os << "{x " << b.x << ", y " << b.y << ", w " << b.width << ", h " << b.height
              << (b.visible ? ", shown}" : ", hidden}");
}
std::ostream &operator<<(std::ostream &os, const Size &s)
{
    return os << s.width << " x " << s.height;
}
}  // namespace korvane

namespace {

// A phone-sized bar: 480 wide, 64 high, a back button and one action button of 64 each.
HeaderLayoutInput bar(std::optional<double> nav, std::optional<double> action, double text)
{
    HeaderLayoutInput in;
    in.width = 480;
    in.height = 64;
    in.navigationWidth = nav;
    in.actionWidth = action;
    in.titleTextWidth = text;
    return in;
}

struct TitleCase {
    const char *name;
    HeaderLayoutInput in;
    Box text;   // where the title text goes
    Box group;  // where a screen's own title content goes
};

HeaderLayoutInput with(HeaderLayoutInput in, auto change)
{
    change(in);
    return in;
}

const Box kHidden{0, 0, 0, 0, false};
Box shown(double x, double w, double y = 0, double h = 64) { return {x, y, w, h, true}; }
// Hidden boxes keep their place so a skin that shows them later does not jump.
Box hiddenAt(double x, double y = 0, double h = 64) { return {x, y, 0, h, false}; }

class HeaderTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(HeaderTitle, PlacesTitle)
{
    const auto &c = GetParam();
    const auto out = korvane::layoutHeader(c.in);
    EXPECT_EQ(out.titleText, c.text) << c.name;
    EXPECT_EQ(out.titleGroup, c.group) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, HeaderTitle, testing::Values(
    // Fits in the middle: centred on the whole bar, not on the room between the buttons.
    TitleCase{"CentredOnBar", bar(64, 64, 100), shown(190, 100), hiddenAt(64)},
    TitleCase{"CentredWithoutButtons", bar({}, {}, 100), shown(190, 100), hiddenAt(0)},
    TitleCase{"CentredOffRoomWhenOneButton", bar(64, {}, 100), shown(190, 100), hiddenAt(64)},
    // (481 - 100) / 2 = 190.5 and (480 - 101) / 2 = 189.5 both round half up.
    TitleCase{"HalfRoundsUp", with(bar(64, 64, 100), [](auto &i) { i.width = 481; }),
              shown(191, 100), hiddenAt(64)},
    TitleCase{"HalfRoundsUpOdd", bar(64, 64, 101), shown(190, 101), hiddenAt(64)},
    // A wide navigation group pushes the title right, keeping its width while it fits.
    TitleCase{"PushedRight", bar(200, 64, 100), shown(200, 100), hiddenAt(200)},
    TitleCase{"PushedRightPastPadding", with(bar(200, 64, 100), [](auto &i) { i.titlePaddingLeft = 6; }),
              shown(206, 100), hiddenAt(200)},
    // Pushed right into the action group: the width gives way.
    TitleCase{"PushedRightThenShrunk", bar(200, 100, 200), shown(200, 180), hiddenAt(200)},
    // A wide action group pushes it left.
    TitleCase{"PushedLeft", bar(64, 200, 100), shown(180, 100), hiddenAt(64)},
    TitleCase{"PushedLeftPastPadding", with(bar(64, 200, 100), [](auto &i) { i.titlePaddingRight = 6; }),
              shown(174, 100), hiddenAt(64)},
    // Pushed left it stops at the navigation group and is shrunk to what is left.
    TitleCase{"PushedLeftStopsAtNavigation", bar(64, 250, 200), shown(64, 166), hiddenAt(64)},
    // Too wide for either side: squeezed between both groups.
    TitleCase{"Squeezed", bar(150, 150, 300), shown(150, 180), hiddenAt(150)},
    TitleCase{"SqueezedWithPaddings", with(bar(150, 150, 300), [](auto &i) {
                  i.titlePaddingLeft = 4;
                  i.titlePaddingRight = 6;
              }),
              shown(154, 170), hiddenAt(150)},
    // Without an action group the action edge is the bar's edge, not its padding.
    TitleCase{"NoActionEdgeIsBarEdge", with(bar({}, {}, 470), [](auto &i) { i.padding.right = 8; }),
              shown(5, 470), hiddenAt(0)},
    // No room at all: nothing of the title shows.
    TitleCase{"NoRoom", bar(250, 250, 100), hiddenAt(250), hiddenAt(250)},
    TitleCase{"RoomExactlyZero", bar(240, 240, 100), hiddenAt(240), hiddenAt(240)},
    TitleCase{"NoRoomForContent", with(bar(250, 250, 0), [](auto &i) { i.hasTitleContent = true; }),
              hiddenAt(250), hiddenAt(250)},
    // Room, but the title paddings take all of it.
    TitleCase{"PaddingsTakeRoom", with(bar(235, 235, 100), [](auto &i) {
                  i.titlePaddingLeft = 5;
                  i.titlePaddingRight = 5;
              }),
              shown(240, 0), hiddenAt(235)},
    // A screen's own title content takes the whole room and the text is hidden.
    TitleCase{"TitleContent", with(bar(64, 64, 100), [](auto &i) {
                  i.hasTitleContent = true;
                  i.padding = {4, 4, 0, 0};
              }),
              hiddenAt(68), shown(68, 344)},
    // Any other alignment fills the room from the left.
    TitleCase{"LeftAligned", with(bar(64, 64, 100), [](auto &i) {
                  i.centreTitle = false;
                  i.padding = {4, 4, 0, 0};
                  i.titlePaddingLeft = 3;
                  i.titlePaddingRight = 2;
              }),
              shown(71, 339), hiddenAt(68)},
    // Vertically every part fills the bar less its top and bottom paddings.
    TitleCase{"VerticalPaddings", with(bar(64, 64, 100), [](auto &i) { i.padding = {0, 0, 2, 4}; }),
              shown(190, 100, 2, 58), hiddenAt(64, 2, 58)},
    TitleCase{"PaddingsTallerThanBar", with(bar(64, 64, 100), [](auto &i) { i.padding = {0, 0, 40, 40}; }),
              shown(190, 100, 40, 0), hiddenAt(64, 40, 0)}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(HeaderGroups, StandAtTheirEdges)
{
    auto in = bar(64, 128, 100);
    in.padding = {4, 6, 2, 2};
    const auto out = korvane::layoutHeader(in);
    EXPECT_EQ(out.navigation, shown(4, 64, 2, 60));
    EXPECT_EQ(out.action, shown(480 - 128 - 6, 128, 2, 60));
    EXPECT_EQ(out.actionEdge, 346);

    const auto bare = korvane::layoutHeader(bar({}, {}, 100));
    EXPECT_FALSE(bare.navigation.visible);
    EXPECT_FALSE(bare.action.visible);
    EXPECT_EQ(bare.actionEdge, 480);
}

struct MeasureCase {
    const char *name;
    HeaderMeasureInput in;
    Size size;
};

HeaderMeasureInput measure(auto change)
{
    HeaderMeasureInput in;
    in.padding = {4, 6, 1, 3};
    in.navigationWidth = 64;
    in.navigationHeight = 64;
    in.actionWidth = 64;
    in.actionHeight = 64;
    in.titleTextWidth = 120;
    in.titleTextHeight = 30;
    in.titleContentWidth = 200;
    in.titleContentHeight = 90;
    change(in);
    return in;
}

class HeaderMeasure : public testing::TestWithParam<MeasureCase> {};

TEST_P(HeaderMeasure, MatchesTable)
{
    const auto &c = GetParam();
    EXPECT_EQ(korvane::measureHeader(c.in), c.size) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, HeaderMeasure, testing::Values(
    MeasureCase{"TitleText", measure([](auto &i) { i.titlePaddingLeft = 2; i.titlePaddingRight = 3; }),
                {4 + 64 + 2 + 120 + 3 + 64 + 6, 1 + 64 + 3}},
    // Title content measures on its own size; its paddings are inside it.
    MeasureCase{"TitleContent", measure([](auto &i) { i.hasTitleContent = true; i.titlePaddingLeft = 9; }),
                {4 + 64 + 200 + 64 + 6, 1 + 90 + 3}},
    // An empty bar still has the density's content height.
    MeasureCase{"EmptyAt240", measure([](auto &i) { i = {}; }), {0, 64}},
    MeasureCase{"EmptyAt320", measure([](auto &i) { i = {}; i.density = Density::Dpi320; }), {0, 72}},
    MeasureCase{"EmptyAt160", measure([](auto &i) { i = {}; i.density = Density::Dpi160; }), {0, 42}},
    MeasureCase{"EmptyOther", measure([](auto &i) { i = {}; i.density = Density::Other; }), {0, 32}},
    // The table's height is authored for 240 dpi and scales with the screen; the parts come
    // already scaled.
    MeasureCase{"EmptyScaled", measure([](auto &i) { i = {}; i.scale = 1.5; }), {0, 96}},
    MeasureCase{"ScaledGroupsWin", measure([](auto &i) { i.scale = 0.5; i.navigationHeight = 40; i.actionHeight = 40; }),
                {4 + 64 + 120 + 64 + 6, 1 + 40 + 3}},
    MeasureCase{"TallestGroupWins", measure([](auto &i) { i.actionHeight = 80; }),
                {4 + 64 + 120 + 64 + 6, 1 + 80 + 3}}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(HeaderDensity, ThreeDensitiesAndTheRest)
{
    EXPECT_EQ(korvane::densityFromDpi(160), Density::Dpi160);
    EXPECT_EQ(korvane::densityFromDpi(240), Density::Dpi240);
    EXPECT_EQ(korvane::densityFromDpi(320), Density::Dpi320);
    EXPECT_EQ(korvane::densityFromDpi(480), Density::Other);
    EXPECT_EQ(korvane::densityFromDpi(0), Density::Other);
    EXPECT_EQ(korvane::headerBarMetrics(Density::Dpi240).titleSidePadding, 4);
    EXPECT_EQ(korvane::headerBarMetrics(Density::Dpi320).titleSidePadding, 16);
}

}  // namespace
