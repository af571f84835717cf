#pragma once
// What a Qt Quick Test runner of the app's screens does once the application exists and before
// its first engine: the app's names and style, the embedded fonts as the app registers them,
// layouts at the size they were drawn for, and the real Main that the screens then name.

#include "theme/fonts.h"
#include "appsetup.h"
#include "main.h"

#include <QtGlobal>

#include <memory>

inline std::unique_ptr<Main> prepareScreenTest()
{
    prepareApplication();
    if (const QStringList errors = korvane::loadEmbeddedFonts(); !errors.isEmpty())
        qFatal("Embedded fonts did not load: %s", qPrintable(errors.join(QStringLiteral("; "))));
    // Layouts at the size they were drawn for, whatever screen runs the test.
    qunsetenv("KORVANE_DPI");
    return std::make_unique<Main>();
}
