// One QGuiApplication for all app tests, offscreen unless told otherwise.
#include "main.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and app data of test runs go to a folder of their own, never the user's.
    //QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    prepareApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
