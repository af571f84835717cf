/*
 * Works out every text and bar length for two houses set side by side. Each change of a file or of
 * the application leads to recompare, which loads both sides, compares their sheets and formats
 * the result into local lists. Those lists replace the shown ones only at the end, after which
 * compared is emitted once. A side that fails to load carries an error instead of throwing, and
 * then the lists go out empty.
 */
#include "compare/savecomparison.h"

#include "compare.h"
#include "storage/historyfolder.h"

#include <algorithm>
#include <cmath>

namespace {

QString q(const std::string &s) { return QString::fromStdString(s); }
QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// One house as loaded. The estimate counts only while error is empty; the name is filled in either
// way, so a side that failed can still be titled.
struct Side {
    korvane::Estimate estimate;
    QString name;
    QString error;
};

// The one book both houses are priced with: the estimate's, or the built-in one without a Main.
const korvane::PriceBook &bookOf(const Main *main)
{
    return main ? main->estimate().priceBook() : korvane::builtInPriceBook();
}

Side sideOf(const QString &fname, const Main *main)
{
    Side side;
    if (fname.isEmpty()) {
        side.name = QStringLiteral("Current estimate");
        if (main)
            side.estimate = main->estimate();
        return side;
    }
    side.name = korvane::HistoryFolder::savedName(fname).value_or(fname);
    const korvane::HistoryRead file = korvane::HistoryFolder().read(fname);
    if (!file) {
        side.error = file.error;
        return side;
    }
    // The view borrows the bytes held by file, which lives until the function returns, so nothing
    // is copied for the reading.
    const korvane::LoadResult loaded = korvane::readSaveText(std::string_view(file.bytes.constData(), std::size_t(file.bytes.size())));
    if (!loaded) {
        side.error = QStringLiteral("Not loaded. ") + q(loaded.error);
        return side;
    }
    side.estimate = korvane::estimateOfSave(loaded, bookOf(main));
    return side;
}

ComparedAmounts amounts(std::string_view name, const korvane::Pair &p, const korvane::PriceBook &book)
{
    ComparedAmounts amounts;
    amounts.name = q(name);
    amounts.a = q(korvane::shownMoney(p.a, book.symbol));
    amounts.b = q(korvane::shownMoney(p.b, book.symbol));
    amounts.difference = q(korvane::signedMoney(p, book.symbol));
    amounts.percent = q(korvane::percentText(p));
    return amounts;
}

QString roomsText(int n) { return n == 1 ? QStringLiteral("1 room") : QStringLiteral("%1 rooms").arg(n); }

}  // namespace

// Nothing is compared here: the lists stay empty until a setter gets a new value or recompare is
// called.
SaveComparison::SaveComparison(QObject *parent)
    : QObject(parent), m_rooms(new Records<ComparedRoom>(this)), m_dimensions(new Records<ComparedDimension>(this)),
      m_stages(new Records<ComparedAmounts>(this)), m_items(new Records<ComparedItem>(this))
{
}

void SaveComparison::setFileA(const QString &f)
{
    if (f == m_fileA)
        return;
    m_fileA = f;
    emit filesChanged();
    // Loads both sides again, not only the changed one. filesChanged has gone out by now, so its
    // listeners still saw the previous names and figures; the new ones come with compared.
    recompare();
}

void SaveComparison::setFileB(const QString &f)
{
    if (f == m_fileB)
        return;
    m_fileB = f;
    emit filesChanged();
    recompare();
}

void SaveComparison::setMain(Main *main)
{
    if (m_main == main)
        return;
    m_main = main;
    emit mainChanged();
    recompare();
}

void SaveComparison::recompare()
{
    const Side a = sideOf(m_fileA, m_main), b = sideOf(m_fileB, m_main);
    const korvane::PriceBook &book = bookOf(m_main);
    m_nameA = a.name;
    m_nameB = b.name;
    // When both sides fail, only A's reason is shown.
    m_error = !a.error.isEmpty() ? a.error : b.error;
    std::vector<ComparedRoom> rooms;
    std::vector<ComparedDimension> dimensions;
    std::vector<ComparedAmounts> stages;
    std::vector<ComparedItem> items;
    // Cleared before the check, so a failed side leaves no figures from the previous comparison.
    m_grandTotal = {};
    m_roomCounts.clear();
    if (m_error.isEmpty()) {
        const korvane::Comparison c = korvane::compare(a.estimate.sheet(), b.estimate.sheet());
        for (const korvane::RoomComparison &r : c.rooms) {
            if (r.inNeither())
                continue;
            // A room ticked in just one house is named as such even if its size differs too;
            // "resized" is left for rooms ticked alike.
            const QString note = r.a.ticked != r.b.ticked ? (r.a.ticked ? QStringLiteral("only in A") : QStringLiteral("only in B"))
                                 : r.differs()            ? QStringLiteral("resized")
                                                          : QString();
            rooms.push_back({q(r.name), q(korvane::sizeText(r.a)), q(korvane::sizeText(r.b)), note});
        }
        m_roomCounts = roomsText(c.roomCountA()) + QStringLiteral(" against ") + roomsText(c.roomCountB());
        // The floor area is what people ask first; the rest follow in the worksheet's order.
        std::vector<korvane::DimensionComparison> dims(c.dimensions.begin(), c.dimensions.end());
        // Moves row 6 to the front; the partition must be stable, or the others could lose their
        // order.
        std::stable_partition(dims.begin(), dims.end(), [](const auto &d) { return d.row == 6; });
        for (const korvane::DimensionComparison &d : dims)
            dimensions.push_back({q(d.label), q(korvane::shortNumber(d.value.a)), q(korvane::shortNumber(d.value.b)),
                                  q(korvane::signedNumber(d.value.difference()))});
        double longest = 0;
        // An amount that is not finite counts as 0 here, since an infinite longest would shrink
        // every other bar to nothing.
        for (const korvane::StageComparison &s : c.stages)
            longest = std::max({longest, std::isfinite(s.total.a) ? s.total.a : 0.0, std::isfinite(s.total.b) ? s.total.b : 0.0});
        // With a longest of 200, a stage of 50 gives 0.25 and a negative one 0. When no stage is
        // above 0, every bar is 0, which also avoids dividing by zero.
        const auto fraction = [longest](double v) { return longest > 0 && std::isfinite(v) ? std::clamp(v / longest, 0.0, 1.0) : 0.0; };
        for (const korvane::StageComparison &s : c.stages) {
            ComparedAmounts stage = amounts(s.name, s.total, book);
            stage.fractionA = fraction(s.total.a);
            stage.fractionB = fraction(s.total.b);
            stages.push_back(std::move(stage));
        }
        m_grandTotal = amounts("GRAND TOTAL", c.grandTotal, book);
        // Takes the first ten as compare ordered them, or fewer if there are fewer.
        for (std::size_t i = 0; i < c.items.size() && i < 10; ++i) {
            const korvane::ItemComparison &it = c.items[i];
            items.push_back({q(it.name),
                             QStringLiteral("%1 → %2 %3").arg(q(korvane::shortNumber(it.quantity.a)), q(korvane::shortNumber(it.quantity.b)), q(it.unit)),
                             QStringLiteral("%1 → %2").arg(q(korvane::shownMoney(it.cost.a, book.symbol)), q(korvane::shownMoney(it.cost.b, book.symbol))),
                             q(korvane::signedMoney(it.cost, book.symbol))});
        }
    }
    // Runs after a failure too, which is what empties the lists. It precedes compared, so a
    // listener finds lists and names that belong together.
    m_rooms->replace(std::move(rooms));
    m_dimensions->replace(std::move(dimensions));
    m_stages->replace(std::move(stages));
    m_items->replace(std::move(items));
    emit compared();
}
