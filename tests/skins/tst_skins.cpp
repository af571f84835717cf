// The skins, the splash screen and the contact screen in a real Qt Quick window, on the real
// Main, with the embedded fonts registered as the app registers them.

#include "fonts.h"
#include "main.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        prepareApplication();
        if (const QStringList errors = korvane::loadEmbeddedFonts(); !errors.isEmpty())
            qFatal("Embedded fonts did not load: %s", qPrintable(errors.join("; ")));
        // The maker's addresses for this run, unlike the defaults, so the contact screen is seen
        // to read them from the settings.
        qputenv("KORVANE_MAKER_PHONE_NUMBER", "+27115550199");
        qputenv("KORVANE_MAKER_EMAIL_ADDRESS", "plans@maker.test");
        qputenv("KORVANE_MAKER_WEB_ADDRESS", "https://maker.test");
        qputenv("KORVANE_MAKER_TWITTER_PAGE", "https://social.test/maker-tw");
        qputenv("KORVANE_MAKER_FACEBOOK_PAGE", "https://social.test/maker-fb");
        qputenv("KORVANE_STORE_PAGE_ADDRESS", "https://store.test/app?id=maker");
        // Layouts at the size they were drawn for, whatever screen runs the test.
        qunsetenv("KORVANE_DPI");
        m_main = std::make_unique<Main>();
    }

    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }

    void cleanupTestCase() { m_main.reset(); }

private:
    std::unique_ptr<Main> m_main;
};

QUICK_TEST_MAIN_WITH_SETUP(skins, Setup)
#include "tst_skins.moc"
