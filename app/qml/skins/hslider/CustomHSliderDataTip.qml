import QtQuick
import Korvane.App

// The value tip: a label on a rounded chrome rectangle, centred over its anchor and 34 units
// above it.
Item {
    id: tip

    property string text
    property color chrome: Theme.chrome
    property real anchorX: 0
    property real anchorY: 0

    implicitWidth: Math.max(Main.dp(40), label.implicitWidth + Main.dp(12))
    implicitHeight: Math.max(Main.dp(24), label.implicitHeight + Main.dp(6))
    width: implicitWidth
    height: implicitHeight
    x: anchorX - width / 2
    y: anchorY - Main.dp(34)
    z: 1

    Rectangle {
        objectName: "dataTipRect"
        anchors.fill: parent
        radius: Main.dp(4)
        color: tip.chrome
        border.color: Theme.lighten(tip.chrome, 30)
    }
    Text {
        id: label
        objectName: "dataTipLabel"
        anchors.centerIn: parent
        text: tip.text
        color: "white"
        font.family: "swissNormal"
        font.bold: true
        font.pixelSize: Main.dp(14)
    }
}
