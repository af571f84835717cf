import QtQuick

// The general screen background of the report and selection screens.
ScreenBackgroundSkin {
    objectName: "titles"
    picture: "qrc:/Korvane/App/assets/skins/bg.svg"
}
