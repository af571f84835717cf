import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The e-mail panel of the report screens. The enquiry's progress and result are Main's, not the
// panel's: they outlive the screen, and a reply that arrives after the user left still lands.
Pane {
    id: emlholder
    objectName: "emlholder"
    Accessible.name: qsTr("Send an enquiry")
    // Hidden means out of the layout too; the screen's column closes up over it.
    visible: false
    padding: Theme.dp(12)

    // Asks before an enquiry with a size that is no number is sent.
    required property SizeCheck sizeCheck

    // The address is checked before anything goes out: one the server would refuse is said
    // at once, under the field, and nothing is sent.
    property bool triedToSend: false
    readonly property string emailError: Main.enquiry.emailError(fnamex.text)
    function send(): void {
        triedToSend = true
        if (emailError !== "") {
            fnamex.forceActiveFocus()
            return
        }
        const email = fnamex.text, question = questionField.text
        sizeCheck.confirm("send", () => Main.enquiry.emailData(email, question))
    }
    function toggle() { visible = !visible }
    function hide() { visible = false }
    // A tap on the result takes it away and folds the panel; a send still waiting goes on.
    function dismissResult() {
        hide()
        Main.enquiry.dismissResult()
    }
    // The screen stops being the active one. The status is Main's and outlives the screen;
    // leaving it lets the next report screen start without a stale result.
    function leave() {
        hide()
        Main.enquiry.leave()
    }

    background: Rectangle { color: Theme.card; radius: Theme.dp(4); border.color: Theme.cardBorder }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: Theme.dp(8)

        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Send the rooms of this estimate to Korvane Architectural; we will reply to your e-mail address.")
        }
        TextField {
            id: fnamex
            objectName: "fnamex"
            Layout.fillWidth: true
            placeholderText: qsTr("Your e-mail address")
            Accessible.name: qsTr("Your e-mail address")
            // The flags added, as they are separate bits: the QML compiler of Qt 6.4 has no "|".
            inputMethodHints: Qt.ImhEmailCharactersOnly + Qt.ImhNoAutoUppercase + Qt.ImhNoPredictiveText
            onAccepted: txt1.clicked()
        }
        Label {
            id: emailErrorLabel
            objectName: "emailError"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: emlholder.triedToSend ? emlholder.emailError : ""
            visible: text !== ""
            color: Theme.errorText
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        TextField {
            id: questionField
            objectName: "questionField"
            Layout.fillWidth: true
            placeholderText: qsTr("Your question (optional)")
            Accessible.name: qsTr("Your question, sent with the rooms")
            onAccepted: txt1.clicked()
        }
        GreenFlatButtonSkin {
            id: txt1
            objectName: "txt1"
            Layout.fillWidth: true
            text: qsTr("Send Enquiry")
            Accessible.name: text
            onClicked: emlholder.send()
        }
        Label {
            id: shareTxt3
            objectName: "shareTxt3"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: Main.enquiry.sentxstatus
            visible: text.length > 0
            Accessible.name: text
        }
        Label {
            id: shareTxt2
            objectName: "shareTxt2"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: Main.enquiry.sentxmsg
            visible: Main.enquiry.sentxviz
            color: Main.enquiry.sentx ? Theme.successText : Theme.errorText
            font.bold: true
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.description: qsTr("Tap to dismiss")
            Accessible.onPressAction: emlholder.dismissResult()
            TapHandler { onTapped: emlholder.dismissResult() }
        }
    }
}
