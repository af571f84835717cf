import QtCore
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The desktop's share sheet: the desktop platform raises it for every share. It lives once in
// the window, above every tab, so a share from any screen lands in the same place.
Dialog {
    id: shareSheet
    objectName: "shareSheet"

    // The platform whose shares this sheet shows. Platforms without a sheet of their own
    // (the phone's, a test's recorder) never raise it.
    property var platform: null
    property string shareTitle
    property string shareText
    // What the last action did, or why it could not.
    property string outcome

    function present(title: string, text: string, chooserTitle: string): void {
        shareTitle = title
        shareText = text
        shareSheet.title = chooserTitle
        outcome = ""
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - Theme.dp(24) : Theme.dp(400), Theme.dp(460))
    height: Math.min(parent ? parent.height - Theme.dp(48) : Theme.dp(560), Theme.dp(640))
    // Not modal: a tap elsewhere, on Back say, closes the sheet and still does what it says,
    // as a desktop user expects of a pop-over.
    modal: false
    dim: true
    // Dimmed clearly enough that the sheet stands apart from the screen it lies over.
    Overlay.modeless: Rectangle { color: Theme.scrim }
    // The sheet takes the keyboard while open, so Escape closes it and Tab walks its buttons.
    focus: true
    // The sheet is one dialog, named by its title, to a screen reader.
    onAboutToShow: {
        // The linter of Qt 6.4 cannot type an attached object reached through an expression.
        // qmllint disable
        contentItem.parent.Accessible.name = title
        // qmllint enable
    }
    font.pixelSize: Theme.dp(19)

    // The sheet's own buttons are the app's flat buttons, like every other button on screen.
    footer: Item {
        implicitHeight: shareClose.implicitHeight + shareSheet.bottomPadding
        GreyFlatButtonSkin {
            id: shareClose
            objectName: "shareClose"
            anchors.right: parent.right
            anchors.rightMargin: shareSheet.rightPadding
            width: Math.max(implicitWidth, Theme.dp(140))
            text: qsTr("Close")
            Accessible.name: text
            onClicked: shareSheet.close()
        }
    }

    Connections {
        target: shareSheet.platform
        ignoreUnknownSignals: true
        function onShareRequested(title: string, text: string, chooserTitle: string) { shareSheet.present(title, text, chooserTitle) }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.dp(8)

        Label {
            objectName: "shareSubject"
            Layout.fillWidth: true
            text: shareSheet.shareTitle.trim()
            wrapMode: Text.WordWrap
            font.bold: true
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // The style makes the scroll bars; they are named once they exist.
            Component.onCompleted: {
                // qmllint disable
                ScrollBar.vertical.Accessible.name = qsTr("Scroll the text to share")
                ScrollBar.horizontal.Accessible.name = qsTr("Scroll the text to share sideways")
                // qmllint enable
            }
            // Read-only text, which a screen reader reads line by line (a label only whole).
            TextEdit {
                objectName: "sharePreview"
                width: shareSheet.availableWidth
                text: shareSheet.shareText
                readOnly: true
                activeFocusOnPress: false
                wrapMode: Text.WordWrap
                textFormat: TextEdit.PlainText
                font.family: shareSheet.font.family
                font.pixelSize: Theme.dp(16)
                color: shareSheet.palette.windowText
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("Text to share")
            }
        }
        GreyFlatButtonSkin {
            objectName: "shareCopy"
            Layout.fillWidth: true
            text: qsTr("Copy to clipboard")
            Accessible.name: text
            onClicked: {
                shareSheet.platform.copyToClipboard(shareSheet.shareText)
                shareSheet.outcome = qsTr("Copied. Paste it wherever you like.")
            }
        }
        GreyFlatButtonSkin {
            objectName: "shareSave"
            Layout.fillWidth: true
            text: qsTr("Save as text file…")
            Accessible.name: qsTr("Save as text file")
            onClicked: {
                saveDialog.selectedFile = saveDialog.currentFolder + "/" + shareSheet.platform.suggestedFileName(shareSheet.shareTitle)
                saveDialog.open()
            }
        }
        GreyFlatButtonSkin {
            objectName: "shareMail"
            Layout.fillWidth: true
            text: qsTr("Send by e-mail")
            Accessible.name: text
            // Where no mail program takes it, the sheet stays open and says the text was copied.
            onClicked: {
                const why = shareSheet.platform.sendByMail(shareSheet.shareTitle, shareSheet.shareText)
                if (why === "")
                    shareSheet.close()
                else
                    shareSheet.outcome = why
            }
        }
        Label {
            objectName: "shareOutcome"
            Layout.fillWidth: true
            visible: text.length > 0
            text: shareSheet.outcome
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }

    SaveFileDialog {
        id: saveDialog
        objectName: "shareSaveDialog"
        overlay: shareSheet.parent
        // A dialog inside a popup finds no window of its own; without one it never shows.
        parentWindow: shareSheet.parent ? shareSheet.parent.Window.window : null
        defaultSuffix: "txt"
        nameFilters: [qsTr("Text files (*.txt)")]
        currentFolder: StandardPaths.writableLocation(StandardPaths.DocumentsLocation)
        onAccepted: {
            const error = shareSheet.platform.saveTextFile(selectedFile, shareSheet.shareText)
            shareSheet.outcome = error.length > 0 ? error : saveDialog.savedText(selectedFile)
        }
    }
}
