import QtQuick
import QtQuick.Templates as T
import Korvane.App

// The tab bar: a chrome gradient that steps at its middle, with a dark line and a light line
// along its top edge. The tabs (TabStripTabSkin) sit side by side in the middle of the bar.
T.TabBar {
    id: control
    objectName: "tabStrip"
    Accessible.name: qsTr("Screens")

    property int dpi: Theme.dpi
    property color chrome: Theme.chrome
    property real backgroundAlpha: Theme.backgroundAlpha
    readonly property real borderWeight: Theme.dp(dpi === 320 ? 2 : 1)

    implicitWidth: Math.max(implicitBackgroundWidth, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, contentHeight + topPadding + bottomPadding)
    spacing: 0
    padding: 0

    // A plain row instead of a list view: every tab is laid out and drawn at once.
    contentItem: Item {
        Row {
            objectName: "tabRow"
            anchors.horizontalCenter: parent.horizontalCenter
            height: parent.height
            spacing: control.spacing
            Repeater { model: control.contentModel }
        }
    }

    background: Item {
        Rectangle {
            objectName: "tabStripGradient"
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.withAlpha(Theme.lighten(control.chrome, 15), control.backgroundAlpha) }
                GradientStop { position: 125 / 255; color: Theme.withAlpha(Theme.lighten(control.chrome, 10), control.backgroundAlpha) }
                GradientStop { position: 125 / 255; color: Theme.withAlpha(control.chrome, control.backgroundAlpha) }
                GradientStop { position: 1; color: Theme.withAlpha(control.chrome, control.backgroundAlpha) }
            }
        }
        // Each line is centred on its position: the dark one at half a border weight, the light
        // one at one and a half.
        Rectangle {
            objectName: "tabStripDarkLine"
            width: parent.width
            height: control.borderWeight
            y: control.borderWeight / 2 - height / 2
            color: "black"
            opacity: 0.6
        }
        Rectangle {
            objectName: "tabStripLightLine"
            width: parent.width
            height: control.borderWeight
            y: control.borderWeight * 1.5 - height / 2
            color: "white"
            opacity: 0.2
        }
    }
}
