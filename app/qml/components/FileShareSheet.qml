import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The desktop's sheet for a finished file (a full bill, a shared save): save a copy where the user picks, or
// attach it to a new mail where the desktop has a program for that. Saving never replaces a
// file without asking, and a folder typed into the chooser that does not exist is made.
Dialog {
    id: fileShareSheet
    objectName: "fileShareSheet"

    // The platform whose file shares this sheet shows.
    property var platform: null
    property string shareTitle
    property string sharePath
    // What the last action did, or why it could not.
    property string outcome
    // The chooser and the question before a file is replaced, for tests to answer.
    readonly property alias saveDialog: saveDialog
    readonly property alias replaceDialog: replaceDialog

    function present(title: string, path: string): void {
        shareTitle = title
        sharePath = path
        outcome = ""
        open()
    }
    function fileName(path: string): string { return path.substring(path.lastIndexOf("/") + 1) }
    function saveTo(target) {
        const error = fileShareSheet.platform.saveFileAs(fileShareSheet.sharePath, target)
        fileShareSheet.outcome = error.length > 0 ? error : saveDialog.savedText(target)
    }

    title: qsTr("Export")
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - Theme.dp(24) : Theme.dp(400), Theme.dp(460))
    modal: false
    dim: true
    Overlay.modeless: Rectangle { color: Theme.scrim }
    font.pixelSize: Theme.dp(19)

    footer: Item {
        implicitHeight: fileClose.implicitHeight + fileShareSheet.bottomPadding
        GreyFlatButtonSkin {
            id: fileClose
            objectName: "fileClose"
            anchors.right: parent.right
            anchors.rightMargin: fileShareSheet.rightPadding
            width: Math.max(implicitWidth, Theme.dp(140))
            text: qsTr("Close")
            Accessible.name: text
            onClicked: fileShareSheet.close()
        }
    }

    Connections {
        target: fileShareSheet.platform
        ignoreUnknownSignals: true
        function onFileShareRequested(title: string, path: string, mimeType: string) { fileShareSheet.present(title, path) }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.dp(8)

        Label {
            objectName: "fileName"
            Layout.fillWidth: true
            text: fileShareSheet.fileName(fileShareSheet.sharePath)
            wrapMode: Text.WrapAnywhere
            font.bold: true
        }
        GreyFlatButtonSkin {
            objectName: "fileSave"
            Layout.fillWidth: true
            text: qsTr("Save as file…")
            Accessible.name: qsTr("Save as file")
            onClicked: {
                saveDialog.currentFolder = fileShareSheet.platform.saveFolder()
                saveDialog.selectedFile = saveDialog.currentFolder + "/" + fileShareSheet.fileName(fileShareSheet.sharePath)
                saveDialog.open()
            }
        }
        GreyFlatButtonSkin {
            objectName: "fileMail"
            Layout.fillWidth: true
            // Only a platform that can hand a file to a mail program offers it.
            visible: fileShareSheet.platform !== null && typeof fileShareSheet.platform.canMailFiles === "function"
                     && fileShareSheet.platform.canMailFiles()
            text: qsTr("Attach to an e-mail")
            Accessible.name: text
            onClicked: {
                const error = fileShareSheet.platform.mailFile(fileShareSheet.shareTitle, fileShareSheet.sharePath)
                fileShareSheet.outcome = error
                if (error.length === 0)
                    fileShareSheet.close()
            }
        }
        Label {
            objectName: "fileOutcome"
            Layout.fillWidth: true
            visible: text.length > 0
            text: fileShareSheet.outcome
            wrapMode: Text.WordWrap
        }
    }

    SaveFileDialog {
        id: saveDialog
        objectName: "fileSaveDialog"
        overlay: fileShareSheet.parent
        // A dialog inside a popup finds no window of its own; without one it never shows.
        parentWindow: fileShareSheet.parent ? fileShareSheet.parent.Window.window : null
        // Qt Quick's own chooser does not ask before it names an existing file, so the sheet does.
        onAccepted: {
            if (fileShareSheet.platform.fileExists(selectedFile))
                replaceDialog.open()
            else
                fileShareSheet.saveTo(selectedFile)
        }
    }

    Dialog {
        id: replaceDialog
        objectName: "replaceDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: fileShareSheet.width
        title: qsTr("Replace the file?")
        // The flags added, as they are separate bits: the QML compiler of Qt 6.4 has no "|".
        standardButtons: Dialog.Yes + Dialog.No
        Label {
            width: replaceDialog.availableWidth
            text: qsTr("%1 exists already. Replace it?").arg(fileShareSheet.fileName(String(saveDialog.selectedFile)))
            wrapMode: Text.WordWrap
        }
        onAccepted: fileShareSheet.saveTo(saveDialog.selectedFile)
        onRejected: fileShareSheet.outcome = qsTr("Not saved: the file is as it was.")
    }
}
