pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The full bill of quantities: every item of every stage with its quantity, rate and amount,
// the stage totals and the grand total, as the estimate stands when the screen is created.
// Export hands the bill as PDF, CSV or XLSX to the platform's file sheet.
Page {
    id: fullBillView
    objectName: "FullBillView"
    title: qsTr("Full Bill of Quantities")
    Accessible.name: title
    font.pixelSize: Theme.dp(18)

    // What the last export said went wrong; empty when it went to the sheet.
    property string exportError

    function exportAs(format: string): void {
        exportMenu.close()
        sizeCheck.confirm("export", () => { fullBillView.exportError = bill.exportAs(format) })
    }

    // The home screen's rows, which the bill's room schedule lists; null lists none.
    property HomeForm form

    FullBill {
        id: bill
        main: Main
        form: fullBillView.form
    }
    SizeCheck {
        id: sizeCheck
        screen: fullBillView
    }

    background: TitlesSkin {}

    header: ScreenHeader {
        title: fullBillView.title
        navigation: HeaderBackButtonSkin {
            id: backBtn
            objectName: "backBtn"
            onClicked: fullBillView.StackView.view.pop()
        }
        actions: HeaderButton {
            id: exportBtn
            objectName: "exportBtn"
            text: qsTr("Export")
            Accessible.name: qsTr("Export the bill as PDF, CSV or XLSX")
            onClicked: exportMenu.open()
        }
    }

    Menu {
        id: exportMenu
        objectName: "exportMenu"
        font.pixelSize: Theme.dp(19)
        width: Theme.dp(260)
        x: fullBillView.width - width - Theme.dp(8)
        y: Theme.dp(4)
        MenuItem { objectName: "exportPdf"; text: qsTr("PDF document"); onTriggered: fullBillView.exportAs("pdf") }
        MenuItem { objectName: "exportCsv"; text: qsTr("CSV records"); onTriggered: fullBillView.exportAs("csv") }
        MenuItem { objectName: "exportXlsx"; text: qsTr("XLSX spreadsheet"); onTriggered: fullBillView.exportAs("xlsx") }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            id: heading
            objectName: "heading"
            Layout.fillWidth: true
            Layout.margins: Theme.dp(12)
            spacing: Theme.dp(2)
            Label {
                objectName: "estimateName"
                Layout.fillWidth: true
                text: bill.estimateName
                font.bold: true
                font.pixelSize: Theme.dp(22)
                elide: Text.ElideRight
            }
            Repeater {
                model: [bill.madeAt, bill.priceBook, bill.maker]
                Label {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    color: Theme.hintText
                    font.pixelSize: Theme.dp(15)
                    wrapMode: Text.WordWrap
                }
            }
            Label {
                objectName: "exportError"
                Layout.fillWidth: true
                visible: text.length > 0
                text: fullBillView.exportError
                color: Theme.exportErrorText
                wrapMode: Text.WordWrap
            }
            Label {
                objectName: "note"
                Layout.fillWidth: true
                visible: text.length > 0
                text: bill.note
                color: Theme.exportErrorText
                font.bold: true
                wrapMode: Text.WordWrap
            }
        }
        ListView {
            id: lines
            objectName: "lines"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            bottomMargin: Theme.dp(24)
            model: bill
            ScrollBar.vertical: ScrollBar {}

            delegate: Rectangle {
                id: line
                required property int index
                required property string kind
                required property string row
                required property string item
                required property string unit
                required property string quantity
                required property string unitPrice
                required property string amount
                required property string detail
                required property string cell
                readonly property bool heading: kind === "stage"
                readonly property bool strong: kind === "total" || kind === "grand" || heading

                objectName: "line" + index
                width: ListView.view.width
                Accessible.role: line.cell.length > 0 ? Accessible.Button : Accessible.StaticText
                Accessible.name: line.item + " " + line.amount
                Accessible.description: line.cell.length > 0 ? qsTr("Opens how it was worked out") : ""
                Accessible.onPressAction: line.explain()
                // An item's quantity or a stage's amount opens its explanation; headings and the
                // whole house's sums have none.
                function explain() {
                    if (line.cell.length > 0)
                        fullBillView.StackView.view.push(Qt.resolvedUrl("ExplainView.qml"), { cell: line.cell })
                }
                TapHandler {
                    enabled: line.cell.length > 0
                    onTapped: line.explain()
                }
                implicitHeight: content.implicitHeight + Theme.dp(heading ? 20 : 10)
                color: heading ? Theme.headingRowBackground : kind === "grand" ? Theme.grandTotalRowBackground : index % 2 ? Theme.rowBackground : Theme.card

                ColumnLayout {
                    id: content
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Theme.dp(12)
                    anchors.rightMargin: Theme.dp(12)
                    spacing: Theme.dp(2)

                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            Layout.fillWidth: true
                            text: line.row.length > 0 ? line.row + "  " + line.item : line.item
                            font.bold: line.strong
                            font.pixelSize: Theme.dp(line.heading ? 20 : 18)
                            wrapMode: Text.WordWrap
                        }
                        Label {
                            objectName: "amount"
                            text: line.amount
                            font.bold: line.strong
                            horizontalAlignment: Text.AlignRight
                        }
                    }
                    Label {
                        visible: line.kind === "item"
                        Layout.fillWidth: true
                        text: line.detail
                        color: Theme.captionText
                        font.pixelSize: Theme.dp(15)
                    }
                }
            }
        }
    }
}
