#include "theme/fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace korvane {

QStringList loadEmbeddedFonts()
{
    // A second call would register every face again and double each family's styles.
    static QStringList errors;
    static bool loaded = false;
    if (loaded)
        return errors;
    loaded = true;

    for (const auto &font : kEmbeddedFonts) {
        for (const QString family : {QString::fromLatin1(font.family), QString::fromLatin1(font.family) + "CFF"}) {
            // Renamed when the app was built: registering reads the file as it is.
            const QString path = QStringLiteral(":/Korvane/fonts/%1-%2").arg(family, QString::fromLatin1(font.file));
            if (!QFile::exists(path))
                errors << QStringLiteral("%1: no such font in the app").arg(path);
            else if (QFontDatabase::addApplicationFont(path) < 0)
                errors << QStringLiteral("%1: the font system refused it as %2").arg(path, family);
        }
    }
    return errors;
}

}  // namespace korvane
