// The contact screen in a real Qt Quick window, on the real Main, with maker's addresses of its
// own for this run.

#include "screentestsetup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        // Unlike the defaults, so the contact screen is seen to read them from the settings.
        qputenv("KORVANE_MAKER_PHONE_NUMBER", "+27115550199");
        qputenv("KORVANE_MAKER_EMAIL_ADDRESS", "plans@maker.test");
        qputenv("KORVANE_MAKER_WEB_ADDRESS", "https://maker.test");
        qputenv("KORVANE_MAKER_TWITTER_PAGE", "https://social.test/maker-tw");
        qputenv("KORVANE_MAKER_FACEBOOK_PAGE", "https://social.test/maker-fb");
        qputenv("KORVANE_STORE_PAGE_ADDRESS", "https://store.test/app?id=maker");
        m_main = prepareScreenTest();
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
    void cleanupTestCase() { m_main.reset(); }

private:
    std::unique_ptr<Main> m_main;
};

QUICK_TEST_MAIN_WITH_SETUP(contact, Setup)
#include "tst_contact.moc"
