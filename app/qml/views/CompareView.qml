pragma ComponentBehavior: Bound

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

    // Which house is which: its letter and name beside a square in the colour of its bars.
    component SideKey: RowLayout {
        id: sideKey
        property string key
        property string name
        property color colour
        objectName: "side" + key
        Layout.fillWidth: true
        Rectangle { width: Theme.dp(16); height: width; radius: Theme.dp(2); color: sideKey.colour }
        Label {
            Layout.fillWidth: true
            text: sideKey.key + ": " + sideKey.name
            font.bold: true
            elide: Text.ElideRight
        }
    }
    // One house's bar of a stage, as long as its fraction of the dearest stage, and its amount.
    component StageBar: Item {
        id: bar
        property string key
        property string amount
        property real fraction
        property color colour
        Layout.fillWidth: true
        implicitHeight: Theme.dp(18)
        Rectangle {
            objectName: "bar" + bar.key
            height: parent.height
            width: Math.max(1, (parent.width - amountText.implicitWidth - Theme.dp(8)) * bar.fraction)
            radius: Theme.dp(2)
            color: bar.colour
        }
        Label {
            id: amountText
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: bar.amount
            font.pixelSize: Theme.dp(15)
            color: Theme.labelText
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
            SideKey { key: "A"; name: comparison.nameA; colour: compareView.colourA }
            SideKey { key: "B"; name: comparison.nameB; colour: compareView.colourB }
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
                    required property string name
                    required property string sizeA
                    required property string sizeB
                    required property string note
                    objectName: "room_" + name
                    caption: name
                    captionColour: note === "" ? Theme.bodyText : Theme.dearerText
                    cells: [sizeA, sizeB, note]
                    Accessible.name: caption + ": " + sizeA + " against " + sizeB
                }
            }
            Label { objectName: "roomCounts"; text: comparison.roomCounts; color: Theme.mutedText }

            Heading { text: qsTr("Dimensions"); visible: comparison.error === "" }
            TableRow { caption: ""; cells: ["A", "B", qsTr("change")]; strong: true; visible: comparison.error === "" }
            Repeater {
                objectName: "dimensionRows"
                model: comparison.dimensions
                delegate: TableRow {
                    required property string label
                    required property string a
                    required property string b
                    required property string difference
                    caption: label
                    cells: [a, b, difference]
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
                        objectName: "stageRows"
                        model: comparison.stages
                        delegate: ColumnLayout {
                            id: stageRow
                            required property string name
                            required property string a
                            required property string b
                            required property string difference
                            required property string percent
                            required property real fractionA
                            required property real fractionB
                            required property int index
                            objectName: "stagePair" + index
                            Layout.fillWidth: true
                            spacing: Theme.dp(2)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: name + ": A " + a + ", B " + b + ", " + difference + " (" + percent + ")"
                            RowLayout {
                                Layout.fillWidth: true
                                Label { text: stageRow.name; font.bold: true; Layout.fillWidth: true }
                                Label {
                                    objectName: "stageDifference"
                                    text: stageRow.difference + "  " + stageRow.percent
                                    color: stageRow.difference.startsWith("-") ? Theme.cheaperText
                                           : stageRow.difference.startsWith("+") ? Theme.dearerText : Theme.mutedText
                                }
                            }
                            StageBar { key: "A"; amount: stageRow.a; fraction: stageRow.fractionA; colour: compareView.colourA }
                            StageBar { key: "B"; amount: stageRow.b; fraction: stageRow.fractionB; colour: compareView.colourB }
                        }
                    }
                }
            }
            TableRow {
                objectName: "grandTotalRow"
                visible: comparison.error === ""
                caption: qsTr("Grand total")
                strong: true
                cells: [comparison.grandTotal.a, comparison.grandTotal.b]
            }
            Label {
                objectName: "grandTotalDifference"
                visible: comparison.error === ""
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                font.bold: true
                text: comparison.grandTotal.difference + "  " + comparison.grandTotal.percent
            }

            Heading { text: qsTr("Items whose cost differs most"); visible: comparison.error === "" }
            Label {
                visible: comparison.error === "" && comparison.items.count === 0
                text: qsTr("None: both houses cost the same, item by item.")
                color: Theme.mutedText
            }
            Repeater {
                objectName: "itemRows"
                model: comparison.items
                delegate: ColumnLayout {
                    id: itemRow
                    required property string name
                    required property string quantities
                    required property string costs
                    required property string difference
                    required property int index
                    objectName: "item" + index
                    Layout.fillWidth: true
                    spacing: 0
                    Accessible.role: Accessible.StaticText
                    Accessible.name: name + ": " + difference
                    RowLayout {
                        Layout.fillWidth: true
                        Label { text: itemRow.name; Layout.fillWidth: true; elide: Text.ElideRight; font.bold: true }
                        Label { text: itemRow.difference }
                    }
                    Label { text: itemRow.quantities + "   " + itemRow.costs; color: Theme.mutedText; font.pixelSize: Theme.dp(15) }
                }
            }
        }
    }
}
