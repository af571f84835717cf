pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// One group of the stage costs: a stage's subtotal, labour and total, or the whole house's.
// Each value label is named after the cell it shows ("E213"), so it can be found by it.
Pane {
    id: stageGroup
    // One entry of Main.stageFigures().
    property var figure
    property bool wholeHouse: false

    readonly property var captions: wholeHouse
        ? [qsTr("Stage TOTAL:"), qsTr("Labour Total:"), qsTr("GRAND TOTAL:")]
        : [qsTr("Stage Subtotal:"), qsTr("Stage Labour:"), qsTr("Stage TOTAL:")]
    readonly property var amounts: [figure.subtotal, figure.labour, figure.total]

    padding: Main.dp(10)
    Accessible.name: figure.heading
    background: Rectangle {
        color: stageGroup.wholeHouse ? "#E4ECF2" : "#FFFFFF"
        radius: Main.dp(4)
        border.color: "#D0D0D0"
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: Main.dp(4)

        Label {
            text: stageGroup.figure.heading
            font.bold: true
            font.pixelSize: Main.dp(22)
        }
        Repeater {
            model: 3
            delegate: RowLayout {
                id: line
                required property int index
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: stageGroup.captions[line.index]
                    font.bold: stageGroup.wholeHouse && line.index === 2
                }
                Label {
                    objectName: stageGroup.figure.cells[line.index]
                    text: Main.moneyText(stageGroup.amounts[line.index])
                    font.bold: line.index === 2
                    horizontalAlignment: Text.AlignRight
                    Accessible.name: stageGroup.captions[line.index] + " " + text
                }
            }
        }
    }
}
