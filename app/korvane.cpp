// main(): loads the app window; everything else lives in korvane_app.
#include "main.h"
#include "appsetup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    prepareApplication();
    // Made before the engine and ended after it: the screens' singleton Main is this one.
    Main main;
    QQmlApplicationEngine engine;
    prepareEngine(engine);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Korvane/App/qml/AppWindow.qml")));
    return app.exec();
}
