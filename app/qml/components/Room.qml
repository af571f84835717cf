import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Korvane.App

// One room of the house: whether it is built, and its length and width in metres.
//
// The row's state lives in its HomeForm; the row lays it out and forwards the user's own edits:
// a click on the box and every change of either text, each keystroke included. Giving plength,
// pwidth or ticked from code (a clear, a load) changes what the row holds and shows and writes
// nothing.
//
// Eighteen rows are made at every start, so a row is built to cost little: its box and fields
// are the bare controls with delegates of their own (the look of the app's style, without the
// style's unused parts: a field's placeholder, a box's third state), it is laid out by fixed
// positions rather than layouts.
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
    implicitWidth: enbl.implicitWidth + 2 * Theme.dp(16)
    implicitHeight: wrapper.height + 2 * Theme.dp(10)

    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: enbl.checked ? Theme.card : Theme.cardOff
        border.color: Theme.roomBorder
        radius: Theme.dp(6)
    }

    // The box over the sizes: captions, fields, their messages, and the row's note. A column
    // skips what is hidden, so an empty message takes no room.
    Column {
        id: wrapper
        objectName: "wrapper"
        x: Theme.dp(16)
        y: Theme.dp(10)
        width: room.width - 2 * Theme.dp(16)
        spacing: Theme.dp(4)

        // The two columns of sizes share the width equally, whatever the captions say.
        readonly property real columnWidth: Math.round((width - Theme.dp(12)) / 2)
        readonly property real secondColumn: width - columnWidth

        T.CheckBox {
            id: enbl
            objectName: "enbl"
            width: wrapper.width
            implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                    implicitContentWidth + leftPadding + rightPadding)
            implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                     implicitContentHeight + topPadding + bottomPadding,
                                     implicitIndicatorHeight + topPadding + bottomPadding)
            padding: 6
            spacing: 6
            text: room.lbl
            font.bold: true
            font.pixelSize: Theme.dp(22)
            Accessible.name: qsTr("Include %1").arg(room.lbl)
            Accessible.description: room.roomNote
            checked: room.ticked
            onClicked: room.changeValues()

            indicator: Rectangle {
                implicitWidth: 28
                implicitHeight: 28
                x: enbl.mirrored ? enbl.width - width - enbl.rightPadding : enbl.leftPadding
                y: enbl.topPadding + (enbl.availableHeight - height) / 2
                color: enbl.down ? enbl.palette.light : enbl.palette.base
                border.width: enbl.visualFocus ? 2 : 1
                border.color: enbl.visualFocus ? enbl.palette.highlight : enbl.palette.mid

                ColorImage {
                    x: (parent.width - width) / 2
                    y: (parent.height - height) / 2
                    defaultColor: "#353637"
                    color: enbl.palette.text
                    source: "qrc:/qt-project.org/imports/QtQuick/Controls/Basic/images/check.png"
                    visible: enbl.checked
                }
            }
            // A long name goes on to a second line on a narrow screen rather than losing its end.
            contentItem: CheckLabel {
                objectName: "roomName"
                leftPadding: !enbl.mirrored ? enbl.indicator.width + enbl.spacing : 0
                rightPadding: enbl.mirrored ? enbl.indicator.width + enbl.spacing : 0
                text: enbl.text
                font: enbl.font
                color: enbl.palette.windowText
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
            }
        }

        Column {
            width: wrapper.width
            spacing: Theme.dp(2)

            Item {
                width: wrapper.width
                height: lengthCaption.height
                SizeCaption { id: lengthCaption; width: wrapper.columnWidth; text: qsTr("Length (m)") }
                SizeCaption { x: wrapper.secondColumn; width: wrapper.columnWidth; text: qsTr("Width (m)") }
            }
            Item {
                width: wrapper.width
                height: len.height
                SizeField {
                    id: len
                    objectName: "len"
                    width: wrapper.columnWidth
                    Accessible.name: qsTr("%1 length in metres").arg(room.lbl)
                    text: room.lengthText
                    error: room.lengthError
                    note: room.lengthNote
                    Accessible.description: message
                }
                SizeField {
                    id: wid
                    objectName: "wid"
                    x: wrapper.secondColumn
                    width: wrapper.columnWidth
                    Accessible.name: qsTr("%1 width in metres").arg(room.lbl)
                    text: room.widthText
                    error: room.widthError
                    note: room.widthNote
                    Accessible.description: message
                }
            }
            // Each field's message stands under it, both centred on the line they share. Within
            // its column a field has an error or a note, never both.
            Item {
                visible: len.message !== "" || wid.message !== ""
                width: wrapper.width
                height: Math.max(lengthMessages.height, widthMessages.height)
                Column {
                    id: lengthMessages
                    y: Math.round((parent.height - height) / 2)
                    SizeError { objectName: "lenError"; width: wrapper.columnWidth; text: len.error }
                    SizeNote { objectName: "lenNote"; width: wrapper.columnWidth; text: len.note }
                }
                Column {
                    id: widthMessages
                    x: wrapper.secondColumn
                    y: Math.round((parent.height - height) / 2)
                    SizeError { objectName: "widError"; width: wrapper.columnWidth; text: wid.error }
                    SizeNote { objectName: "widNote"; width: wrapper.columnWidth; text: wid.note }
                }
            }
        }

        // Once for the row, under both fields: what is typed here counts only when ticked.
        SizeNote {
            objectName: "roomNote"
            width: wrapper.width
            text: room.roomNote
        }
    }

    // The captions and messages are plain texts, not Labels: a Label costs a control's font and
    // palette on top of its text. They take the app's font, the family every control takes from
    // the window. The fields' own names say what the captions say; a screen reader skips them.
    component SizeCaption: Text {
        Accessible.ignored: true
        font.pixelSize: Theme.dp(18)
        color: Theme.hintText
    }
    // The phone offers its number pad, yet the field takes whatever is typed or pasted, as it
    // is: a character dropped or a paste refused would change the size behind the user's back,
    // where the form can instead say what is wrong with the text.
    component SizeField: T.TextField {
        id: field
        implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                       || contentWidth + leftPadding + rightPadding
        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                 contentHeight + topPadding + bottomPadding)
        padding: 6
        leftPadding: padding + 4
        font.pixelSize: Theme.dp(24)
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        verticalAlignment: TextInput.AlignVCenter
        selectionColor: field.palette.highlight
        selectedTextColor: field.palette.highlightedText
        // Why the text is no size, from the form, for both the colour and the message.
        property string error
        // A question about a size that may be a slip; it blocks nothing, so it colours nothing.
        property string note
        // What is said of the field, and read with it.
        readonly property string message: error !== "" ? error : note
        // A screen reader hears the field as invalid while this is not empty.
        readonly property string accessibleError: error
        color: error === "" ? Theme.fieldText : Theme.errorText

        background: Rectangle {
            implicitWidth: 200
            implicitHeight: 40
            border.width: field.activeFocus ? 2 : 1
            color: field.palette.base
            border.color: field.activeFocus ? field.palette.highlight : field.palette.mid
        }
    }
    // Read with its field, as the field's description; shown only while it has something to say.
    // Its size only then, too: five empty messages a row would otherwise load a face of their own
    // at every start.
    component SizeError: Text {
        Accessible.ignored: true
        visible: text !== ""
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.dp(text !== "" ? 16 : Theme.textSize)
        color: Theme.errorText
    }
    // Quiet: a note asks, it does not stop anything.
    component SizeNote: SizeError {
        color: Theme.captionText
    }
}
