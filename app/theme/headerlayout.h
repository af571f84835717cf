#pragma once
// Where the header bar puts its navigation group, title and action group. Kept free of Qt so
// the placement rules can be checked against a table without a window.

#include <array>
#include <optional>
#include <string_view>

namespace korvane {

// The screen densities the skins are drawn for; the app lays itself out for 240 dpi.
enum class Density { Dpi160, Dpi240, Dpi320, Other };

// Picks the table row for a density in dots per inch: 160, 240 and 320 have their own rows,
// anything else takes the "other" row.
Density densityFromDpi(int dpi);

struct HeaderBarMetrics {
    Density density;
    int contentHeight;       // least height of the bar's content
    int titleSidePadding;    // padding on each side of a screen's own title content
    int border;              // line under the bar
    int shadow;              // drop shadow below the bar, drawn by the background picture
};
inline constexpr auto kHeaderBarMetrics = std::to_array<HeaderBarMetrics>({
    {Density::Dpi320, 72, 16, 1, 1},
    {Density::Dpi240, 64,  4, 1, 1},
    {Density::Dpi160, 42,  3, 1, 1},
    {Density::Other,  32,  3, 1, 1},
});

const HeaderBarMetrics &headerBarMetrics(Density density);

struct HeaderPaddings {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

struct HeaderLayoutInput {
    double width = 0;                       // W
    double height = 0;                      // H
    HeaderPaddings padding;                 // the bar's style paddings
    std::optional<double> navigationWidth;  // preferred width; none when the screen has no navigation
    std::optional<double> actionWidth;      // preferred width; none when the screen has no actions
    bool hasTitleContent = false;           // a screen's own title content replaces the text
    double titlePaddingLeft = 0;            // tl, 0 when unset
    double titlePaddingRight = 0;           // tr, 0 when unset
    double titleTextWidth = 0;              // the whole title text's own width
    bool centreTitle = true;                // titleAlign is "center"
};

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool visible = false;
    friend bool operator==(const Box &, const Box &) = default;
};

struct HeaderLayout {
    Box navigation;
    Box titleGroup;
    Box titleText;
    Box action;
    double actionEdge = 0;  // left edge of the action group, or the bar's width without one
};

HeaderLayout layoutHeader(const HeaderLayoutInput &in);

struct HeaderMeasureInput {
    Density density = Density::Dpi240;
    double scale = 1;               // authored sizes of the table to the screen's sizes
    HeaderPaddings padding;
    double navigationWidth = 0;
    double navigationHeight = 0;
    double actionWidth = 0;
    double actionHeight = 0;
    bool hasTitleContent = false;
    double titleContentWidth = 0;   // the title group's preferred size
    double titleContentHeight = 0;
    double titlePaddingLeft = 0;
    double titlePaddingRight = 0;
    double titleTextWidth = 0;      // the title text's preferred size
    double titleTextHeight = 0;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size &, const Size &) = default;
};

Size measureHeader(const HeaderMeasureInput &in);

}  // namespace korvane
