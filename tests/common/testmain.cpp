// One QGuiApplication for all app tests, offscreen unless told otherwise.
#include "main.h"
#include "appsetup.h"
#include "settings/firstrunhelp.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and app data of test runs go to folders of their own, never the user's: the
    // screens list the saves folder as they open.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir data;
    if (!data.isValid()) {
        std::fprintf(stderr, "No temporary folder for the saves: %s\n", qPrintable(data.errorString()));
        return 1;
    }
    qputenv("KORVANE_DATA_DIR", data.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    // The window starts as on every start after the first, without the help over it; the test
    // of the help takes the mark away itself.
    FirstRunHelp().dismiss();
    prepareApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
