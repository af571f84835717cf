#pragma once
// ContactWays: the contact screen's buttons as a list model, one row per way to reach the maker:
// the key ContactActions performs, the button's label, the address or number it reaches (from
// the settings of the run) and its picture.

#include "settings/appsettings.h"  // a Q_PROPERTY type must be complete for moc

#include <QAbstractListModel>
#include <QPointer>

class ContactWays : public QAbstractListModel {
    Q_OBJECT
    // Where the addresses and numbers come from; rows show no detail without it.
    Q_PROPERTY(AppSettings *settings READ settings WRITE setSettings NOTIFY settingsChanged FINAL)

public:
    enum Role {
        WayRole = Qt::UserRole + 1,  // "tel", "sms", "tw", "fb", "email" or "web"
        LabelRole,                   // "Call us"
        AddressRole,                 // what the way reaches, as the settings give it
        PictureRole,                 // the icon's file in the skins' assets
    };
    Q_ENUM(Role)

    explicit ContactWays(QObject *parent = nullptr);

    AppSettings *settings() const { return m_settings; }
    void setSettings(AppSettings *settings);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void settingsChanged();

private:
    QPointer<AppSettings> m_settings;
};
