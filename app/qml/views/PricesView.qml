import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Korvane.App

// The price book the estimate is priced with: its name, date, symbol and labour rate, then every
// priced item with its unit price. Every field hands its text to Main.prices when it is
// finished with, and shows the reason under it when the text was refused.
Page {
    id: pricesView
    objectName: "PricesView"
    title: qsTr("Prices")
    Accessible.name: title
    font.pixelSize: Theme.dp(18)

    // The last refusal of a book-wide action (import, a header field), shown under the header.
    property string message: ""

    function back() { pricesView.StackView.view.pop() }
    // A chosen file replaces the book at once while the prices are the built-in ones; prices the
    // person typed are replaced only once they say so, as a reset asks.
    function importChosen(file: url): void {
        if (Main.prices.builtIn) {
            importFrom(file)
            return
        }
        importConfirm.file = file
        importConfirm.open()
    }
    function importFrom(file: url): void { message = Main.prices.importFile(file) }
    // Runs one edit of Main.prices and shows what it said; true when the edit was taken.
    function edit(result: string): bool {
        message = result
        return result === ""
    }

    background: TitlesSkin {}

    header: ScreenHeader {
        title: pricesView.title
        navigation: HeaderBackButtonSkin {
            id: backBtn
            objectName: "backBtn"
            onClicked: pricesView.back()
        }
    }

    // The book's own fields, the actions on the whole book and the search stay in place above
    // the list, which rebuilds its rows as the search changes.
    ColumnLayout {
        id: bookPanel
        objectName: "bookPanel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.dp(12)
        spacing: Theme.dp(6)

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.dp(8)
            Label { text: qsTr("Name") }
            BookField {
                id: bookName
                objectName: "bookName"
                text: Main.prices.name
                Accessible.name: qsTr("Name of the price book")
                onEditingFinished: if (text !== Main.prices.name && !pricesView.edit(Main.prices.setName(text))) text = Main.prices.name
            }
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 4
            rowSpacing: 0
            columnSpacing: Theme.dp(8)
            SmallLabel { text: qsTr("Date") }
            SmallLabel { text: qsTr("Symbol") }
            SmallLabel { text: qsTr("Currency") }
            SmallLabel { text: qsTr("Labour") }
            BookField {
                id: bookDate
                objectName: "bookDate"
                // Wide enough for the whole date; the other three share what is left.
                Layout.fillWidth: false
                Layout.preferredWidth: Theme.dp(140)
                text: Main.prices.date
                placeholderText: qsTr("YYYY-MM-DD")
                Accessible.name: qsTr("Date of the prices")
                onEditingFinished: if (text !== Main.prices.date && !pricesView.edit(Main.prices.setDate(text))) text = Main.prices.date
            }
            BookField {
                id: bookSymbol
                objectName: "bookSymbol"
                Layout.preferredWidth: Theme.dp(60)
                text: Main.prices.symbol
                Accessible.name: qsTr("Currency symbol")
                onEditingFinished: if (text !== Main.prices.symbol && !pricesView.edit(Main.prices.setSymbol(text))) text = Main.prices.symbol
            }
            BookField {
                id: bookCurrency
                objectName: "bookCurrency"
                Layout.preferredWidth: Theme.dp(60)
                text: Main.prices.currency
                placeholderText: qsTr("e.g. USD")
                Accessible.name: qsTr("Currency code")
                onEditingFinished: if (text !== Main.prices.currency && !pricesView.edit(Main.prices.setCurrency(text))) text = Main.prices.currency
            }
            BookField {
                id: bookLabour
                objectName: "bookLabour"
                Layout.preferredWidth: Theme.dp(60)
                text: Main.prices.labourText
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                Accessible.name: qsTr("Labour rate, as a fraction of the materials")
                onEditingFinished: if (text !== Main.prices.labourText && !pricesView.edit(Main.prices.setLabour(text))) text = Main.prices.labourText
            }
        }

        Label {
            id: pricesMessage
            objectName: "pricesMessage"
            Layout.fillWidth: true
            text: pricesView.message
            visible: text !== ""
            wrapMode: Text.Wrap
            color: Theme.errorText
        }

        // What the import brought, and the way back to the prices it replaced, until the book
        // changes again.
        RowLayout {
            objectName: "importNotice"
            Layout.fillWidth: true
            visible: Main.prices.importSummary !== ""
            spacing: Theme.dp(8)
            Label {
                objectName: "importSummary"
                Layout.fillWidth: true
                text: Main.prices.importSummary
                wrapMode: Text.Wrap
                color: Theme.noticeText
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            GreyFlatButtonSkin {
                id: undoImportBtn
                objectName: "undoImportBtn"
                text: qsTr("Undo")
                Accessible.name: qsTr("Undo the import, back to the prices before it")
                onClicked: {
                    Main.prices.undoImport()
                    importBtn.forceActiveFocus()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.dp(8)
            GreyFlatButtonSkin {
                id: importBtn
                objectName: "importBtn"
                Layout.fillWidth: true
                text: qsTr("Import")
                Accessible.name: qsTr("Import a price book from a JSON or CSV file")
                onClicked: importDialog.open()
            }
            GreyFlatButtonSkin {
                id: exportJsonBtn
                objectName: "exportJsonBtn"
                Layout.fillWidth: true
                text: qsTr("Share JSON")
                Accessible.name: qsTr("Share the price book as JSON")
                onClicked: Main.prices.share("json")
            }
            GreyFlatButtonSkin {
                id: exportCsvBtn
                objectName: "exportCsvBtn"
                Layout.fillWidth: true
                text: qsTr("Share CSV")
                Accessible.name: qsTr("Share the price book as CSV")
                onClicked: Main.prices.share("csv")
            }
        }
        RedFlatButtonSkin {
            id: resetBtn
            objectName: "resetBtn"
            Layout.fillWidth: true
            enabled: !Main.prices.builtIn
            text: qsTr("Reset to built-in prices")
            Accessible.name: text
            onClicked: resetDialog.open()
        }
        TextField {
            id: searchField
            objectName: "searchField"
            Layout.fillWidth: true
            placeholderText: qsTr("Search items by name")
            text: Main.prices.search
            Accessible.name: qsTr("Search the items by name")
            onTextEdited: Main.prices.search = text
        }
    }

    ListView {
        id: priceList
        objectName: "priceList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bookPanel.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: Theme.dp(8)
        clip: true
        model: Main.prices
        spacing: Theme.dp(4)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Accessible.name: qsTr("Unit prices")

        delegate: Rectangle {
            id: priceRow
            required property int row
            required property string item
            required property string unit
            required property string priceText
            required property string builtInText
            required property bool edited
            // Why the text typed last was refused; the field then shows the book's price again.
            property string error: ""

            objectName: "price" + row
            width: ListView.view.width
            height: rowLayout.implicitHeight + Theme.dp(12)
            color: edited ? Theme.noticeBackground : Theme.rowBackground
            Accessible.name: qsTr("%1, %2 per %3").arg(item).arg(priceText).arg(unit === "" ? qsTr("item") : unit)

            ColumnLayout {
                id: rowLayout
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: Theme.dp(12)
                anchors.rightMargin: Theme.dp(12)
                spacing: Theme.dp(2)
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.dp(8)
                    Label {
                        Layout.fillWidth: true
                        text: priceRow.item
                        elide: Text.ElideRight
                    }
                    Label {
                        text: priceRow.unit
                        color: Theme.hintText
                    }
                    TextField {
                        id: priceField
                        objectName: "priceField" + priceRow.row
                        Layout.preferredWidth: Theme.dp(120)
                        text: priceRow.priceText
                        horizontalAlignment: TextInput.AlignRight
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        Accessible.name: qsTr("Unit price of %1").arg(priceRow.item)
                        onEditingFinished: {
                            if (text === priceRow.priceText)
                                return
                            priceRow.error = Main.prices.setPrice(priceRow.row, text)
                            if (priceRow.error !== "")
                                text = priceRow.priceText
                        }
                    }
                }
                Label {
                    objectName: "builtIn" + priceRow.row
                    Layout.alignment: Qt.AlignRight
                    visible: priceRow.edited
                    text: qsTr("built-in %1").arg(priceRow.builtInText)
                    color: Theme.hintText
                    font.pixelSize: Theme.dp(15)
                }
                Label {
                    objectName: "priceError" + priceRow.row
                    Layout.fillWidth: true
                    visible: priceRow.error !== ""
                    text: priceRow.error
                    wrapMode: Text.Wrap
                    color: Theme.errorText
                    font.pixelSize: Theme.dp(15)
                }
            }
        }
    }

    Dialog {
        id: resetDialog
        objectName: "resetDialog"
        anchors.centerIn: parent
        modal: true
        title: qsTr("Reset to built-in prices?")
        // The flags added, as they are separate bits: the QML compiler of Qt 6.4 has no "|".
        standardButtons: Dialog.Yes + Dialog.No
        Label {
            objectName: "resetQuestion"
            width: resetDialog.availableWidth
            Accessible.name: resetDialog.title
            wrapMode: Text.Wrap
            text: qsTr("Every price you typed, the book's name, date, symbol and labour rate are replaced by the built-in ones.")
        }
        onAccepted: {
            Main.prices.resetToBuiltIn()
            pricesView.message = ""
        }
    }

    FileDialog {
        id: importDialog
        objectName: "importDialog"
        title: qsTr("Import a price book")
        nameFilters: [qsTr("Price books (*.json *.csv)"), qsTr("All files (*)")]
        onAccepted: pricesView.importChosen(selectedFile)
    }

    Dialog {
        id: importConfirm
        objectName: "importConfirm"
        property url file
        anchors.centerIn: parent
        width: pricesView.width * 0.9
        modal: true
        title: qsTr("Replace your prices?")
        footer: RowLayout {
            spacing: Theme.dp(8)
            Item { Layout.fillWidth: true }
            GreyFlatButtonSkin {
                objectName: "importCancel"
                Layout.bottomMargin: importConfirm.bottomPadding
                text: qsTr("Cancel")
                Accessible.name: qsTr("Keep your prices")
                onClicked: importConfirm.reject()
            }
            GreenFlatButtonSkin {
                objectName: "importYes"
                Layout.rightMargin: importConfirm.rightPadding
                Layout.bottomMargin: importConfirm.bottomPadding
                text: qsTr("Import")
                Accessible.name: qsTr("Import, replacing your prices")
                onClicked: importConfirm.accept()
            }
        }
        Label {
            objectName: "importQuestion"
            width: importConfirm.availableWidth
            Accessible.name: importConfirm.title + " " + text
            wrapMode: Text.Wrap
            text: qsTr("The prices you typed are replaced by the ones in the file. The import can be undone.")
        }
        onAccepted: pricesView.importFrom(file)
    }

    component BookField: TextField {
        Layout.fillWidth: true
    }
    component SmallLabel: Label {
        font.pixelSize: Theme.dp(14)
        color: Theme.hintText
    }
}
