import QtQuick
import QtQuick.Controls
import Korvane.App

// The question before a save replaces another save of the same name. The home screen makes it
// when a save first asks it, over the screen it is made in.
Dialog {
    id: replaceDialog
    objectName: "replaceDialog"

    // The save step that asks.
    required property SaveStep saving

    anchors.centerIn: parent
    modal: true
    title: qsTr("Replace \u2018%1\u2019?").arg(saving.pendingReplace)
    width: parent ? parent.width * 0.9 : Theme.dp(400)
    Label {
        objectName: "replaceQuestion"
        text: qsTr("A saved estimate already has that name.")
        Accessible.name: replaceDialog.title + " " + text
    }
    // The flags added, as they are separate bits: the QML compiler of Qt 6.4 has no "|".
    standardButtons: Dialog.Yes + Dialog.Cancel
    Component.onCompleted: {
        const yes = standardButton(Dialog.Yes), no = standardButton(Dialog.Cancel)
        yes.text = qsTr("Replace")
        yes.objectName = "replaceConfirm"
        no.objectName = "replaceCancel"
    }
    onAccepted: saving.replace()
    onRejected: saving.keepOther()
}
