/*
 * Serves a fixed table of contact ways as a list model. Key, label and picture come from the
 * table, while the address is read from the settings object each time a view asks. The number of
 * rows never changes, so new settings call for a data change and not a model reset.
 */
#include "contact/contactways.h"

#include <array>

namespace {

struct Way {
    const char *key;
    const char *label;  // translated in the model's context
    // A getter, not a value: the table is static, and the settings object arrives later through
    // setSettings.
    QString (AppSettings::*address)() const;
    const char *picture;
};

// In the order the screen lists them.
const std::array<Way, 6> kWays = {{
    {"tel", QT_TRANSLATE_NOOP("ContactWays", "Call us"), &AppSettings::makerPhoneNumber, "contactPhone.svg"},
    {"sms", QT_TRANSLATE_NOOP("ContactWays", "Send a text message"), &AppSettings::makerPhoneNumber, "contactSms.svg"},
    {"tw", QT_TRANSLATE_NOOP("ContactWays", "Follow us on Twitter"), &AppSettings::makerTwitterPage, "contactTwitter.svg"},
    {"fb", QT_TRANSLATE_NOOP("ContactWays", "Visit us on Facebook"), &AppSettings::makerFacebookPage, "contactFacebook.svg"},
    {"email", QT_TRANSLATE_NOOP("ContactWays", "E-mail us"), &AppSettings::makerEmailAddress, "contactEmail.svg"},
    {"web", QT_TRANSLATE_NOOP("ContactWays", "Open our web site"), &AppSettings::makerWebAddress, "contactWeb.svg"},
}};

}  // namespace

ContactWays::ContactWays(QObject *parent) : QAbstractListModel(parent) {}

void ContactWays::setSettings(AppSettings *settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    emit settingsChanged();
    // With six ways this covers rows 0 to 5. Only the address depends on the settings, so views
    // need not read the other roles again.
    if (!kWays.empty())
        emit dataChanged(index(0), index(int(kWays.size()) - 1), {AddressRole});
}

int ContactWays::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(kWays.size()); }

QVariant ContactWays::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(kWays.size()))
        return {};
    const Way &way = kWays[std::size_t(index.row())];
    switch (Role(role)) {
    case WayRole: return QString::fromLatin1(way.key);
    case LabelRole: return tr(way.label);
    // The QPointer turns null when the settings object is destroyed; the row then gives an empty
    // address.
    case AddressRole: return m_settings ? (m_settings.data()->*way.address)() : QString();
    case PictureRole: return QString::fromLatin1(way.picture);
    }
    return {};
}

QHash<int, QByteArray> ContactWays::roleNames() const
{
    return {{WayRole, "way"}, {LabelRole, "label"}, {AddressRole, "address"}, {PictureRole, "picture"}};
}
