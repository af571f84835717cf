pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// One group of the stage costs: a stage's subtotal, labour and total, or the whole house's.
// Each value label is named after the cell it shows ("E213"), so it can be found by it.
Pane {
    id: stageGroup
    // A stage's figures from Main.reports.stageFigures(), or the whole house's: its heading, the
    // engine's captions of the three figures (which the shared stage totals text writes too), the
    // cells that hold them, and the amounts.
    required property string heading
    required property list<string> captions
    required property list<string> cells
    required property real subtotal
    required property real labour
    required property real total
    property bool wholeHouse: false

    // A stage's figure was tapped: its explanation is wanted. The whole house's figures add the
    // stages up and open none.
    signal explainRequested(string cell)

    readonly property list<real> amounts: [subtotal, labour, total]

    padding: Theme.dp(10)
    Accessible.name: heading
    background: Rectangle {
        color: stageGroup.wholeHouse ? Theme.wholeHouseBackground : Theme.card
        radius: Theme.dp(4)
        border.color: Theme.cardBorder
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: Theme.dp(4)

        Label {
            text: stageGroup.heading
            font.bold: true
            font.pixelSize: Theme.dp(22)
        }
        Repeater {
            model: 3
            delegate: RowLayout {
                id: line
                required property int index
                Layout.fillWidth: true
                // Read as part of its figure's name, not a second time on its own.
                Label {
                    Accessible.ignored: true
                    Layout.fillWidth: true
                    text: stageGroup.captions[line.index]
                    font.bold: stageGroup.wholeHouse && line.index === 2
                }
                Label {
                    id: amount
                    objectName: stageGroup.cells[line.index]
                    text: Main.reports.moneyText(stageGroup.amounts[line.index])
                    font.bold: line.index === 2
                    font.underline: !stageGroup.wholeHouse
                    horizontalAlignment: Text.AlignRight
                    Accessible.name: stageGroup.captions[line.index] + " " + text
                    Accessible.role: stageGroup.wholeHouse ? Accessible.StaticText : Accessible.Button
                    Accessible.description: stageGroup.wholeHouse ? "" : qsTr("Opens how it was worked out")
                    Accessible.onPressAction: amount.explain()
                    function explain() {
                        if (!stageGroup.wholeHouse)
                            stageGroup.explainRequested(amount.objectName)
                    }
                    TapHandler {
                        enabled: !stageGroup.wholeHouse
                        onTapped: amount.explain()
                    }
                }
            }
        }
    }
}
