#pragma once
// The look's shared values and the header bar's placement rules, handed to the skins in QML.

#include <QColor>
#include <QObject>
#include <QSizeF>
#include <QVariantMap>

#include "theme/density.h"

#include <algorithm>

class Theme : public QObject {
    Q_OBJECT
    // Layouts are drawn for 240 dpi and scaled to the screen, so the 240-dpi skin values are the
    // ones that apply; the skins keep their 160- and 320-dpi values for a build that does not scale.
    Q_PROPERTY(int dpi READ dpi CONSTANT)
    // Authored 240-dpi pixels to logical pixels on this screen; see densityScale.
    Q_PROPERTY(double scale READ scale CONSTANT)
    Q_PROPERTY(QColor chrome READ chrome CONSTANT)
    Q_PROPERTY(double backgroundAlpha READ backgroundAlpha CONSTANT)
    Q_PROPERTY(QColor screenBackground READ screenBackground CONSTANT)
    Q_PROPERTY(QColor appBackground READ appBackground CONSTANT)

public:
    explicit Theme(QObject *parent = nullptr) : QObject(parent), m_scale(screenScale()) {}

    static constexpr int kDpi = 240;
    static constexpr QRgb kChrome = 0x1F4E79;

    int dpi() const { return kDpi; }
    double scale() const { return m_scale; }
    // A size authored for 240 dpi, in logical pixels.
    Q_INVOKABLE double dp(double authored) const { return authored * m_scale; }
    QColor chrome() const { return QColor(kChrome); }
    double backgroundAlpha() const { return 1.0; }
    QColor screenBackground() const { return QColor(0xEE, 0xEE, 0xEE); }
    QColor appBackground() const { return Qt::white; }

    // The height of a banner drawn 850 wide and 342 high, shown across `width` of a window
    // `height` high: the drawing's own proportions, but never more than a share of the height,
    // so that on a wide window (a tablet held sideways) the banner heads the screen rather than
    // filling half of it. A phone's window is tall enough that its banners keep the proportions.
    static constexpr double kBannerMaxShareOfHeight = 0.3;
    Q_INVOKABLE static double bannerHeight(double width, double height)
    {
        const double drawn = 342 * width / 850;
        return height > 0 ? std::min(drawn, kBannerMaxShareOfHeight * height) : drawn;
    }

    // Moves each of red, green and blue `percent` % of the way towards 255; alpha is kept.
    Q_INVOKABLE static QColor lighten(const QColor &color, double percent);
    // `color` with its alpha multiplied by `alpha`.
    Q_INVOKABLE static QColor withAlpha(const QColor &color, double alpha);

    // The header bar's table row for a density: contentHeight, titleSidePadding, border, shadow.
    Q_INVOKABLE static QVariantMap headerMetrics(int dpi);
    // Places the header bar's parts. Keys in: width, height, paddingLeft/Right/Top/Bottom,
    // navigationWidth and actionWidth (absent or null without that group), hasTitleContent,
    // titlePaddingLeft/Right, titleTextWidth, titleAlign. Out: navigation, titleGroup, titleText
    // and action, each {x, y, width, height, visible}, and actionEdge.
    Q_INVOKABLE static QVariantMap headerLayout(const QVariantMap &in);
    // The bar's preferred size. Keys: dpi, scale (authored to screen sizes), the paddings, navigationWidth/Height,
    // actionWidth/Height, hasTitleContent, titleContentWidth/Height, titlePaddingLeft/Right,
    // titleTextWidth/Height.
    Q_INVOKABLE static QSizeF headerMeasure(const QVariantMap &in);

private:
    double m_scale;
};
