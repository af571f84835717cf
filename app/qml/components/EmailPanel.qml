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
    padding: Main.dp(12)

    // Asks before an enquiry with a size that is no number is sent.
    required property SizeCheck sizeCheck

    function send() {
        const email = fnamex.text
        sizeCheck.confirm("send", () => Main.emailData(email))
    }
    function toggle() { visible = !visible }
    function hide() { visible = false }
    // A tap on the result takes it away and folds the panel; a send still waiting goes on.
    function dismissResult() {
        hide()
        Main.sentxmsg = ""
        Main.sentx = false
        Main.sentxviz = false
    }
    // The screen stops being the active one. The status fields are Main's and outlive the
    // screen; clearing them here lets the next report screen start without a stale result.
    function leave() {
        hide()
        Main.sentxstatus = ""
        Main.sentxmsg = ""
        Main.sentx = false
        Main.sentxviz = false
    }

    background: Rectangle { color: "#FFFFFF"; radius: Main.dp(4); border.color: "#D0D0D0" }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: Main.dp(8)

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
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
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
            text: Main.sentxstatus
            visible: text.length > 0
            Accessible.name: text
        }
        Label {
            id: shareTxt2
            objectName: "shareTxt2"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: Main.sentxmsg
            visible: Main.sentxviz
            color: Main.sentx ? "#1B6E2E" : "#A32222"
            font.bold: true
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.description: qsTr("Tap to dismiss")
            Accessible.onPressAction: emlholder.dismissResult()
            TapHandler { onTapped: emlholder.dismissResult() }
        }
    }
}
