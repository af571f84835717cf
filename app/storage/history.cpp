#include "history.h"

#include "catalogue.h"
#include "historyfolder.h"
#include "savetext.h"

#include <cmath>

using korvane::HistoryFolder;

QVariantList History::list() const
{
    QVariantList entries;
    for (const korvane::HistoryEntry &e : HistoryFolder().list())
        entries.append(QVariantMap{{QStringLiteral("fname"), e.fname}, {QStringLiteral("datem"), e.datem}});
    return entries;
}

QString History::label(const QString &fname) const { return HistoryFolder::entryLabel(fname); }

QString History::message(const QDateTime &datem) const { return u'\n' + HistoryFolder::dateText(datem); }

QString History::nameError(const QString &name) const { return HistoryFolder::nameError(name); }

QString History::fileNameFor(const QString &name) const { return HistoryFolder::fileNameFor(name); }

QVariantMap History::saveText(const QVariantList &rows) const
{
    const auto failed = [](const QString &why) {
        return QVariantMap{{QStringLiteral("text"), QString()}, {QStringLiteral("error"), why}};
    };
    if (rows.size() != korvane::kRoomCount)
        return failed(QStringLiteral("Not saved: the screen has %1 rooms, not %2.").arg(rows.size()).arg(korvane::kRoomCount));
    korvane::SaveRows saveRows{};
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const QVariantMap row = rows.at(k).toMap();
        // A row nothing has set yet holds NaN, which the save writes as 0.
        const auto number = [&row](const char *key) {
            const QVariant v = row.value(QLatin1String(key));
            bool ok = false;
            const double d = v.toDouble(&ok);
            return ok ? d : std::nan("");
        };
        saveRows[k] = {number("length"), number("width"), row.value(QStringLiteral("ticked")).toBool()};
        // "Infinity" would read back as no number at all, so such a save could not be loaded.
        if (std::isinf(saveRows[k].length) || std::isinf(saveRows[k].width))
            return failed(QStringLiteral("Not saved: a number of %1 is too large.")
                              .arg(QString::fromUtf8(korvane::kRooms[k].name.data(), korvane::kRooms[k].name.size())));
    }
    const korvane::SaveTextResult built = korvane::buildSaveText(saveRows);
    if (!built)
        return failed(QString::fromStdString(built.error));
    return {{QStringLiteral("text"), QString::fromStdString(built.text)}, {QStringLiteral("error"), QString()}};
}

QString History::write(const QString &name, const QString &text) const { return HistoryFolder().write(name, text.toUtf8()); }

QVariantMap History::load(const QString &fname) const
{
    const korvane::HistoryRead file = HistoryFolder().read(fname);
    if (!file)
        return {{QStringLiteral("error"), file.error}, {QStringLiteral("rows"), QVariantList()}};
    const korvane::LoadResult loaded = korvane::readSaveText(std::string_view(file.bytes.constData(), file.bytes.size()));
    if (!loaded)
        return {{QStringLiteral("error"), QStringLiteral("Not loaded. ") + QString::fromStdString(loaded.error)},
                {QStringLiteral("rows"), QVariantList()}};
    QVariantList rows;
    for (const korvane::LoadedRow &r : loaded.rows) {
        QVariantMap row;
        if (r.length)
            row.insert(QStringLiteral("length"), *r.length);
        if (r.width)
            row.insert(QStringLiteral("width"), *r.width);
        if (r.ticked)
            row.insert(QStringLiteral("ticked"), *r.ticked);
        rows.append(row);
    }
    return {{QStringLiteral("error"), QString()}, {QStringLiteral("rows"), rows}};
}
