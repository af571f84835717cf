#include "theme/theme.h"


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
