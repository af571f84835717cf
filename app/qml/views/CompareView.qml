import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// Two houses side by side: their rooms, floor area and the other dimensions, the eight stage
// totals with the difference in money and per cent (and as paired bars), the grand totals and
// the ten items whose cost differs most. Every text comes ready from the comparison.
Page {
    id: compareView
    objectName: "CompareView"
    title: qsTr("Compare")
    Accessible.name: title
    font.pixelSize: Theme.dp(18)

    // Save file names as the History list gives them; "" is the estimate on screen.
    property alias fileA: comparison.fileA
    property alias fileB: comparison.fileB
    readonly property SaveComparison comparison: SaveComparison {
        id: comparison
        main: Main
    }
    readonly property color colourA: Theme.seriesA
    readonly property color colourB: Theme.seriesB

    Component.onCompleted: comparison.recompare()

    background: Rectangle { color: Theme.screenBackground }
    header: ScreenHeader {
        title: compareView.title
        navigation: HeaderBackButtonSkin {
            objectName: "backBtn"
            onClicked: compareView.StackView.view.pop()
        }
    }

    component Heading: Label {
        Layout.fillWidth: true
        Layout.topMargin: Theme.dp(8)
        font.bold: true
        font.pixelSize: Theme.dp(20)
        color: Theme.headingText
    }
    // One line of a table: a caption that wraps in the left two fifths, and up to three cells
    // sharing the rest, right-aligned. A cell's text wraps within its own column, a little apart
    // from the next: on a small phone "only in A" ran into the "-" beside it.
    component TableRow: Item {
        id: tableRow
        property string caption
        property list<string> cells
        property bool strong: false
        property color captionColour: Theme.bodyText
        readonly property real cellWidth: width * 0.6 / Math.max(1, cells.length)
        Layout.fillWidth: true
        implicitHeight: Math.max(captionText.implicitHeight, cell0.implicitHeight, cell1.implicitHeight, cell2.implicitHeight)
        Label {
            id: captionText
            width: tableRow.width * 0.4
            text: tableRow.caption
            wrapMode: Text.Wrap
            font.bold: tableRow.strong
            color: tableRow.captionColour
        }
        Label {
            id: cell0
            objectName: "cell0"
            x: tableRow.width * 0.4 + 0 * tableRow.cellWidth
            width: tableRow.cellWidth
            leftPadding: Theme.dp(6)
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            text: tableRow.cells.length > 0 ? tableRow.cells[0] : ""
            font.bold: tableRow.strong
        }
        Label {
            id: cell1
            objectName: "cell1"
            x: tableRow.width * 0.4 + 1 * tableRow.cellWidth
            width: tableRow.cellWidth
            leftPadding: Theme.dp(6)
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            text: tableRow.cells.length > 1 ? tableRow.cells[1] : ""
            font.bold: tableRow.strong
        }
        Label {
            id: cell2
            objectName: "cell2"
            x: tableRow.width * 0.4 + 2 * tableRow.cellWidth
            width: tableRow.cellWidth
            leftPadding: Theme.dp(6)
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            text: tableRow.cells.length > 2 ? tableRow.cells[2] : ""
            font.bold: tableRow.strong
        }
    }

    Flickable {
        objectName: "compareFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.dp(24)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Theme.dp(12)
            y: Theme.dp(12)
            width: parent.width - 2 * Theme.dp(12)
            spacing: Theme.dp(4)

            // Which house is which, in the colours of the bars.
            Repeater {
                model: [{ key: "A", name: comparison.nameA, colour: compareView.colourA },
                        { key: "B", name: comparison.nameB, colour: compareView.colourB }]
                delegate: RowLayout {
                    required property var modelData
                    objectName: "side" + modelData.key
                    Layout.fillWidth: true
                    Rectangle { width: Theme.dp(16); height: width; radius: Theme.dp(2); color: parent.modelData.colour }
                    Label {
                        Layout.fillWidth: true
                        text: parent.modelData.key + ": " + parent.modelData.name
                        font.bold: true
                        elide: Text.ElideRight
                    }
                }
            }
            Label {
                objectName: "compareError"
                Layout.fillWidth: true
                visible: comparison.error !== ""
                text: comparison.error
                wrapMode: Text.Wrap
                color: Theme.errorText
            }

            Heading { text: qsTr("Rooms"); visible: comparison.error === "" }
            TableRow { caption: ""; cells: ["A", "B", ""]; strong: true; visible: comparison.error === "" }
            Repeater {
                objectName: "roomRows"
                model: comparison.rooms
                delegate: TableRow {
                    required property var modelData
                    objectName: "room_" + modelData.name
                    caption: modelData.name
                    captionColour: modelData.note === "" ? Theme.bodyText : Theme.dearerText
                    cells: [modelData.sizeA, modelData.sizeB, modelData.note]
                    Accessible.name: caption + ": " + modelData.sizeA + " against " + modelData.sizeB
                }
            }
            Label { objectName: "roomCounts"; text: comparison.roomCounts; color: Theme.mutedText }

            Heading { text: qsTr("Dimensions"); visible: comparison.error === "" }
            TableRow { caption: ""; cells: ["A", "B", qsTr("change")]; strong: true; visible: comparison.error === "" }
            Repeater {
                model: comparison.dimensions
                delegate: TableRow {
                    required property var modelData
                    caption: modelData.label
                    cells: [modelData.a, modelData.b, modelData.difference]
                }
            }

            Heading { text: qsTr("Stage totals"); visible: comparison.error === "" }
            // Each stage's two totals as a pair of bars, A above B, on one scale.
            Pane {
                id: pairedChart
                objectName: "pairedChart"
                visible: comparison.error === ""
                Layout.fillWidth: true
                padding: Theme.dp(10)
                Accessible.role: Accessible.Chart
                Accessible.name: qsTr("Stage totals of A and B")
                background: Rectangle { color: Theme.card; radius: Theme.dp(4); border.color: Theme.cardBorder }
                ColumnLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: Theme.dp(8)
                    Repeater {
                        model: comparison.stages
                        delegate: ColumnLayout {
                            id: stageRow
                            required property var modelData
                            required property int index
                            objectName: "stagePair" + index
                            Layout.fillWidth: true
                            spacing: Theme.dp(2)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.name + ": A " + modelData.a + ", B " + modelData.b
                                             + ", " + modelData.difference + " (" + modelData.percent + ")"
                            RowLayout {
                                Layout.fillWidth: true
                                Label { text: stageRow.modelData.name; font.bold: true; Layout.fillWidth: true }
                                Label {
                                    objectName: "stageDifference"
                                    text: stageRow.modelData.difference + "  " + stageRow.modelData.percent
                                    color: stageRow.modelData.difference.startsWith("-") ? Theme.cheaperText
                                           : stageRow.modelData.difference.startsWith("+") ? Theme.dearerText : Theme.mutedText
                                }
                            }
                            Repeater {
                                model: [{ amount: stageRow.modelData.a, fraction: stageRow.modelData.fractionA, colour: compareView.colourA, key: "A" },
                                        { amount: stageRow.modelData.b, fraction: stageRow.modelData.fractionB, colour: compareView.colourB, key: "B" }]
                                delegate: Item {
                                    id: bar
                                    required property var modelData
                                    Layout.fillWidth: true
                                    implicitHeight: Theme.dp(18)
                                    Rectangle {
                                        objectName: "bar" + bar.modelData.key
                                        height: parent.height
                                        width: Math.max(1, (parent.width - amountText.implicitWidth - Theme.dp(8)) * bar.modelData.fraction)
                                        radius: Theme.dp(2)
                                        color: bar.modelData.colour
                                    }
                                    Label {
                                        id: amountText
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: bar.modelData.amount
                                        font.pixelSize: Theme.dp(15)
                                        color: Theme.labelText
                                    }
                                }
                            }
                        }
                    }
                }
            }
            TableRow {
                objectName: "grandTotalRow"
                visible: comparison.error === ""
                caption: qsTr("Grand total")
                strong: true
                cells: [comparison.grandTotal.a ?? "", comparison.grandTotal.b ?? ""]
            }
            Label {
                objectName: "grandTotalDifference"
                visible: comparison.error === ""
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                font.bold: true
                text: (comparison.grandTotal.difference ?? "") + "  " + (comparison.grandTotal.percent ?? "")
            }

            Heading { text: qsTr("Items whose cost differs most"); visible: comparison.error === "" }
            Label {
                visible: comparison.error === "" && comparison.items.length === 0
                text: qsTr("None: both houses cost the same, item by item.")
                color: Theme.mutedText
            }
            Repeater {
                objectName: "itemRows"
                model: comparison.items
                delegate: ColumnLayout {
                    id: itemRow
                    required property var modelData
                    required property int index
                    objectName: "item" + index
                    Layout.fillWidth: true
                    spacing: 0
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.name + ": " + modelData.difference
                    RowLayout {
                        Layout.fillWidth: true
                        Label { text: itemRow.modelData.name; Layout.fillWidth: true; elide: Text.ElideRight; font.bold: true }
                        Label { text: itemRow.modelData.difference }
                    }
                    Label { text: itemRow.modelData.quantities + "   " + itemRow.modelData.costs; color: Theme.mutedText; font.pixelSize: Theme.dp(15) }
                }
            }
        }
    }
}
