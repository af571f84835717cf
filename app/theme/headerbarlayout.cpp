#include "theme/headerbarlayout.h"

HeaderBarLayout::HeaderBarLayout(QObject *parent) : QObject(parent)
{
    connect(this, &HeaderBarLayout::inputsChanged, this, &HeaderBarLayout::update);
    update();
}

const korvane::HeaderBarMetrics &HeaderBarLayout::metrics() const
{
    return korvane::headerBarMetrics(korvane::densityFromDpi(m_dpi));
}

void HeaderBarLayout::update()
{
    korvane::HeaderLayoutInput li;
    li.width = m_width;
    li.height = m_height;
    li.padding = paddings();
    if (m_hasNavigation)
        li.navigationWidth = m_navigationWidth;
    if (m_hasAction)
        li.actionWidth = m_actionWidth;
    li.hasTitleContent = m_hasTitleContent;
    li.titlePaddingLeft = m_titlePaddingLeft;
    li.titlePaddingRight = m_titlePaddingRight;
    li.titleTextWidth = m_titleTextWidth;
    li.centreTitle = m_titleAlign == QLatin1String("center");
    const korvane::HeaderLayout layout = korvane::layoutHeader(li);

    korvane::HeaderMeasureInput mi;
    mi.density = korvane::densityFromDpi(m_dpi);
    mi.scale = m_scale;
    mi.padding = paddings();
    mi.navigationWidth = m_navigationWidth;
    mi.navigationHeight = m_navigationHeight;
    mi.actionWidth = m_actionWidth;
    mi.actionHeight = m_actionHeight;
    mi.hasTitleContent = m_hasTitleContent;
    mi.titleContentWidth = m_titleContentWidth;
    mi.titleContentHeight = m_titleContentHeight;
    mi.titlePaddingLeft = m_titlePaddingLeft;
    mi.titlePaddingRight = m_titlePaddingRight;
    mi.titleTextWidth = m_titleTextWidth;
    mi.titleTextHeight = m_titleTextHeight;
    const korvane::Size size = korvane::measureHeader(mi);
    const QSizeF measured(size.width, size.height);

    const bool moved = !(layout.navigation == m_layout.navigation && layout.titleGroup == m_layout.titleGroup &&
                         layout.titleText == m_layout.titleText && layout.action == m_layout.action &&
                         layout.actionEdge == m_layout.actionEdge);
    m_layout = layout;
    if (moved)
        emit placed();
    if (measured != m_measured) {
        m_measured = measured;
        emit measuredChanged();
    }
}
