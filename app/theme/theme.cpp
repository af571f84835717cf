#include "theme/theme.h"

#include "theme/headerlayout.h"

namespace {

double number(const QVariantMap &in, const char *key)
{
    return in.value(QLatin1String(key)).toDouble();
}

std::optional<double> groupWidth(const QVariantMap &in, const char *key)
{
    const QVariant v = in.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

korvane::HeaderPaddings paddings(const QVariantMap &in)
{
    return {number(in, "paddingLeft"), number(in, "paddingRight"), number(in, "paddingTop"),
            number(in, "paddingBottom")};
}

QVariantMap boxMap(const korvane::Box &b)
{
    return {{"x", b.x}, {"y", b.y}, {"width", b.width}, {"height", b.height}, {"visible", b.visible}};
}

}  // namespace

QColor Theme::lighten(const QColor &color, double percent)
{
    const auto towardsWhite = [percent](int c) { return qRound(c + (255 - c) * percent / 100.0); };
    return QColor(towardsWhite(color.red()), towardsWhite(color.green()), towardsWhite(color.blue()),
                  color.alpha());
}

QColor Theme::withAlpha(const QColor &color, double alpha)
{
    QColor c = color;
    c.setAlphaF(float(c.alphaF() * alpha));
    return c;
}

QVariantMap Theme::headerMetrics(int dpi)
{
    const auto &m = korvane::headerBarMetrics(korvane::densityFromDpi(dpi));
    return {{"contentHeight", m.contentHeight}, {"titleSidePadding", m.titleSidePadding},
            {"border", m.border}, {"shadow", m.shadow}};
}

QVariantMap Theme::headerLayout(const QVariantMap &in)
{
    korvane::HeaderLayoutInput li;
    li.width = number(in, "width");
    li.height = number(in, "height");
    li.padding = paddings(in);
    li.navigationWidth = groupWidth(in, "navigationWidth");
    li.actionWidth = groupWidth(in, "actionWidth");
    li.hasTitleContent = in.value("hasTitleContent").toBool();
    li.titlePaddingLeft = number(in, "titlePaddingLeft");
    li.titlePaddingRight = number(in, "titlePaddingRight");
    li.titleTextWidth = number(in, "titleTextWidth");
    li.centreTitle = in.value("titleAlign", QStringLiteral("center")).toString() == QLatin1String("center");
    const auto out = korvane::layoutHeader(li);
    return {{"navigation", boxMap(out.navigation)}, {"titleGroup", boxMap(out.titleGroup)},
            {"titleText", boxMap(out.titleText)}, {"action", boxMap(out.action)},
            {"actionEdge", out.actionEdge}};
}

QSizeF Theme::headerMeasure(const QVariantMap &in)
{
    korvane::HeaderMeasureInput mi;
    mi.density = korvane::densityFromDpi(in.value("dpi", kDpi).toInt());
    mi.scale = in.value("scale", 1.0).toDouble();
    mi.padding = paddings(in);
    mi.navigationWidth = number(in, "navigationWidth");
    mi.navigationHeight = number(in, "navigationHeight");
    mi.actionWidth = number(in, "actionWidth");
    mi.actionHeight = number(in, "actionHeight");
    mi.hasTitleContent = in.value("hasTitleContent").toBool();
    mi.titleContentWidth = number(in, "titleContentWidth");
    mi.titleContentHeight = number(in, "titleContentHeight");
    mi.titlePaddingLeft = number(in, "titlePaddingLeft");
    mi.titlePaddingRight = number(in, "titlePaddingRight");
    mi.titleTextWidth = number(in, "titleTextWidth");
    mi.titleTextHeight = number(in, "titleTextHeight");
    const auto s = korvane::measureHeader(mi);
    return {s.width, s.height};
}
