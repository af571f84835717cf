// The skins and the splash screen in a real Qt Quick window, on the real Main, with the embedded
// fonts registered as the app registers them.

#include "screentestsetup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { m_main = prepareScreenTest(); }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
    void cleanupTestCase() { m_main.reset(); }

private:
    std::unique_ptr<Main> m_main;
};

QUICK_TEST_MAIN_WITH_SETUP(skins, Setup)
#include "tst_skins.moc"
