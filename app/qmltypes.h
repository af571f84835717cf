#pragma once
// The QML names of the classes that the folders' libraries hold. The module's type registration
// reads only the module's own sources, so each class from a library is named to QML here, once,
// with what QML may and may not do with it.

#include <QtQml/qqml.h>

#include "appsettings.h"
#include "contactactions.h"
#include "desktopplatform.h"
#include "history.h"
#include "historymodel.h"
#include "platform.h"
#include "recordingplatform.h"
#include "theme.h"

struct AppSettingsForeign {
    Q_GADGET
    QML_FOREIGN(AppSettings)
    QML_NAMED_ELEMENT(AppSettings)
    QML_UNCREATABLE("Main.settings holds the settings of this run")
};

struct PlatformForeign {
    Q_GADGET
    QML_FOREIGN(Platform)
    QML_NAMED_ELEMENT(Platform)
    QML_UNCREATABLE("Platform is an interface; Main holds the one in use")
};

struct DesktopPlatformForeign {
    Q_GADGET
    QML_FOREIGN(DesktopPlatform)
    QML_NAMED_ELEMENT(DesktopPlatform)
    QML_UNCREATABLE("Main creates the desktop platform")
};

// Tests make one and hand it to Main.platform, so it stays creatable.
struct RecordingPlatformForeign {
    Q_GADGET
    QML_FOREIGN(RecordingPlatform)
    QML_NAMED_ELEMENT(RecordingPlatform)
};

struct ThemeForeign {
    Q_GADGET
    QML_FOREIGN(Theme)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
};

struct HistoryForeign {
    Q_GADGET
    QML_FOREIGN(History)
    QML_NAMED_ELEMENT(History)
    QML_SINGLETON
};

struct HistoryModelForeign {
    Q_GADGET
    QML_FOREIGN(HistoryModel)
    QML_NAMED_ELEMENT(HistoryModel)
};

struct ContactActionsForeign {
    Q_GADGET
    QML_FOREIGN(ContactActions)
    QML_NAMED_ELEMENT(ContactActions)
    QML_SINGLETON
};
