import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Korvane.App

// A flat button: an edge rectangle, a face rectangle inside it and a row with the icon and the
// label. The coloured skins fill the face with four gradient stops, which the states recolour;
// the olive and icon skins give the face a gradient or a colour of their own. Disabled shows the
// whole button faded.
T.Button {
    id: control

    // Authored for 240 dpi, like every size here; getMinH gives it in the screen's sizes.
    property int minimumWidth: 36
    property int minimumHeight: 56
    function getMinH(): real { return Theme.dp(minimumHeight) }
    readonly property real minW: Theme.dp(minimumWidth)

    // Face gradient colours, stops 1 to 4, for the up, over and down states.
    property var upStops: ["#F4F4F4", "#E8E8E8", "#D9D9D9", "#CFCFCF"]
    property var overStops: upStops
    property var downStops: upStops
    readonly property var stopPositions: [0, 0.5, 0.5, 1]
    // What fills the face: a gradient, or without one a plain colour.
    property Gradient faceGradient: Gradient {
        GradientStop { position: control.stopPositions[0]; color: control.faceStops[0] }
        GradientStop { position: control.stopPositions[1]; color: control.faceStops[1] }
        GradientStop { position: control.stopPositions[2]; color: control.faceStops[2] }
        GradientStop { position: control.stopPositions[3]; color: control.faceStops[3] }
    }
    // Not transparent even under a gradient: a Rectangle whose colour is transparent draws
    // nothing, gradient or not.
    property color faceColor: "white"
    property real faceOpacity: 1
    property color edgeColor: "#999999"
    property color labelColor: "white"
    property real radius: Theme.dp(6)
    property bool showsLabel: true

    readonly property string skinState: !enabled ? "disabled"
                                        : down ? "down"
                                        : hovered ? "over" : "up"
    readonly property var faceStops: skinState === "down" ? downStops
                                     : skinState === "over" ? overStops : upStops

    opacity: enabled ? 1 : 0.6
    implicitWidth: Math.max(minW, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(getMinH(), implicitContentHeight + topPadding + bottomPadding)
    Layout.minimumWidth: minW
    Layout.minimumHeight: getMinH()
    padding: Theme.dp(10)
    spacing: Theme.dp(8)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    icon.width: Theme.dp(28)
    icon.height: Theme.dp(28)
    icon.color: "transparent"
    font.family: "swissNormal"
    font.bold: true
    font.pixelSize: Theme.dp(18)
    Accessible.name: text
    // Enter presses the focused button, as Space does.
    Keys.onReturnPressed: control.clicked()
    // A screen reader's press is a tap too; the template alone leaves it unheard.
    Accessible.onPressAction: control.clicked()
    Keys.onEnterPressed: control.clicked()

    // A second, lighter line under the label, when set.
    property string detail
    // Where the icon and label stand: in the middle, or from the left edge for lists of actions.
    property int contentAlignment: Qt.AlignHCenter

    // The row is the item's one child, reached as such: an id inside the deferred contentItem
    // would make Controls build it at once.
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        RowLayout {
            objectName: "contentRow"
            width: Math.min(implicitWidth, parent.width)
            x: control.contentAlignment === Qt.AlignLeft ? 0 : (parent.width - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            spacing: control.spacing
            IconImage {
                objectName: "iconDisplay"
                visible: String(control.icon.source).length > 0
                source: control.icon.source
                sourceSize.width: control.icon.width
                sourceSize.height: control.icon.height
                color: control.icon.color
            }
            ColumnLayout {
                visible: control.showsLabel && control.text.length > 0
                Layout.fillWidth: true
                spacing: 0
                Text {
                    objectName: "labelDisplay"
                    Layout.fillWidth: true
                    text: control.text
                    font: control.font
                    color: control.labelColor
                    elide: Text.ElideRight
                    horizontalAlignment: control.contentAlignment === Qt.AlignLeft ? Text.AlignLeft : Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                Text {
                    objectName: "detailDisplay"
                    Layout.fillWidth: true
                    visible: control.detail.length > 0
                    text: control.detail
                    // Without a detail it is hidden, and takes the label's font rather than
                    // have a font of its own made at start-up for no text.
                    font: control.detail.length > 0 ? detailFont : control.font
                    readonly property font detailFont: Qt.font({ family: "thinNormal", pixelSize: Theme.dp(15) })
                    color: control.labelColor
                    opacity: 0.85
                    // A detail is read as the button's description, so it is shown whole: on a
                    // narrow screen it takes more lines, an address breaking where it must.
                    wrapMode: Text.Wrap
                    horizontalAlignment: control.contentAlignment === Qt.AlignLeft ? Text.AlignLeft : Text.AlignHCenter
                }
            }
        }
    }

    background: Rectangle {
        objectName: "edgeFill"
        implicitWidth: control.minW
        implicitHeight: control.getMinH()
        radius: control.radius
        color: control.edgeColor
        Rectangle {
            objectName: "faceFill"
            anchors.fill: parent
            anchors.margins: 1
            radius: control.radius - 1
            gradient: control.faceGradient
            color: control.faceColor
            opacity: control.faceOpacity
        }
        // Keyboard focus shows as a ring, so the skins stay usable without a pointer.
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            anchors.margins: -3
            radius: control.radius + 3
            color: "transparent"
            border.color: Theme.chrome
            border.width: 2
            visible: control.visualFocus
        }
    }
}
