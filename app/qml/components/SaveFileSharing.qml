import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Korvane.App

// A saved estimate handed on as a file, and a file someone shared taken into the saves: the
// chooser, the question before a save of the same name is replaced, and what came of it.
Item {
    id: saveFileSharing
    objectName: "saveFileSharing"

    // The list to bring up to date once a file is in.
    property HistoryModel list: null
    // The chooser and the question, for tests to answer.
    readonly property alias sharing: sharing
    readonly property alias openDialog: openDialog
    readonly property alias replaceDialog: replaceDialog

    function share(fname: string) { sharing.share(fname) }
    function chooseFile() { openDialog.open() }

    SaveSharing {
        id: sharing
        platform: Main.platform
        onChanged: {
            if (pendingName !== "")
                replaceDialog.open()
            else if (!failed && message !== "" && saveFileSharing.list)
                saveFileSharing.list.refresh()
        }
    }

    FileDialog {
        id: openDialog
        objectName: "openSharedDialog"
        title: qsTr("Open a shared estimate")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Saved estimates (*.txt)"), qsTr("All files (*)")]
        onAccepted: sharing.open(selectedFile)
    }

    Dialog {
        id: replaceDialog
        objectName: "openReplaceDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: parent ? parent.width * 0.9 : Theme.dp(400)
        modal: true
        title: qsTr("Replace \u2018%1\u2019?").arg(sharing.pendingName)
        // The answers say what they do, in the question's own words.
        ColumnLayout {
            width: replaceDialog.availableWidth
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("A saved estimate already has that name. Replace it with the file\u2019s?")
                Accessible.name: replaceDialog.title + " " + text
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Button {
                    objectName: "openKeep"
                    text: qsTr("Keep mine")
                    Accessible.name: text
                    onClicked: replaceDialog.reject()
                }
                Button {
                    objectName: "openReplace"
                    text: qsTr("Replace")
                    Accessible.name: text
                    onClicked: replaceDialog.accept()
                }
            }
        }
        onAccepted: sharing.replace()
        onRejected: sharing.keep()
    }
}
