import QtQuick
import QtQuick.Layouts
import Korvane.App

// The two answers to the question whether to reopen the work of a run that ended without
// warning. The home screen makes them when it first asks.
RowLayout {
    id: choice

    // The keeper whose work is offered back.
    required property WorkKeeper keeper

    function reopen(): void {
        const next = afterChoice()
        keeper.reopen()
        next.forceActiveFocus()
    }
    function discard(): void {
        const next = afterChoice()
        keeper.discard()
        next.forceActiveFocus()
    }
    // The buttons go with the question; the keyboard goes on to what follows them, the first
    // room. Found while they are still on screen, since the focus chain skips hidden items.
    function afterChoice(): Item { return discardBtn.nextItemInFocusChain(true) }

    spacing: Theme.dp(8)
    GreenFlatButtonSkin {
        id: reopenBtn
        objectName: "reopenBtn"
        Layout.fillWidth: true
        text: qsTr("Reopen")
        Accessible.name: qsTr("Reopen the estimate you were working on")
        onClicked: choice.reopen()
    }
    GreyFlatButtonSkin {
        id: discardBtn
        objectName: "discardBtn"
        Layout.fillWidth: true
        text: qsTr("Discard")
        Accessible.name: qsTr("Discard the estimate you were working on")
        onClicked: choice.discard()
    }
}
