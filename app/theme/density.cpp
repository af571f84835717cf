#include "theme/density.h"

#include "theme/theme.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// The density classes phones report, with the upper bound of the dpi each one takes.
struct DensityClass {
    double upTo;   // a screen of at most this many dpi belongs to the class
    double dpi;    // the class's nominal density
};
constexpr DensityClass kDensityClasses[] = {
    {140, 120}, {200, 160}, {280, 240}, {400, 320}, {560, 480}, {INFINITY, 640},
};

}  // namespace

double densityScale(double physicalDpi, double devicePixelRatio)
{
    if (!(physicalDpi > 0) || !(devicePixelRatio > 0))
        return 1.0;
    double nominal = Theme::kDpi;
    for (const auto &c : kDensityClasses) {
        if (physicalDpi <= c.upTo) {
            nominal = c.dpi;
            break;
        }
    }
    return nominal / Theme::kDpi / devicePixelRatio;
}

double screenScale()
{
    // A desktop window stands for a 240-dpi phone unless told otherwise, so the layout shows at
    // the size it was drawn for; a monitor's own dpi says nothing about a phone.
    double dpi = Theme::kDpi;
    double ratio = 1.0;
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        dpi = screen->physicalDotsPerInch();
        ratio = screen->devicePixelRatio();
    }
#endif
    bool ok = false;
    const double forced = qEnvironmentVariable("KORVANE_DPI").toDouble(&ok);
    if (ok && forced > 0)
        dpi = forced;
    return densityScale(dpi, ratio);
}
