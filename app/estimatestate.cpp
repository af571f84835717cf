#include "estimatestate.h"

#include "displaytext.h"
#include "numtext.h"
#include "room.h"
#include "sizenote.h"
#include "theme/numberform.h"

#include <QStringList>

#include <cmath>

QString EstimateState::valx() const
{
    const auto &v = m_estimate.valx();
    return v ? QString::fromStdString(*v) : QString();
}

bool EstimateState::valxIsNumber() const
{
    const auto &v = m_estimate.valx();
    const std::size_t symbol = m_estimate.priceBook().symbol.size();
    return v && v->size() > symbol && std::isfinite(korvane::textToNumber(std::string_view(*v).substr(symbol)));
}

QString EstimateState::totalText() const { return totalTextWith(badSizeRooms()); }

QString EstimateState::totalTextWith(const QString &rooms) const
{
    if (!hasValx())
        return {};
    // A negative size gives a total that is a number yet no price: warned of as a NaN is.
    // The total as the person reads money: grouped in their locale's separators.
    if (totalIsPriceWith(rooms)) {
        const std::string &v = *m_estimate.valx();
        const std::size_t symbol = m_estimate.priceBook().symbol.size();
        return QString::fromStdString(korvane::displayMoney(korvane::textToNumber(std::string_view(v).substr(symbol)),
                                                            m_estimate.priceBook().symbol, localNumberForm()));
    }
    // Which rooms to look at, so that nobody has to search eighteen rows for a stray comma.
    return rooms.isEmpty() ? tr("Check the room sizes") : tr("Check the room sizes: %1").arg(rooms);
}

bool EstimateState::totalIsPrice() const { return totalIsPriceWith(badSizeRooms()); }

bool EstimateState::totalIsPriceWith(const QString &rooms) const { return hasValx() && valxIsNumber() && rooms.isEmpty(); }

QString EstimateState::badSizeRooms() const
{
    QStringList rooms;
    for (const std::string &name : korvane::roomsWithoutUsableSize(m_estimate.sheet()))
        rooms << QString::fromStdString(name).simplified();
    return rooms.join(QStringLiteral(", "));
}

void EstimateState::publishTotals(bool valxMoved)
{
    if (valxMoved)
        emit valxChanged();
    const auto tell = [this](auto &shown, auto now, void (EstimateState::*changed)()) {
        if (shown != now) {
            shown = std::move(now);
            emit (this->*changed)();
        }
    };
    tell(m_shown.hasValx, hasValx(), &EstimateState::hasValxChanged);
    tell(m_shown.valxIsNumber, valxIsNumber(), &EstimateState::valxIsNumberChanged);
    // The rooms are worked out once for the three figures that follow from them.
    const QString rooms = badSizeRooms();
    tell(m_shown.badSizeRooms, rooms, &EstimateState::badSizeRoomsChanged);
    tell(m_shown.totalText, totalTextWith(rooms), &EstimateState::totalTextChanged);
    tell(m_shown.totalIsPrice, totalIsPriceWith(rooms), &EstimateState::totalIsPriceChanged);
}

void EstimateState::afterChain(const std::optional<std::string> &before)
{
    publishTotals(m_estimate.valx() != before);
    emit recalculated();
}
