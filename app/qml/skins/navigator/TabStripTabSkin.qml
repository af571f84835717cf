import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Korvane.App

// One tab of the tab bar: a white icon over its label. While selected the tab lies in a sunk
// well with a white disc behind the icon, and the icon takes the chrome colour.
T.TabButton {
    id: control

    property int dpi: Theme.dpi
    readonly property tabMetrics metrics: Theme.tabMetrics(dpi)
    // The selected picture's disc is centred at this fraction of the tab's height.
    readonly property real discCentre: 0.36
    readonly property real maxWidth: Theme.dp(metrics.maxWidth)

    implicitHeight: Theme.dp(metrics.height)
    implicitWidth: maxWidth
    width: Math.min(maxWidth, T.TabBar.tabBar ? T.TabBar.tabBar.width / Math.max(1, T.TabBar.tabBar.count) : maxWidth)
    topPadding: Theme.dp(metrics.top)
    bottomPadding: Theme.dp(metrics.bottom)
    leftPadding: 0
    rightPadding: 0
    spacing: 0
    hoverEnabled: true

    icon.width: Math.round(implicitHeight * 0.4)
    icon.height: Math.round(implicitHeight * 0.4)
    icon.color: checked ? Theme.chrome : "white"
    font.family: "swissNormalCFF"
    font.pixelSize: Math.round(implicitHeight * 0.19)
    Accessible.name: text
    // A page tab is selected, not checked, to a screen reader.
    Accessible.checkable: false
    Accessible.selectable: true
    Accessible.selected: checked
    onCheckedChanged: Accessible.checked = false

    contentItem: Item {
        IconImage {
            objectName: "tabIcon"
            x: (control.width - width) / 2 - control.leftPadding
            y: Math.round(control.height * control.discCentre - height / 2) - control.topPadding
            source: control.icon.source
            sourceSize.width: control.icon.width
            sourceSize.height: control.icon.height
            color: control.icon.color
        }
        // The label's shadow, one unit below it: the label's own placement and text. (An id
        // inside the deferred contentItem would make Controls build it at once.)
        Text {
            objectName: "tabLabelShadow"
            width: control.availableWidth
            y: control.height - control.bottomPadding - height - control.topPadding + 1
            text: control.text
            font: control.font
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: "black"
            opacity: 0.5
        }
        Text {
            objectName: "tabLabel"
            width: control.availableWidth
            // Its bottom stands at the tab's height less the bottom padding.
            y: control.height - control.bottomPadding - height - control.topPadding
            text: control.text
            font: control.font
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: "white"
        }
    }

    background: Item {
        // Fully transparent, yet it covers the whole tab so every part of it takes touches.
        Rectangle {
            objectName: "tabHitArea"
            anchors.fill: parent
            color: "transparent"
        }
        SkinPicture {
            objectName: "tabSelectedPicture"
            anchors.fill: parent
            visible: control.checked
            picture: "qrc:/Korvane/App/assets/skins/" + control.metrics.selected
        }
        // Up and down draw the empty picture.
        Item { objectName: "Blank"; anchors.fill: parent; visible: !control.checked }
        // Keyboard focus shows as a white ring inside the tab, which reads on the chrome bar.
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            anchors.margins: Theme.dp(3)
            color: "transparent"
            border.color: "white"
            border.width: Theme.dp(2)
            radius: Theme.dp(4)
            visible: control.visualFocus
        }
    }
}
