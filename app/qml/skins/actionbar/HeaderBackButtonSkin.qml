import QtQuick
import Korvane.App

// The header's back button, on a fill of the chrome colour so it reads as a key on the bar.
HeaderButtonSkin {
    objectName: "menuBackBtn"
    fillColor: Theme.chrome
    text: qsTr("Back")
    icon.source: "qrc:/Korvane/App/assets/skins/back.svg"
}
