#include "theme/fonts.h"

#include <QFile>
#include <QFileInfo>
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
        // Renamed when the app was built: registering reads the collection as it is.
        const QString family = QString::fromLatin1(font.family);
        const QString path =
                QStringLiteral(":/Korvane/fonts/%1-%2.ttc").arg(family, QFileInfo(QString::fromLatin1(font.file)).completeBaseName());
        if (!QFile::exists(path)) {
            errors << QStringLiteral("%1: no such font in the app").arg(path);
            continue;
        }
        const int id = registerFont(path);
        const QStringList registered = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        for (const QString &face : {family, family + "CFF"})
            if (!registered.contains(face))
                errors << QStringLiteral("%1: the font system refused it as %2").arg(path, face);
    }
    return errors;
}

}  // namespace korvane
