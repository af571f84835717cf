import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The saved-estimates tab: the saves newest first (or as sorted), the folder's other files apart,
// brought up to date each time the screen comes into view. A save opens a new home screen filled from
// it; its menu renames, copies, deletes, compares or shares it as a file, and a file someone
// shared opens into the list.
Page {
    id: historyView
    objectName: "HistoryView"
    title: qsTr("History")
    Accessible.name: title

    // The folder as listed; FileArr of old. Listed when first shown, never at start-up.
    readonly property HistoryModel fileArr: HistoryModel {}
    // The save a comparison starts from while the user picks the second; "" otherwise.
    property string compareFirst: ""
    // The last action that failed, and why.
    property string actionError: ""
    // The row to bring whole into view once the frame with its reason is laid out; -1 for none.
    property int pendingReveal: -1

    // The banner keeps its drawing's proportions across the window's width, up to a share of
    // its height.
    function getH(): real { return Theme.bannerHeight(Main.width, Window.height) }

    function init() { fileArr.bringUpToDate() }

    function openEntry(fname: string) {
        if (compareFirst !== "") {
            compareWith(fname)
            return
        }
        fileArr.setOpenProblem(fname, "")
        // The screen loads the save as it is made, before it is shown: one that cannot be
        // loaded (gone, unreadable, not a save) leaves the user here with the reason beside
        // its row, rather than on an empty form.
        const screen = homeScreen.createObject(null, { openedFile: fname }) as HomeView
        if (screen.form.loading.error !== "") {
            fileArr.setOpenProblem(fname, screen.form.loading.error)
            screen.destroy()
            pendingReveal = fileArr.rowOf(fname)
            return
        }
        // A screen pushed as an object stays the pusher's to delete.
        // qmllint disable
        screen.StackView.removed.connect(screen.destroy)
        // qmllint enable
        StackView.view.push(screen)
    }
    Connections {
        target: historyView.pendingReveal >= 0 ? historyView.Window.window : null
        function onFrameSwapped() {
            historyList.positionViewAtIndex(historyView.pendingReveal, ListView.Contain)
            historyView.pendingReveal = -1
        }
    }

    function compareWith(fname: string) {
        const first = compareFirst
        compareFirst = ""
        StackView.view.push(compareScreen, { fileA: first, fileB: fname })
    }

    function nameOf(fname: string): string { return History.savedName(fname) }

    // Runs a rename or a copy; a name in use is asked about first, then replaced.
    function act(kind: string, fname: string, newName: string, replace: bool) {
        const oldName = nameOf(fname)
        const done = kind === "rename" ? fileArr.rename(fname, newName, replace) : fileArr.duplicate(fname, newName, replace)
        if (done.kind === HistoryModel.NameInUse) {
            replaceDialog.kind = kind
            replaceDialog.fname = fname
            replaceDialog.targetName = newName
            replaceDialog.open()
            return
        }
        actionError = done.error
        // An estimate open under the old name now goes by the new one, so its next save
        // replaces the renamed file rather than writing a second one.
        if (done.kind === HistoryModel.NoError && kind === "rename")
            Main.noteSaveRenamed(oldName, newName)
    }

    Component { id: homeScreen; HomeView {} }
    Component { id: compareScreen; CompareView {} }

    Component.onCompleted: if (visible) init()
    // The screen is not kept as it was: shown again after being covered, or when its tab is
    // chosen again, it lists the folder anew, so saves made meanwhile appear. Both ways make
    // it visible again, so this one handler lists the folder once per showing.
    onVisibleChanged: if (visible) init()

    background: Rectangle { color: Theme.screenBackground }
    header: ScreenHeader {
        title: historyView.title
        actions: [HeaderButton {
            objectName: "openSharedButton"
            text: qsTr("Open…")
            Accessible.name: qsTr("Open a shared estimate")
            onClicked: fileSharing.chooseFile()
        }, HeaderButton {
            id: sortButton
            objectName: "sortButton"
            text: qsTr("Sort")
            Accessible.name: qsTr("Sort the saved estimates")
            onClicked: sortMenu.popup(sortButton, 0, sortButton.height)
        }]
    }
    SaveFileSharing { id: fileSharing; list: historyView.fileArr }

    Menu {
        id: sortMenu
        objectName: "sortMenu"
        MenuItem {
            objectName: "sortNewest"; text: qsTr("Newest first"); checkable: true
            checked: historyView.fileArr.sortOrder === HistoryModel.NewestFirst
            Accessible.name: text
            onTriggered: historyView.fileArr.sortOrder = HistoryModel.NewestFirst
        }
        MenuItem {
            objectName: "sortOldest"; text: qsTr("Oldest first"); checkable: true
            checked: historyView.fileArr.sortOrder === HistoryModel.OldestFirst
            Accessible.name: text
            onTriggered: historyView.fileArr.sortOrder = HistoryModel.OldestFirst
        }
        MenuItem {
            objectName: "sortName"; text: qsTr("By name"); checkable: true
            checked: historyView.fileArr.sortOrder === HistoryModel.ByName
            Accessible.name: text
            onTriggered: historyView.fileArr.sortOrder = HistoryModel.ByName
        }
    }

    Menu {
        id: rowMenu
        objectName: "rowMenu"
        property string fname: ""
        MenuItem {
            objectName: "actionOpen"; text: qsTr("Open"); Accessible.name: text
            onTriggered: historyView.openEntry(rowMenu.fname)
        }
        MenuItem {
            objectName: "actionRename"; text: qsTr("Rename…"); Accessible.name: qsTr("Rename")
            onTriggered: nameDialog.ask("rename", rowMenu.fname)
        }
        MenuItem {
            objectName: "actionDuplicate"; text: qsTr("Save as…"); Accessible.name: qsTr("Save as a copy")
            onTriggered: nameDialog.ask("duplicate", rowMenu.fname)
        }
        MenuItem {
            objectName: "actionCompare"; text: qsTr("Compare with…"); Accessible.name: qsTr("Compare with another")
            onTriggered: historyView.compareFirst = rowMenu.fname
        }
        MenuItem {
            objectName: "actionShare"; text: qsTr("Share as a file…"); Accessible.name: qsTr("Share as a file")
            onTriggered: fileSharing.share(rowMenu.fname)
        }
        MenuItem {
            objectName: "actionDelete"; text: qsTr("Delete…"); Accessible.name: qsTr("Delete")
            onTriggered: { deleteDialog.fname = rowMenu.fname; deleteDialog.open() }
        }
    }

    Dialog {
        id: nameDialog
        objectName: "nameDialog"
        property string kind: "rename"
        property string fname: ""
        function ask(k: string, f: string) {
            kind = k
            fname = f
            newName.text = historyView.nameOf(f) + (k === "duplicate" ? qsTr(" copy") : "")
            open()
            newName.forceActiveFocus()
        }
        anchors.centerIn: parent
        width: parent.width * 0.9
        modal: true
        title: kind === "rename" ? qsTr("Rename \u2018%1\u2019").arg(historyView.nameOf(fname))
                                 : qsTr("Save \u2018%1\u2019 as").arg(historyView.nameOf(fname))
        standardButtons: Dialog.Ok | Dialog.Cancel
        ColumnLayout {
            anchors.fill: parent
            TextField {
                id: newName
                objectName: "newName"
                Layout.fillWidth: true
                Accessible.name: nameDialog.title
                // Enter does what OK does; a name that cannot be used stays for correcting.
                onAccepted: if (History.nameError(text) === "") nameDialog.accept()
            }
            Label {
                objectName: "newNameError"
                Layout.fillWidth: true
                text: History.nameError(newName.text)
                visible: text !== ""
                wrapMode: Text.Wrap
                color: Theme.errorText
            }
        }
        onAccepted: historyView.act(kind, fname, newName.text, false)
    }

    Dialog {
        id: replaceDialog
        objectName: "replaceDialog"
        property string kind: "rename"
        property string fname: ""
        property string targetName: ""
        anchors.centerIn: parent
        modal: true
        title: qsTr("Replace \u2018%1\u2019?").arg(targetName)
        standardButtons: Dialog.Yes | Dialog.Cancel
        width: historyView.width * 0.9
        Label {
            objectName: "replaceQuestion"
            text: qsTr("A saved estimate already has that name.")
            Accessible.name: replaceDialog.title + " " + text
        }
        onAccepted: historyView.act(kind, fname, targetName, true)
    }

    Dialog {
        id: deleteDialog
        objectName: "deleteDialog"
        property string fname: ""
        anchors.centerIn: parent
        modal: true
        title: qsTr("Delete \u2018%1\u2019?").arg(historyView.nameOf(fname))
        standardButtons: Dialog.Yes | Dialog.Cancel
        width: historyView.width * 0.9
        Label {
            objectName: "deleteQuestion"
            text: qsTr("The saved estimate is removed from this device.")
            Accessible.name: deleteDialog.title + " " + text
        }
        onAccepted: historyView.actionError = historyView.fileArr.remove(fname).error
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Pane {
            objectName: "comparePicker"
            visible: historyView.compareFirst !== ""
            Layout.fillWidth: true
            background: Rectangle { color: Theme.noticeBackground }
            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: qsTr("Choose the estimate to compare \u2018%1\u2019 with.").arg(historyView.nameOf(historyView.compareFirst))
                }
                RowLayout {
                    Button {
                        objectName: "compareCurrent"
                        text: qsTr("The current estimate")
                        Accessible.name: qsTr("Compare with the current estimate")
                        onClicked: historyView.compareWith("")
                    }
                    Button {
                        objectName: "compareCancel"
                        text: qsTr("Cancel")
                        Accessible.name: qsTr("Cancel comparing")
                        onClicked: historyView.compareFirst = ""
                    }
                }
            }
        }
        Label {
            objectName: "actionMessage"
            Layout.fillWidth: true
            visible: historyView.actionError !== ""
            text: historyView.actionError
            padding: Theme.dp(8)
            wrapMode: Text.Wrap
            color: Theme.errorText
        }

        Label {
            objectName: "shareMessage"
            Layout.fillWidth: true
            visible: text !== "" && fileSharing.sharing.pendingName === ""
            text: fileSharing.sharing.message
            padding: Theme.dp(8)
            wrapMode: Text.Wrap
            color: fileSharing.sharing.failed ? Theme.errorText : Theme.mutedText
        }

        ListView {
            id: historyList
            objectName: "historyList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { Accessible.name: qsTr("Scroll the saved estimates") }
            model: historyView.fileArr
            // Rows are made as they scroll into view; no more than a screenful at once.
            reuseItems: true
            // The header is a component of its own; it reaches the list through ListView.view,
            // which qmllint can type, rather than through the screen's ids.
            // Where a wide window bounds the banner's height, the drawing stands in the middle
            // and its sky (the drawing's own two colours) goes on to the window's edges.
            header: Rectangle {
                objectName: "bannerBackdrop"
                width: ListView.view ? ListView.view.width : 0
                height: Theme.bannerHeight(Main.width, Window.height)
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.historyBannerTop }
                    GradientStop { position: 1; color: Theme.headingText }
                }
                Image {
                    objectName: "banner"
                    anchors.fill: parent
                    source: "../../assets/icons/history-banner.svg"
                    sourceSize.width: width
                    fillMode: Image.PreserveAspectFit
                    Accessible.ignored: true
                }
            }
            section.property: "section"
            section.delegate: Item {
                id: sectionRow
                required property string section
                width: ListView.view ? ListView.view.width : 0
                height: section !== "" ? heading.implicitHeight : 0
                Label {
                    id: heading
                    objectName: "otherFilesHeading"
                    visible: sectionRow.section !== ""
                    text: sectionRow.section
                    padding: Theme.dp(12)
                    font.pixelSize: Theme.dp(20)
                    font.bold: true
                    color: Theme.mutedText
                    Accessible.name: text
                }
            }
            delegate: EstimateListRenderer {
                showActions: true
                onChosen: (fname) => historyView.openEntry(fname)
                onActionsRequested: (fname, anchor) => {
                    rowMenu.fname = fname
                    rowMenu.popup(anchor, anchor.width - rowMenu.width, anchor.height * 0.6)
                }
            }
        }
    }
    // Over the list's empty space, under the banner: other files alone are no saves.
    Label {
        objectName: "emptyNote"
        visible: historyView.fileArr.listed && historyView.fileArr.saveCount === 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: parent.height * 0.25
        padding: Theme.dp(24)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.dp(20)
        color: Theme.mutedText
        text: qsTr("No saved estimates yet. Save one from the Estimator tab.")
    }
}
