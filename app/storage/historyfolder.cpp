#include "historyfolder.h"

#include "savetext.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimeZone>

namespace korvane {

namespace {

const QString kPrefix = QStringLiteral("KORVANE-");
const QString kSuffix = QStringLiteral("-HISTORY.txt");

// File systems allow 255 bytes in a name; the atomic write first creates its file under the
// final name plus ".XXXXXX", which must fit as well.
constexpr qsizetype kMaxFileNameBytes = 255 - 7;

}  // namespace

QString HistoryFolder::defaultStorageRoot()
{
    const QString moved = qEnvironmentVariable("KORVANE_DATA_DIR");
    if (!moved.isEmpty())
        return moved;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

HistoryFolder::HistoryFolder(QString storageRoot)
    : m_root(std::move(storageRoot))
{
}

QString HistoryFolder::fileNameFor(const QString &name) { return kPrefix + name + kSuffix; }

QString HistoryFolder::nameError(const QString &name)
{
    // The name becomes part of a path: a separator would reach outside the saves folder.
    if (name.contains(u'/') || name.contains(u'\\'))
        return QStringLiteral("A name cannot hold \"/\" or \"\\\".");
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("A name cannot hold a control character.");
    }
    // A lone surrogate would be saved under a name other than the one typed.
    if (!QStringView(name).isValidUtf16())
        return QStringLiteral("A name cannot hold that character.");
    if (fileNameFor(name).toUtf8().size() > kMaxFileNameBytes)
        return QStringLiteral("That name is too long; please shorten it.");
    return {};
}

QString HistoryFolder::entryLabel(const QString &fname)
{
    const qsizetype first = fname.indexOf(u'-');
    if (first < 0)
        return {};
    const qsizetype second = fname.indexOf(u'-', first + 1);
    return fname.mid(first + 1, second < 0 ? -1 : second - first - 1);
}

QString HistoryFolder::dateText(const QDateTime &when)
{
    const QDateTime local = when.toLocalTime();
    const int offset = local.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("GMT%1%2%3")
                             .arg(QChar(offset < 0 ? u'-' : u'+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps the weekday and month in English whatever the phone's language.
    const QLocale c = QLocale::c();
    return c.toString(local, QStringLiteral("ddd MMM d HH:mm:ss ")) + zone + c.toString(local, QStringLiteral(" yyyy"));
}

QFileInfo HistoryFolder::trueDirectory(const QString &relativePath) const
{
    const QStringList pieces = relativePath.split(u'/');
    const QString folder = pieces.first();
    const QString path = pieces.size() >= 2 ? folder + u'/' + pieces.at(1) : folder;
    const QDir root(m_root);
    if (!root.exists(folder))
        root.mkpath(folder);
    return QFileInfo(root.filePath(path));
}

QList<HistoryEntry> HistoryFolder::list() const
{
    const QDir dir(trueDirectory(kFolder).filePath());
    QList<HistoryEntry> entries;
    const auto infos = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    entries.reserve(infos.size());
    for (const QFileInfo &info : infos)
        entries.append({info.fileName(), info.lastModified()});
    return entries;
}

QString HistoryFolder::write(const QString &name, const QByteArray &text) const
{
    if (const QString refused = nameError(name); !refused.isEmpty())
        return QStringLiteral("Not saved: ") + refused;
    const QFileInfo target = trueDirectory(kFolder + u'/' + fileNameFor(name));
    if (!target.dir().exists())
        return QStringLiteral("Not saved: the saves folder could not be made.");
    // A link would carry the write to wherever it points.
    if (target.isSymLink() || target.isDir())
        return QStringLiteral("Not saved: something that is not a save has that name.");
    // Written beside the old file and renamed over it, so an interrupted save leaves the
    // earlier one whole.
    QSaveFile file(target.filePath());
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Not saved: ") + file.errorString();
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return QStringLiteral("Not saved: ") + file.errorString();
    }
    if (!file.commit())
        return QStringLiteral("Not saved: ") + file.errorString();
    return {};
}

HistoryRead HistoryFolder::read(const QString &fileName) const
{
    HistoryRead result;
    // Names come from the listing, which never holds a separator; anything else is no save.
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName == u"." || fileName == u"..") {
        result.error = QStringLiteral("Not loaded: that is not a saved estimate.");
        return result;
    }
    const QFileInfo source = trueDirectory(kFolder + u'/' + fileName);
    if (!source.isFile()) {
        result.error = QStringLiteral("Not loaded: the file is gone or is a folder.");
        return result;
    }
    QFile file(source.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Not loaded: ") + file.errorString();
        return result;
    }
    // One byte past the limit is enough for the reader to refuse an oversized file.
    result.bytes = file.read(qint64(kMaxSaveTextBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.error = QStringLiteral("Not loaded: ") + file.errorString();
    }
    return result;
}

}  // namespace korvane
