/*
 * Runs the placement and measuring rules on the current inputs and keeps the results for QML to
 * read. A change of input, or of the title content's implicit size, leads to place(), which does
 * nothing until componentComplete() has run. A changed measured size can alter the bar's own size
 * and so bring place() round again; the round ends once the results repeat.
 */
#include "theme/headerplacement.h"

HeaderPlacement::HeaderPlacement(QObject *parent) : QObject(parent)
{
    connect(this, &HeaderPlacement::inputChanged, this, &HeaderPlacement::place);
}

void HeaderPlacement::setTitleContent(QQuickItem *item)
{
    if (item == m_titleContent)
        return;
    // The former item would otherwise go on triggering place() with its size changes.
    for (QMetaObject::Connection &c : m_contentWatch)
        disconnect(c);
    m_titleContent = item;
    if (item) {
        m_contentWatch[0] = connect(item, &QQuickItem::implicitWidthChanged, this, &HeaderPlacement::place);
        m_contentWatch[1] = connect(item, &QQuickItem::implicitHeightChanged, this, &HeaderPlacement::place);
    }
    emit inputChanged();
}

const korvane::HeaderBarMetrics &HeaderPlacement::metrics() const
{
    // Reads the dpi of the last placement, not the newest input, so the values handed out match
    // the last metricsChanged.
    return korvane::headerBarMetrics(korvane::densityFromDpi(m_placedDpi));
}

double HeaderPlacement::titleSidePadding() const { return metrics().titleSidePadding * m_placedScale; }

double HeaderPlacement::shadow() const { return metrics().shadow * m_placedScale; }

void HeaderPlacement::componentComplete()
{
    m_complete = true;
    place();
}

void HeaderPlacement::place()
{
    // The bindings of a bar being made set each input in turn; the parts are placed once, at
    // the end.
    if (!m_complete)
        return;
    const korvane::Density density = korvane::densityFromDpi(m_dpi);
    const korvane::HeaderPaddings padding{m_paddingLeft, m_paddingRight, m_paddingTop, m_paddingBottom};
    const bool hasTitleContent = m_titleContent != nullptr;

    korvane::HeaderLayoutInput li;
    li.width = m_width;
    li.height = m_height;
    li.padding = padding;
    // A width left unset is what hides the group; a width of 0 would still show it.
    if (m_hasNavigation)
        li.navigationWidth = m_navigationWidth;
    if (m_hasAction)
        li.actionWidth = m_actionWidth;
    li.hasTitleContent = hasTitleContent;
    li.titlePaddingLeft = m_titlePaddingLeft;
    li.titlePaddingRight = m_titlePaddingRight;
    li.titleTextWidth = m_titleTextWidth;
    li.centreTitle = m_titleAlign == QLatin1String("center");

    korvane::HeaderMeasureInput mi;
    mi.density = density;
    mi.scale = m_scale;
    mi.padding = padding;
    mi.navigationWidth = m_navigationWidth;
    mi.navigationHeight = m_navigationHeight;
    mi.actionWidth = m_actionWidth;
    mi.actionHeight = m_actionHeight;
    mi.hasTitleContent = hasTitleContent;
    // titleSidePadding() still answers for the previous placement here, so the padding is worked
    // out from the current inputs. At 240 dpi and scale 1.5 it is 6, and a content 100 wide
    // measures 112.
    const double side = korvane::headerBarMetrics(density).titleSidePadding * m_scale;
    mi.titleContentWidth = hasTitleContent ? m_titleContent->implicitWidth() + 2 * side : 0;
    mi.titleContentHeight = hasTitleContent ? m_titleContent->implicitHeight() : 0;
    mi.titlePaddingLeft = m_titlePaddingLeft;
    mi.titlePaddingRight = m_titlePaddingRight;
    mi.titleTextWidth = m_titleTextWidth;
    mi.titleTextHeight = m_titleTextHeight;

    const korvane::HeaderLayout layout = korvane::layoutHeader(li);
    const korvane::Size measured = korvane::measureHeader(mi);
    // Only what moved is told: each signal lays out again what binds to it.
    const bool first = !m_everPlaced;
    // The first placement signals everything, even results equal to the defaults.
    const bool moved = first || !(layout.navigation == m_layout.navigation) || !(layout.titleGroup == m_layout.titleGroup)
            || !(layout.titleText == m_layout.titleText) || !(layout.action == m_layout.action);
    const bool resized = first || !(measured == m_measured);
    const bool rescaled = first || m_placedScale != m_scale || m_placedDpi != m_dpi;
    // Stored before any signal: a handler reads the getters at once and may set an input, which
    // re-enters place() and must compare with these results.
    m_layout = layout;
    m_measured = measured;
    m_placedScale = m_scale;
    m_placedDpi = m_dpi;
    m_everPlaced = true;
    if (rescaled)
        emit metricsChanged();
    if (resized)
        emit measuredChanged();
    if (moved)
        emit placed();
}
