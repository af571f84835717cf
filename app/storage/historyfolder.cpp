#include "storage/historyfolder.h"

#include "boundedread.h"
#include "savefilename.h"

#include "savetext.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTimeZone>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane {

namespace {


// File systems allow 255 bytes in a name; earlier versions wrote a save's temporary under its
// name plus ".XXXXXX", and the names they took are the names taken still.
constexpr qsizetype kMaxFileNameBytes = 255 - 7;
// The earlier writer's ".XXXXXX": a dot and six letters or digits.
constexpr qsizetype kTemporaryTail = 7;

QString sentence(const char *verb, const QString &why) { return QString::fromLatin1(verb) + QStringLiteral(": ") + why + u'.'; }

// errno as the end of a sentence: the file writer's words, but "gone" for a save that went.
QString reasonFor(int err)
{
    if (err == ENOENT)
        return QStringLiteral("the file is gone");
    return QString::fromStdString(reasonOfErrno(err));
}

FileOutcome refusal(QString words, FileError kind = FileError::Other) { return {kind, std::move(words)}; }

FileOutcome failed(const char *verb, int err) { return refusal(sentence(verb, reasonFor(err)), kindOfErrno(err)); }

// A save is private to its owner; it never follows a link, which would carry the write out of
// the saves folder to wherever the link points.
WriteRule saveRule(Existing existing) { return {0600, Links::Refuse, existing}; }

FileOutcome atomicWrite(const QString &target, const QByteArray &bytes, Existing existing, const char *verb)
{
    const FileResult written = writeFileAtomically(QFile::encodeName(target).toStdString(),
                                                   std::string_view(bytes.constData(), std::size_t(bytes.size())), saveRule(existing));
    if (written)
        return {};
    if (written.kind == FileError::NameInUse)
        return refusal(sentence(verb, QStringLiteral("there is already a save of that name")), FileError::NameInUse);
    return refusal(sentence(verb, QString::fromStdString(written.reason)), written.kind);
}

bool isNameOfListedItem(const QString &fname)
{
    return !fname.isEmpty() && !fname.contains(u'/') && !fname.contains(u'\\') && fname != u"." && fname != u"..";
}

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

QString HistoryFolder::fileNameFor(const QString &name) { return QString::fromStdString(saveFileName(name.toStdString())); }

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

std::optional<QString> HistoryFolder::savedName(const QString &fname)
{
    const std::optional<SaveFileName> save = parseSaveFileName(fname.toStdString());
    // An earlier writer's temporary has the prefix but no suffix too; it is no save cut short.
    if (!save || (save->cutShort && isEarlierWriterTemporary(fname)))
        return std::nullopt;
    return QString::fromStdString(save->estimateName);
}

bool HistoryFolder::isEarlierWriterTemporary(const QString &fname)
{
    const qsizetype base = fname.size() - kTemporaryTail;
    if (base <= 0 || fname.at(base) != u'.')
        return false;
    for (qsizetype i = base + 1; i < fname.size(); ++i) {
        const char16_t c = fname.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    const QStringView saveFile = QStringView(fname).first(base);
    const std::optional<SaveFileName> save = parseSaveFileName(saveFile.toString().toStdString());
    return save && !save->cutShort;
}

QString HistoryFolder::savesPath() const { return trueDirectory(kFolder).filePath(); }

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
    const QList<ListedItem> items = scan();
    QList<HistoryEntry> entries;
    entries.reserve(items.size());
    for (const ListedItem &item : items)
        entries.append({item.fname, QDateTime::fromMSecsSinceEpoch(item.modifiedMs)});
    return entries;
}

QList<ListedItem> HistoryFolder::scan() const { return scanRows().items(); }

ListedRows HistoryFolder::scanRows() const { return *scanUpTo(std::numeric_limits<qsizetype>::max()); }

std::optional<ListedRows> HistoryFolder::scanUpTo(qsizetype maxItems) const
{
    ListedRows items;
    // The directory read by hand: one fstatat per item and no QFileInfo, and the name's bytes
    // to check for UTF-8.
    DIR *dir = ::opendir(QFile::encodeName(savesPath()).constData());
    if (!dir)
        return items;
    const int dirFd = ::dirfd(dir);
    // Every name in one text, each ended by a zero for the system calls: no allocation per name.
    std::string text;
    std::vector<std::size_t> names;
    while (const dirent *e = ::readdir(dir)) {
        const std::string_view raw(e->d_name);
        if (raw == "." || raw == "..")
            continue;
        if (qsizetype(names.size()) == maxItems) {
            ::closedir(dir);
            return std::nullopt;
        }
        names.push_back(text.size());
        text.append(raw);
        text.push_back('\0');
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Looks at names[first, last) and lists what it finds in out.
    const auto look = [&names, &text, dirFd, now](std::size_t first, std::size_t last, ListedRows &out) {
        for (std::size_t i = first; i < last; ++i) {
            const std::string_view raw(text.c_str() + names[i]);
            struct stat st;
            // Gone between the listing and the look at it: as if it had never been there.
            if (::fstatat(dirFd, raw.data(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            const qint64 modifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
            const bool utf8 = isValidUtf8(raw);
            const bool regular = S_ISREG(st.st_mode);
            const QString fname = utf8 ? QString::fromUtf8(raw.data(), qsizetype(raw.size())) : QFile::decodeName(raw.data());
            if (regular && isWriteTemporary(raw)) {
                // A write still running is at most a moment old; an older one was killed.
                if (now - modifiedMs > kStaleTemporaryMs)
                    ::unlinkat(dirFd, raw.data(), 0);
                continue;
            }
            // Links, folders and names that are not UTF-8 could not be loaded, whatever they are called.
            const std::optional<QString> name = utf8 && regular ? savedName(fname) : std::nullopt;
            out.append(fname, name ? name->size() : 0, modifiedMs, name.has_value());
        }
    };
    // A look at a file costs a system call of a couple of microseconds, almost all of it waiting
    // on the kernel; with thousands of saves, a few threads share the wait.
    constexpr std::size_t kPerThread = 1024;
    const std::size_t threads = std::clamp<std::size_t>(names.size() / kPerThread, 1, 4);
    if (threads == 1) {
        look(0, names.size(), items);
    } else {
        std::vector<ListedRows> parts(threads);
        std::vector<std::thread> workers;
        const std::size_t share = (names.size() + threads - 1) / threads;
        for (std::size_t t = 1; t < threads; ++t)
            workers.emplace_back(look, std::min(names.size(), t * share), std::min(names.size(), (t + 1) * share), std::ref(parts[t]));
        look(0, std::min(names.size(), share), parts[0]);
        for (std::thread &w : workers)
            w.join();
        items = std::move(parts[0]);
        for (std::size_t t = 1; t < threads; ++t)
            items.append(parts[t]);
    }
    ::closedir(dir);
    return items;
}

bool HistoryFolder::exists(const QString &name) const
{
    struct stat st;
    return ::lstat(QFile::encodeName(savesPath() + u'/' + fileNameFor(name)).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString HistoryFolder::write(const QString &name, const QByteArray &text) const
{
    return write(name, text, Existing::Replace).error;
}

FileOutcome HistoryFolder::write(const QString &name, const QByteArray &text, Existing existing) const
{
    if (const QString refused = nameError(name); !refused.isEmpty())
        return refusal(QStringLiteral("Not saved: ") + refused);
    const QFileInfo target = trueDirectory(kFolder + u'/' + fileNameFor(name));
    if (!target.dir().exists())
        return refusal(QStringLiteral("Not saved: the saves folder could not be made."), FileError::Missing);
    if (FileOutcome refused = checkTarget(name, existing, "Not saved"); !refused)
        return refused;
    return atomicWrite(target.filePath(), text, existing, "Not saved");
}

FileOutcome HistoryFolder::checkSaveFile(const QString &fname, const char *verb) const
{
    if (!isNameOfListedItem(fname))
        return refusal(sentence(verb, QStringLiteral("that is not a saved estimate")), FileError::NotAFile);
    struct stat st;
    if (::lstat(QFile::encodeName(savesPath() + u'/' + fname).constData(), &st) != 0)
        return failed(verb, errno);
    if (!S_ISREG(st.st_mode) || !savedName(fname))
        return refusal(sentence(verb, QStringLiteral("that is not a saved estimate")), FileError::NotAFile);
    return {};
}

FileOutcome HistoryFolder::checkTarget(const QString &name, Existing existing, const char *verb) const
{
    if (const QString refused = nameError(name); !refused.isEmpty())
        return refusal(QString::fromLatin1(verb) + QStringLiteral(": ") + refused);
    struct stat st;
    if (::lstat(QFile::encodeName(savesPath() + u'/' + fileNameFor(name)).constData(), &st) != 0)
        return {};
    // A link would carry the write to wherever it points.
    if (!S_ISREG(st.st_mode))
        return refusal(sentence(verb, QStringLiteral("something that is not a save has that name")), FileError::NotAFile);
    if (existing == Existing::Keep)
        return refusal(sentence(verb, QStringLiteral("there is already a save called \"%1\"").arg(name)), FileError::NameInUse);
    return {};
}

FileOutcome HistoryFolder::rename(const QString &fname, const QString &newName, Existing existing) const
{
    if (FileOutcome refused = checkSaveFile(fname, "Not renamed"); !refused)
        return refused;
    if (fileNameFor(newName) == fname)
        return {};
    if (FileOutcome refused = checkTarget(newName, existing, "Not renamed"); !refused)
        return refused;
    const QByteArray from = QFile::encodeName(savesPath() + u'/' + fname);
    const QByteArray to = QFile::encodeName(savesPath() + u'/' + fileNameFor(newName));
    const int err = existing == Existing::Replace ? (::rename(from.constData(), to.constData()) == 0 ? 0 : errno)
                                                  : renameNoReplace(from.constData(), to.constData());
    if (!err)
        return {};
    // The name came into use since it was checked: asked about as any name in use is.
    FileOutcome outcome = failed("Not renamed", err);
    if (outcome.kind == FileError::NameInUse && existing != Existing::Keep)
        outcome.kind = FileError::Other;
    return outcome;
}

FileOutcome HistoryFolder::duplicate(const QString &fname, const QString &newName, Existing existing) const
{
    if (FileOutcome refused = checkSaveFile(fname, "Not copied"); !refused)
        return refused;
    if (FileOutcome refused = checkTarget(newName, existing, "Not copied"); !refused)
        return refused;
    const HistoryRead source = read(fname);
    if (!source)
        return refusal(QStringLiteral("Not copied") + source.error.mid(source.error.indexOf(u':')), source.kind);
    const QString target = savesPath() + u'/' + fileNameFor(newName);
    FileOutcome written = atomicWrite(target, source.bytes, existing, "Not copied");
    // The copy is the same estimate, made when the original was: the list dates it so, rather
    // than by the moment of copying.
    if (written) {
        const QDateTime made = QFileInfo(savesPath() + u'/' + fname).lastModified();
        QFile copy(target);
        if (made.isValid() && copy.open(QIODevice::ReadWrite))
            copy.setFileTime(made, QFileDevice::FileModificationTime);
    }
    return written;
}

FileOutcome HistoryFolder::remove(const QString &fname) const
{
    if (FileOutcome refused = checkSaveFile(fname, "Not deleted"); !refused)
        return refused;
    if (::unlink(QFile::encodeName(savesPath() + u'/' + fname).constData()) != 0)
        return failed("Not deleted", errno);
    return {};
}

HistoryRead HistoryFolder::read(const QString &fileName) const
{
    HistoryRead result;
    // Names come from the listing, which never holds a separator; anything else is no save.
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName == u"." || fileName == u"..") {
        result.kind = FileError::NotAFile;
        result.error = QStringLiteral("Not loaded: that is not a saved estimate.");
        return result;
    }
    const QFileInfo source = trueDirectory(kFolder + u'/' + fileName);
    // A link is not a save, wherever it points.
    if (!source.isFile() || source.isSymLink()) {
        result.kind = source.exists() ? FileError::NotAFile : FileError::Missing;
        result.error = QStringLiteral("Not loaded: the file is gone or is a folder.");
        return result;
    }
    BoundedRead read = readBoundedFile(QFile::encodeName(source.filePath()).toStdString(), kMaxSaveTextBytes);
    if (!read) {
        result.kind = read.problem.kind;
        result.error = sentence("Not loaded", QString::fromStdString(read.problem.reason));
    } else
        result.bytes = QByteArray::fromStdString(read.bytes);
    return result;
}

}  // namespace korvane
