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

    implicitWidth: Math.max(Theme.dp(40), label.implicitWidth + Theme.dp(12))
    implicitHeight: Math.max(Theme.dp(24), label.implicitHeight + Theme.dp(6))
    width: implicitWidth
    height: implicitHeight
    x: anchorX - width / 2
    y: anchorY - Theme.dp(34)
    z: 1

    Rectangle {
        objectName: "dataTipRect"
        anchors.fill: parent
        radius: Theme.dp(4)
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
        font.pixelSize: Theme.dp(14)
    }
}
