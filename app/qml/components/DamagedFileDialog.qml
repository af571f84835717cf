import QtQuick
import QtQuick.Controls
import Korvane.App

// The question before a damaged save is opened. The home screen makes it when a load first
// asks it, as wide as that screen allows.
Dialog {
    id: damagedDialog
    objectName: "damagedDialog"

    // The load step that asks.
    required property LoadStep loading

    // Over the window, wherever the screen is scrolled.
    anchors.centerIn: Overlay.overlay
    modal: true
    title: qsTr("Damaged file")
    width: parent ? parent.width * 0.9 : Theme.dp(400)
    // As the content item, the label is as wide as the dialog and wraps in it.
    contentItem: Label {
        objectName: "damagedQuestion"
        text: damagedDialog.loading.damageQuestion
        wrapMode: Text.Wrap
        Accessible.name: damagedDialog.title + " " + text
    }
    standardButtons: Dialog.Open + Dialog.Cancel  // added, as in ReplaceSaveDialog
    Component.onCompleted: {
        const open = standardButton(Dialog.Open), no = standardButton(Dialog.Cancel)
        open.text = qsTr("Open")
        open.objectName = "damagedOpen"
        no.objectName = "damagedCancel"
    }
    onAccepted: loading.openWhatCanBeRead()
}
