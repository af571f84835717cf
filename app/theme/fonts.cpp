#include "theme/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QResource>

namespace korvane {

namespace {

// The build stores the fonts as they are (see app/theme/CMakeLists.txt), so the font database is
// handed the program's own bytes: it keeps what it is given for as long as the app runs, and a
// read of the file would keep a second copy of every face on the heap.
int registerFont(const QString &path)
{
    const QResource stored(path);
    if (stored.compressionAlgorithm() != QResource::NoCompression)
        return QFontDatabase::addApplicationFont(path);
    return QFontDatabase::addApplicationFontFromData(
        QByteArray::fromRawData(reinterpret_cast<const char *>(stored.data()), qsizetype(stored.size())));
}

}  // namespace

QStringList loadEmbeddedFonts()
{
    // A second call would register every face again and double each family's styles.
    static QStringList errors;
    static bool loaded = false;
    if (loaded)
        return errors;
    loaded = true;

    for (const auto &font : kEmbeddedFonts) {
        for (const QString &family : {QString::fromLatin1(font.family), QString::fromLatin1(font.family) + "CFF"}) {
            // Renamed when the app was built: registering reads the file as it is.
            const QString path = QStringLiteral(":/Korvane/fonts/%1-%2").arg(family, QString::fromLatin1(font.file));
            if (!QFile::exists(path))
                errors << QStringLiteral("%1: no such font in the app").arg(path);
            else if (registerFont(path) < 0)
                errors << QStringLiteral("%1: the font system refused it as %2").arg(path, family);
        }
    }
    return errors;
}

}  // namespace korvane
