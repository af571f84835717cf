#pragma once
// The contact screen's one operation, handed to QML: perform an action by its key through the
// platform's opener, composer or share sheet.

#include <QObject>
#include <QString>

#include "appsettings.h"
#include "platform.h"

class ContactActions : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Nothing comes back from the phone; the result only says whether the key was an action.
    // An unknown key, or no platform, does nothing.
    Q_INVOKABLE static bool contact(const QString &key, AppSettings *settings, Platform *platform);
};
