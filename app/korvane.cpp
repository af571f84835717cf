// main(): loads the app window; everything else lives in korvane_app.
#include "main.h"
#include "appengine.h"
#include "appsetup.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    prepareApplication();
    // Made before the engine and ended after it: the screens' singleton Main is this one.
    Main main;
    AppEngine engine;
    if (!engine.load())
        return 1;
    return app.exec();
}
