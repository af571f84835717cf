import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Layouts
import Korvane.App

// One room of the house: whether it is built, and its length and width in metres.
//
// The row's state lives in its HomeForm; the row lays it out and forwards the user's own edits:
// a click on the box and every change of either text, each keystroke included. Giving plength,
// pwidth or ticked from code (a clear, a load) changes what the row holds and shows and writes
// nothing.
Item {
    id: room

    // The form that holds this row (its role "form"), and the row's place in it.
    required property HomeForm form
    required property int index
    // The row's identity, "DE18T" to "DE35T"; its digits are the worksheet row it writes. QML
    // keeps the word id for itself, so the identity goes by rowId, and objectName carries it
    // too so that tests and tools find the row by it.
    required property string rowId
    objectName: rowId
    required property string label
    // The caption: the room's name as the worksheet holds it.
    property string lbl: label
    required property string lengthText
    required property string widthText
    required property string lengthError
    required property string widthError
    required property string lengthNote
    required property string widthNote
    required property string roomNote
    property alias plength: stored.length
    property alias pwidth: stored.width
    property alias ticked: stored.ticked

    function changeValues() { form.edit(index, enbl.checked, len.text, wid.text) }

    HomeFormRow {
        id: stored
        form: room.form
        index: room.index
        // Each change of either text is an edit, and undo in either takes back the form's last
        // step (a typed word, a tick) with the cells.
        lengthField: len
        widthField: wid
    }

    Accessible.role: Accessible.Grouping
    Accessible.name: lbl
    implicitWidth: wrapper.implicitWidth + 2 * Theme.dp(16)
    implicitHeight: wrapper.implicitHeight + 2 * Theme.dp(10)

    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: enbl.checked ? Theme.card : Theme.cardOff
        border.color: Theme.roomBorder
        radius: Theme.dp(6)
    }

    ColumnLayout {
        id: wrapper
        objectName: "wrapper"
        anchors.fill: parent
        anchors.margins: Theme.dp(10)
        anchors.leftMargin: Theme.dp(16)
        anchors.rightMargin: Theme.dp(16)
        spacing: Theme.dp(4)

        CheckBox {
            id: enbl
            objectName: "enbl"
            Layout.fillWidth: true
            text: room.lbl
            font.bold: true
            font.pixelSize: Theme.dp(22)
            Accessible.name: qsTr("Include %1").arg(room.lbl)
            Accessible.description: room.roomNote
            checked: room.ticked
            onClicked: room.changeValues()
            // The style's label, but a long name goes on to a second line on a narrow screen
            // rather than losing its end.
            contentItem: CheckLabel {
                objectName: "roomName"
                leftPadding: enbl.indicator && !enbl.mirrored ? enbl.indicator.width + enbl.spacing : 0
                rightPadding: enbl.indicator && enbl.mirrored ? enbl.indicator.width + enbl.spacing : 0
                text: enbl.text
                font: enbl.font
                color: enbl.palette.windowText
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Theme.dp(12)
            rowSpacing: Theme.dp(2)

            SizeCaption { text: qsTr("Length (m)") }
            SizeCaption { text: qsTr("Width (m)") }
            SizeField {
                id: len
                objectName: "len"
                Accessible.name: qsTr("%1 length in metres").arg(room.lbl)
                text: room.lengthText
                error: room.lengthError
                note: room.lengthNote
                Accessible.description: message
            }
            SizeField {
                id: wid
                objectName: "wid"
                Accessible.name: qsTr("%1 width in metres").arg(room.lbl)
                text: room.widthText
                error: room.widthError
                note: room.widthNote
                Accessible.description: message
            }
            // Both or neither: a grid skips a hidden item, which would move a lone width message
            // under the length. Within its cell a field has an error or a note, never both.
            ColumnLayout {
                visible: len.message !== "" || wid.message !== ""
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 0
                SizeError { objectName: "lenError"; text: len.error; visible: text !== "" }
                SizeNote { objectName: "lenNote"; text: len.note; visible: text !== "" }
            }
            ColumnLayout {
                visible: len.message !== "" || wid.message !== ""
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 0
                SizeError { objectName: "widError"; text: wid.error; visible: text !== "" }
                SizeNote { objectName: "widNote"; text: wid.note; visible: text !== "" }
            }
        }

        // Once for the row, under both fields: what is typed here counts only when ticked.
        SizeNote {
            objectName: "roomNote"
            text: room.roomNote
            visible: text !== ""
        }
    }

    // The captions and messages are plain texts, not Labels: eighteen rows hold 126 of them,
    // most of them empty, and a Label costs a control's font and palette on top of its text.
    // They take the app's font, the family every control takes from the window.
    // The fields' own names say what the captions say; a screen reader skips them.
    component SizeCaption: Text {
        Accessible.ignored: true
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        font.pixelSize: Theme.dp(18)
        color: Theme.hintText
    }
    // The phone offers its number pad, yet the field takes whatever is typed or pasted, as it
    // is: a character dropped or a paste refused would change the size behind the user's back,
    // where the form can instead say what is wrong with the text.
    component SizeField: TextField {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        font.pixelSize: Theme.dp(24)
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        // Why the text is no size, from the form, for both the colour and the message.
        property string error
        // A question about a size that may be a slip; it blocks nothing, so it colours nothing.
        property string note
        // What is said of the field, and read with it.
        readonly property string message: error !== "" ? error : note
        // A screen reader hears the field as invalid while this is not empty.
        readonly property string accessibleError: error
        color: error === "" ? Theme.fieldText : Theme.errorText
    }
    // Read with its field, as the field's description.
    component SizeError: Text {
        Accessible.ignored: true
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.dp(16)
        color: Theme.errorText
    }
    // Quiet: a note asks, it does not stop anything.
    component SizeNote: SizeError {
        color: Theme.captionText
    }
}
