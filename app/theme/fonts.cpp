#include "theme/fonts.h"

#include "theme/fontrename.h"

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
        QFile file(QString::fromLatin1(font.file));
        if (!file.open(QIODevice::ReadOnly)) {
            errors << QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
            continue;
        }
        const QByteArray bytes = file.readAll();
        for (const QString family : {QString::fromLatin1(font.family), QString::fromLatin1(font.family) + "CFF"}) {
            const auto renamed = renameFontFamily(std::string_view(bytes.constData(), bytes.size()),
                                                  family.toStdString());
            if (!renamed) {
                errors << QStringLiteral("%1: %2").arg(file.fileName(), QString::fromStdString(renamed.error));
                continue;
            }
            const QByteArray data(renamed.data.data(), qsizetype(renamed.data.size()));
            if (QFontDatabase::addApplicationFontFromData(data) < 0)
                errors << QStringLiteral("%1: the font system refused it as %2").arg(file.fileName(), family);
        }
    }
    return errors;
}

}  // namespace korvane
