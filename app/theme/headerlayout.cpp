/*
 * Turns the sizes of the header bar's parts into a box for each, and into the bar's own preferred
 * size. layoutHeader sets the two side groups against the paddings and gives the title the room
 * between them, with centreTitleText shifting a centred text. measureHeader adds the parts up
 * instead. No state is kept between calls.
 */
#include "theme/headerlayout.h"

#include <algorithm>
#include <cmath>

namespace korvane {

Density densityFromDpi(int dpi)
{
    switch (dpi) {
    case 160: return Density::Dpi160;
    case 240: return Density::Dpi240;
    case 320: return Density::Dpi320;
    default: return Density::Other;
    }
}

const HeaderBarMetrics &headerBarMetrics(Density density)
{
    for (const auto &m : kHeaderBarMetrics)
        if (m.density == density)
            return m;
    // The last row answers for a density without one, so Other has to stay at the end of the
    // table.
    return kHeaderBarMetrics.back();
}

namespace {

// A centred title is placed on the whole bar first, so that it lines up with the screen's
// middle, and only then pushed off the groups it would overlap.
void centreTitleText(const HeaderLayoutInput &in, double n, double a, double actionEdge, Box &text)
{
    const double tl = in.titlePaddingLeft;
    const double tr = in.titlePaddingRight;
    const double leftLimit = n + tl;
    double w = in.titleTextWidth;
    double x = std::floor((in.width - w) / 2 + 0.5);
    const double overLeft = leftLimit - x;
    const double overRight = x + w + tr - actionEdge;
    if (overLeft > 0 && overRight > 0) {
        x = leftLimit;
        w = in.width - n - a - tl - tr;
    } else if (overLeft > 0 || overRight > 0) {
        // One side only: the text slides away from that group, and loses width just where the
        // slide runs into the other one. Without paddings, a 480 wide bar with groups of 100 and
        // 60 and a text of 340 starts at x 70, moves to 100 and is cut by 20 to 320, ending at
        // 420.
        if (overLeft > 0)
            x += overLeft;
        else
            x = std::max(x - overRight, leftLimit);
        const double excess = x + w + tr - actionEdge;
        if (excess > 0)
            w -= excess;
    }
    text.x = x;
    text.width = w;
}

}  // namespace

HeaderLayout layoutHeader(const HeaderLayoutInput &in)
{
    const HeaderPaddings &p = in.padding;
    const double contentHeight = std::max(0.0, in.height - p.top - p.bottom);
    const double n = in.navigationWidth.value_or(0);
    const double a = in.actionWidth.value_or(0);

    HeaderLayout out;
    const auto place = [&](Box &box, double x, double width, bool visible) {
        box = {x, p.top, width, contentHeight, visible};
    };
    place(out.navigation, p.left, n, in.navigationWidth.has_value());
    place(out.action, in.width - a - p.right, a, in.actionWidth.has_value());
    out.actionEdge = in.actionWidth ? out.action.x : in.width;

    // Both title boxes start hidden and empty, so each early return below hands back a complete
    // layout.
    place(out.titleGroup, p.left + n, 0, false);
    place(out.titleText, p.left + n + in.titlePaddingLeft, 0, false);
    const double room = in.width - n - a - p.left - p.right;
    if (room <= 0)
        return out;

    if (in.hasTitleContent) {
        place(out.titleGroup, p.left + n, room, true);
        return out;
    }

    // Set before the paddings are checked: a text squeezed out by them stays visible with width 0.
    out.titleText.visible = true;
    if (room - in.titlePaddingLeft - in.titlePaddingRight <= 0)
        return out;
    if (in.centreTitle)
        centreTitleText(in, n, a, out.actionEdge, out.titleText);
    else
        out.titleText.width = room - in.titlePaddingLeft - in.titlePaddingRight;
    out.titleText.width = std::max(0.0, out.titleText.width);
    return out;
}

Size measureHeader(const HeaderMeasureInput &in)
{
    const HeaderPaddings &p = in.padding;
    const double titleWidth = in.hasTitleContent
            ? in.titleContentWidth
            : in.titlePaddingLeft + in.titlePaddingRight + in.titleTextWidth;
    const double titleHeight = in.hasTitleContent ? in.titleContentHeight : in.titleTextHeight;
    // The table's height is scaled, the parts' heights count as given: 64 at scale 1.5 asks for at
    // least 96.
    const double content = std::max({headerBarMetrics(in.density).contentHeight * in.scale,
                                     in.navigationHeight, in.actionHeight, titleHeight});
    return {p.left + in.navigationWidth + titleWidth + in.actionWidth + p.right,
            p.top + content + p.bottom};
}

}  // namespace korvane
