import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Korvane.App

// What the header's back and action buttons share: a square button with an up and a down
// picture over a fill that lies beneath everything, stretched to the button.
T.Button {
    id: control

    property int dpi: Theme.dpi
    // Colour of the fill beneath the pictures; transparent draws nothing.
    property color fillColor: "transparent"
    // The pictures draw a groove along the button's right edge, which parts a back button from
    // the title; a button at the right end of the bar wants it on its left edge instead.
    property bool groovesLeft: false
    readonly property real side: Theme.dp(({ 320: 72, 240: 64 })[dpi] ?? 38)

    implicitWidth: Math.max(side, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: side
    Layout.minimumHeight: side
    leftPadding: Theme.dp(5)
    rightPadding: Theme.dp(5)
    topPadding: 0
    bottomPadding: 0
    hoverEnabled: true
    // A button with nothing to do stays in its place, faded.
    opacity: enabled ? 1 : 0.4

    icon.width: Theme.dp(32)
    icon.height: Theme.dp(32)
    icon.color: "white"
    display: String(icon.source).length > 0 ? AbstractButton.IconOnly : AbstractButton.TextOnly
    font.family: "swissNormal"
    font.bold: true
    font.pixelSize: Theme.dp(18)
    Accessible.name: text
    // Enter presses the focused button, as Space does.
    Keys.onReturnPressed: control.clicked()
    // A screen reader's press is a tap too; the template alone leaves it unheard.
    Accessible.onPressAction: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: IconLabel {
        spacing: 0
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: "white"
    }

    background: Item {
        implicitWidth: control.side
        implicitHeight: control.side
        Rectangle {
            objectName: "buttonFill"
            anchors.fill: parent
            color: control.fillColor
        }
        SkinPicture {
            objectName: "upPicture"
            anchors.fill: parent
            visible: !control.down
            mirror: control.groovesLeft
            picture: "qrc:/Korvane/App/assets/skins/headerButtonUp.svg"
        }
        Image {
            objectName: "downPicture"
            // Read when the button is first pressed rather than with every button at start;
            // kept from then on. (Not by its visible, which is true until its binding runs.)
            property bool shown: false
            readonly property bool wanted: control.down
            onWantedChanged: if (wanted) shown = true
            anchors.fill: parent
            visible: control.down
            mirror: control.groovesLeft
            source: wanted || shown ? "qrc:/Korvane/App/assets/skins/headerButtonDown.svg" : ""
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
        }
        // Keyboard focus shows as a white ring inside the edge, which reads on the chrome bar.
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            anchors.margins: Theme.dp(3)
            color: "transparent"
            border.color: "white"
            border.width: Theme.dp(2)
            visible: control.visualFocus
        }
    }
}
