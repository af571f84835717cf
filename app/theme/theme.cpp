/*
 * Computes derived colours and picks the tab bar's row for a density, from the arguments alone.
 */
#include "theme/theme.h"

QColor Theme::lighten(const QColor &color, double percent)
{
    // With 50 percent, a channel of 31 becomes 31 + 224 / 2 = 143.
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

TabMetrics Theme::tabMetrics(int dpi)
{
    static const TabMetrics kRows[] = {
        // dpi height top bottom maxWidth  selected
        {320, 98, 6, 10, 152, QStringLiteral("tabSelected320.svg")},
        {240, 74, 4, 8, 114, QStringLiteral("tabSelected240.svg")},
        {160, 49, 3, 4, 76, QStringLiteral("tabSelected160.svg")},
    };
    for (const TabMetrics &row : kRows)
        if (row.dpi == dpi)
            return row;
    // Index 2 is 160's row, so the order of the table matters here.
    return kRows[2];
}
