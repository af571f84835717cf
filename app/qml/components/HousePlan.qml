pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Korvane.App

// The picture of the house: each ticked room a rectangle to scale with its name and area, as
// the plan lays them out. It follows every keystroke; without a drawable room it says how to
// start one.
// A plain item that places its three parts itself: its width comes from its place and never
// back from what it draws (its implicit width is 0), so the drawing cannot feed the layout that
// sizes it.
Item {
    id: housePlan
    objectName: "housePlan"
    readonly property real spacing: Theme.dp(4)
    implicitWidth: 0
    implicitHeight: unsizedLabel.visible ? unsizedLabel.y + unsizedLabel.height : drawing.y + drawing.height

    readonly property HousePlanModel plan: HousePlanModel { main: Main }
    // How tall the drawing may grow, so that a long, narrow house does not push the rooms away.
    property real maximumHeight: Theme.dp(480)
    // Metres to pixels: the whole plan fits the width, and the height when that is what bounds it.
    readonly property real across: housePlan.plan.aspect > 0 ? Math.min(width, maximumHeight / housePlan.plan.aspect) : 0

    Accessible.role: Accessible.Graphic
    Accessible.name: housePlan.plan.summary === "" ? qsTr("Plan of the house, no room drawn yet")
                                                   : qsTr("Plan of the house, %1").arg(housePlan.plan.summary)

    Label {
        id: heading
        objectName: "planHeading"
        width: housePlan.width
        text: housePlan.plan.summary === "" ? qsTr("Plan: tick a room and type its sizes to draw it")
                                            : qsTr("Plan: %1").arg(housePlan.plan.summary)
        wrapMode: Text.Wrap
        font.pixelSize: Theme.dp(16)
        color: Theme.planHeadingText
        Accessible.ignored: true
    }
    Item {
        id: drawing
        objectName: "planDrawing"
        x: (housePlan.width - width) / 2
        y: heading.height + housePlan.spacing
        width: housePlan.across
        height: housePlan.across * housePlan.plan.aspect
        visible: housePlan.plan.aspect > 0
        Repeater {
            model: housePlan.plan.rooms
            delegate: Rectangle {
                id: roomRect
                required property string name
                required property string areaText
                required property real planX
                required property real planY
                required property real planWidth
                required property real planHeight
                objectName: "planRoom"
                x: planX * housePlan.across
                y: planY * housePlan.across
                width: planWidth * housePlan.across
                height: planHeight * housePlan.across
                color: Theme.planRoomFill
                border.color: Theme.planRoomBorder
                border.width: Math.max(1, Theme.dp(1.5))
                clip: true
                Column {
                    anchors.centerIn: parent
                    width: parent.width - Theme.dp(4)
                    Text {
                        width: parent.width
                        text: roomRect.name
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.family: "swissNormal"
                        font.pixelSize: Theme.dp(12)
                        color: Theme.planRoomText
                    }
                    Text {
                        objectName: "planArea"
                        width: parent.width
                        text: roomRect.areaText
                        horizontalAlignment: Text.AlignHCenter
                        font.family: "swissNormal"
                        font.bold: true
                        font.pixelSize: Theme.dp(12)
                        color: Theme.planRoomText
                    }
                }
            }
        }
    }
    Label {
        id: unsizedLabel
        objectName: "planUnsized"
        y: drawing.y + drawing.height + housePlan.spacing
        width: housePlan.width
        visible: text !== ""
        text: housePlan.plan.unsizedRooms === "" ? "" : qsTr("Not drawn, no size yet: %1").arg(housePlan.plan.unsizedRooms)
        wrapMode: Text.Wrap
        font.pixelSize: Theme.dp(text !== "" ? 15 : Theme.textSize)
        color: Theme.noticeText
    }
}
