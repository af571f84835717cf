import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The offer after a clear, until the next change of the rows: the clear can be taken back. The
// home screen makes it at its first clear. Either press puts the offer away; the keyboard goes on
// to the clear button rather than staying on a control no longer on screen.
RowLayout {
    id: offer

    // The form that was cleared.
    required property HomeForm form
    // Where the keyboard goes once the offer is put away.
    required property Item after

    function undo(): void {
        form.undo()
        after.forceActiveFocus()
    }
    function dismiss(): void {
        form.dismissClearUndo()
        after.forceActiveFocus()
    }

    spacing: Theme.dp(8)
    Label {
        objectName: "clearedText"
        Layout.fillWidth: true
        text: qsTr("All rooms cleared.")
        wrapMode: Text.Wrap
        font.pixelSize: Theme.dp(18)
        color: Theme.titleText
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    GreyFlatButtonSkin {
        objectName: "undoClearBtn"
        text: qsTr("Undo")
        Accessible.name: qsTr("Undo clearing all rooms")
        onClicked: offer.undo()
    }
    GreyFlatButtonSkin {
        objectName: "dismissClearBtn"
        text: qsTr("Dismiss")
        Accessible.name: qsTr("Dismiss the offer to undo the clear")
        onClicked: offer.dismiss()
    }
}
