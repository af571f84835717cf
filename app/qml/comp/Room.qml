import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// One room of the house: whether it is built, and its length and width in metres.
//
// Only the user's own edits commit: a click on the box and every change of either text, each
// keystroke included. Giving plength, pwidth or ticked from code (a clear, a load) changes what
// the row holds and shows and writes nothing.
Item {
    id: room

    // The row's identity, "DE18T" to "DE35T"; its digits are the worksheet row it writes. QML
    // keeps the word id for itself, so the identity goes by rowId, and objectName carries it
    // too so that tests and tools find the row by it.
    property string rowId
    objectName: rowId
    // The caption: the room's name as the worksheet holds it.
    property string lbl
    property alias plength: stored.length
    property alias pwidth: stored.width
    // The box itself, so reading gives the user's last click as well.
    property alias ticked: enbl.checked

    readonly property int row: Main.roomRow(rowId)

    function changeValues() {
        const kept = Main.commitRoom(row, enbl.checked, len.text, wid.text)
        stored.store(kept.length, kept.width)
    }

    // Puts a text into an input without it counting as the user's edit.
    property bool showingStored: false
    function show(input, text) {
        showingStored = true
        input.text = text
        showingStored = false
    }

    RoomState {
        id: stored
        onLengthTextSet: (text) => room.show(len, text)
        onWidthTextSet: (text) => room.show(wid, text)
    }

    Accessible.role: Accessible.Grouping
    Accessible.name: lbl
    implicitWidth: wrapper.implicitWidth + 2 * Main.dp(16)
    implicitHeight: wrapper.implicitHeight + 2 * Main.dp(10)

    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: enbl.checked ? "#FFFFFF" : "#F7F7F7"
        border.color: "#D6D6D6"
        radius: Main.dp(6)
    }

    ColumnLayout {
        id: wrapper
        objectName: "wrapper"
        anchors.fill: parent
        anchors.margins: Main.dp(10)
        anchors.leftMargin: Main.dp(16)
        anchors.rightMargin: Main.dp(16)
        spacing: Main.dp(4)

        CheckBox {
            id: enbl
            objectName: "enbl"
            Layout.fillWidth: true
            text: room.lbl
            font.bold: true
            font.pixelSize: Main.dp(22)
            Accessible.name: qsTr("Include %1").arg(room.lbl)
            onClicked: room.changeValues()
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Main.dp(12)
            rowSpacing: Main.dp(2)

            SizeCaption { text: qsTr("Length (m)") }
            SizeCaption { text: qsTr("Width (m)") }
            SizeField {
                id: len
                objectName: "len"
                Accessible.name: qsTr("%1 length in metres").arg(room.lbl)
                onTextChanged: if (!room.showingStored) room.changeValues()
            }
            SizeField {
                id: wid
                objectName: "wid"
                Accessible.name: qsTr("%1 width in metres").arg(room.lbl)
                onTextChanged: if (!room.showingStored) room.changeValues()
            }
            SizeError { objectName: "lenError"; text: len.error }
            SizeError { objectName: "widError"; text: wid.error }
        }
    }

    component SizeCaption: Label {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        font.pixelSize: Main.dp(18)
        color: "#555555"
    }
    // Digits and one decimal point or comma: a phone's number pad offers both, and a comma
    // must reach the field so that it can say what is wrong with it.
    component SizeField: TextField {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        font.pixelSize: Main.dp(24)
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validator: RegularExpressionValidator { regularExpression: /[0-9]*[.,]?[0-9]*/ }
        // Why the text is no number, once per keystroke for both the colour and the message.
        readonly property string error: Main.inputError(text)
        color: error === "" ? "#202020" : "#A32222"
    }
    component SizeError: Label {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        visible: text !== ""
        wrapMode: Text.WordWrap
        font.pixelSize: Main.dp(16)
        color: "#A32222"
    }
}
