import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// Asks before figures worked out from a size that is no number leave the app (a share, an
// export or an enquiry), naming the rooms. With every ticked room sized it asks nothing and the
// action goes on at once.
Dialog {
    id: sizeCheck
    objectName: "sizeCheck"

    // "share", "send" or "export": which question is asked and what the button that goes on says.
    property string verb: "share"
    // What runs once the user says to go on; null while nothing waits.
    property var pending: null
    readonly property var texts: ({
        share: { question: qsTr("The size of %1 cannot be used; share anyway?"), goOn: qsTr("Share anyway") },
        send: { question: qsTr("The size of %1 cannot be used; send anyway?"), goOn: qsTr("Send anyway") },
        export: { question: qsTr("The size of %1 cannot be used; export anyway?"), goOn: qsTr("Export anyway") }
    })

    // The screen that asks; "Go back and fix" takes its stack back to the estimator below it,
    // where the sizes are typed.
    required property Item screen

    // Runs the action now when every ticked room's size is a number; otherwise asks first.
    function confirm(kind: string, action: var): void {
        if (Main.badSizeRooms === "") {
            action()
            return
        }
        verb = kind
        pending = action
        open()
    }
    function goOn() {
        const action = pending
        pending = null
        close()
        action()
    }
    function goBack() {
        pending = null
        close()
        const view = screen.StackView.view
        const home = view ? view.find(item => item.objectName === "HomeView") : null
        if (home)
            view.pop(home)
    }

    title: qsTr("Check the room sizes")
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - Theme.dp(24) : Theme.dp(400), Theme.dp(460))
    modal: true
    // Escape or a tap outside (the popup's own close policy) goes on with nothing: the figures
    // stay on screen, unsent.
    onClosed: pending = null
    focus: true
    font.pixelSize: Theme.dp(19)
    // The safe answer takes the keyboard first.
    onOpened: sizeGoBack.forceActiveFocus()
    onAboutToShow: {
        // The linter of Qt 6.4 cannot type an attached object reached through an expression.
        // qmllint disable
        contentItem.parent.Accessible.name = title
        // qmllint enable
    }

    ColumnLayout {
        anchors.fill: parent
        Label {
            objectName: "sizeQuestion"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: sizeCheck.texts[sizeCheck.verb].question.arg(Main.badSizeRooms)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }

    footer: Item {
        implicitHeight: answers.implicitHeight + sizeCheck.bottomPadding
        RowLayout {
            id: answers
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: sizeCheck.leftPadding
            anchors.rightMargin: sizeCheck.rightPadding
            spacing: Theme.dp(8)
            GreyFlatButtonSkin {
                id: sizeGoBack
                objectName: "sizeGoBack"
                Layout.fillWidth: true
                text: qsTr("Go back and fix")
                Accessible.name: text
                onClicked: sizeCheck.goBack()
            }
            RedFlatButtonSkin {
                id: sizeGoOn
                objectName: "sizeGoOn"
                Layout.fillWidth: true
                text: sizeCheck.texts[sizeCheck.verb].goOn
                Accessible.name: text
                onClicked: sizeCheck.goOn()
            }
        }
    }
}
