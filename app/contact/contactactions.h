#pragma once
// The contact screen's one operation, handed to QML: perform an action by its key through the
// platform's opener, composer or share sheet, and say so when the device has no program for it.

#include <QObject>
#include <QString>

#include "settings/appsettings.h"
#include "platform/platform.h"

class ContactActions : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Empty when the action was handed over; where the device has no program for it, what
    // stands in for it is on the clipboard and the sentence saying so comes back for the
    // screen to show. An unknown key, or no platform, does nothing and gives nothing.
    Q_INVOKABLE static QString contact(const QString &key, AppSettings *settings, Platform *platform);
};
