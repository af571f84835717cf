import QtQuick
import QtQuick.Controls
import Korvane.App

// A button in a header's navigation or action area: light text on the bar, outlined so that
// it reads as a button on a phone, where nothing shows on hover.
ToolButton {
    id: button
    font.pixelSize: Main.dp(22)
    Accessible.name: text
    contentItem: Label {
        text: button.text
        font: button.font
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitHeight: Main.dp(48)
        radius: Main.dp(6)
        color: button.down ? "#40FFFFFF" : "transparent"
        border.color: "#A0FFFFFF"
    }
}
