import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Korvane.App

// The house: one row per room, the clear button, and the way to the reports. It stays alive
// under the screens pushed over it and while another tab is shown, so every row keeps its text.
Page {
    id: homeView
    objectName: "HomeView"
    title: qsTr("Korvane Estimator")
    Accessible.name: title

    // The rows of this screen; other home screens have their own and write the same cells.
    readonly property HomeForm form: HomeForm { main: Main }
    // False while the app's first frame is still to come: until then only the rows that the
    // window's first screen shows are made (five rooms of the window's height at its first size,
    // in one column), and the rest follow as this turns true, so that every row is there once
    // the app has started. A screen made later makes them all at once.
    property bool allRows: true
    readonly property int firstScreenRows: 5
    onAllRowsChanged: makeRows()
    // Once every row is to be made, the repeater shows the form's rows as they are; before that
    // it shows the first screen's, the first of them.
    function makeRows(): void {
        if (allRows)
            roomRows.filterOnGroup = "items"
        else
            roomRows.items.addGroups(0, Math.min(firstScreenRows, form.rowCount()), "firstScreen")
    }

    // Work that outlives the app being killed
    // true for the estimator tab's own screen only: its rows are kept as they change and offered
    // back at the next start. Screens opened from the saved estimates leave the kept work alone.
    property bool keepsWork: false
    readonly property WorkKeeper keeper: WorkKeeper {
        form: homeView.form
        active: homeView.keepsWork
    }

    // Saved estimates: saving the rows under a name and loading them again. What each step is
    // at is the form's (form.saving, form.loading); the screen shows it and moves the keyboard.
    // The saves to choose from, brought up to date each time load mode opens. (FileArr of old.)
    readonly property HistoryModel fileArr: HistoryModel {}
    // The save this screen was opened with from the saved-estimates tab, if any.
    property string openedFile: ""

    function init() {
        if (openedFile !== "")
            form.loading.open(openedFile)
    }

    // Each step hides the button that was pressed; the keyboard goes on to what replaces it
    // rather than staying on a control no longer on screen.
    function showFname() {
        form.saving.begin()
        fnamex.forceActiveFocus()
    }

    function loadHistoryPrepare() {
        // Saves written since the screen was made, here or on another tab, are listed too.
        fileArr.bringUpToDate()
        form.loading.begin()
    }

    Connections {
        target: homeView.form.saving
        function onReplaceAsked() { homeView.askReplace() }
        function onSaved() { txt1.forceActiveFocus() }
        // The step offers the estimate's own name, or the one it goes by since a load or rename.
        function onTypedNameChanged() {
            if (fnamex.text !== homeView.form.saving.typedName)
                fnamex.text = homeView.form.saving.typedName
        }
    }
    Connections {
        target: homeView.form.loading
        function onDamageAsked() { homeView.askDamaged() }
    }

    // The questions of a save and a load, each made when it is first asked and kept for the next
    // time; most screens never ask either. Named by file, so that not even their types are read
    // before then.
    property T.Popup madeReplaceDialog: null
    property T.Popup madeDamagedDialog: null
    function question(file: string, step: var): T.Popup {
        return Qt.createComponent(Qt.resolvedUrl(file)).createObject(homeView, step) as T.Popup
    }
    function askReplace() {
        if (madeReplaceDialog === null)
            madeReplaceDialog = question("../components/ReplaceSaveDialog.qml", {saving: form.saving})
        madeReplaceDialog.open()
    }
    function askDamaged() {
        if (madeDamagedDialog === null)
            madeDamagedDialog = question("../components/DamagedFileDialog.qml", {loading: form.loading})
        madeDamagedDialog.open()
    }

    // Back to an empty form, the worksheet and the total with it.
    function clearForm() { form.clear() }

    // The undo and redo keys step through this screen's history of room changes while it is the
    // screen on show: not under another screen of its stack, nor on a tab not shown. A focused
    // size field takes the same keys before any shortcut sees them and hands them to the form
    // too (Room.qml).
    readonly property bool onShow: visible && StackView.status === StackView.Active
    Shortcut {
        objectName: "undoShortcut"
        sequences: Array.from(homeView.form.undoKeys)
        enabled: homeView.onShow
        onActivated: homeView.form.undo()
    }
    Shortcut {
        objectName: "redoShortcut"
        sequences: Array.from(homeView.form.redoKeys)
        enabled: homeView.onShow
        onActivated: homeView.form.redo()
    }
    background: Rectangle { color: Theme.screenBackground }

    header: ScreenHeader {
        id: homeHeader
        title: homeView.title
        titleGroup: ColumnLayout {
            objectName: "totalGroup"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            // Level with the edge of the room rows below, rather than with the bar's edge.
            anchors.leftMargin: Theme.dp(8)
            spacing: 0
            // Two lines share the bar's height, so both are a little smaller than a lone title.
            HeaderTitleText {
                objectName: "estimateTitle"
                Layout.fillWidth: true
                // The estimate's name once it has one; a mark while its rows differ from the save.
                text: homeView.form.estimateName === "" ? homeView.title
                                                        : homeView.form.estimateName + (homeView.form.unsaved ? " \u25CF" : "")
                // One line above the total, cut short rather than wrapped.
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                fontSizeMode: Text.FixedSize
                elide: Text.ElideRight
                font.pixelSize: Theme.dp(20)
                Accessible.name: homeView.form.estimateName === "" ? text
                                 : homeView.form.estimateName + (homeView.form.unsaved ? qsTr(", unsaved changes") : "")
            }
            StatusText {
                id: valx
                objectName: "valx"
                Layout.fillWidth: true
                // The total follows every keystroke; before the first edit there is none yet.
                text: Main.hasValx ? Main.totalText : qsTr("Tick a room to start")
                // Warned of whenever the total gives way to a warning, a negative size's included.
                color: Main.hasValx && !Main.totalIsPrice ? Theme.headerWarningText : "white"
                font.family: "swissNormalCFF"
                font.pixelSize: Theme.dp(Main.hasValx ? 22 : 18)
                font.bold: Main.hasValx
                // A warning that names rooms shrinks to fit before it is cut: the names are the point.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.dp(14)
                elide: Text.ElideRight
                spokenForm: Main.hasValx ? qsTr("Grand total %1") : "%1"
            }
        }
        actions: HeaderButton {
            id: menuBackBtn
            objectName: "menuBackBtn"
            text: qsTr("Reports")
            Accessible.name: qsTr("Open the reports menu")
            // Named by file, so that its type is read only when the menu is first opened.
            onClicked: homeView.StackView.view.push(Qt.resolvedUrl("SelectView.qml"), {form: homeView.form})
        }
    }

    // An estimate opened from the saved-estimates tab lies over that list; its back button (made
    // only then, so that the first home screen's header stays as it is) goes back to it.
    Component {
        id: backButton
        HeaderBackButtonSkin { objectName: "backBtn" }
    }
    Component.onCompleted: {
        if (openedFile === "")
            return
        const back = backButton.createObject(homeHeader)
        back.clicked.connect(() => homeView.StackView.view.pop())
        homeHeader.navigation = [back]
    }

    // Saving stands below the rooms on every screen size, never scrolled away under them: one
    // action, called Save at both of its steps.
    footer: Rectangle {
        objectName: "saveBar"
        implicitHeight: saveColumn.implicitHeight + 2 * Theme.dp(8)
        color: Theme.saveBarBackground
        ColumnLayout {
            id: saveColumn
            anchors.fill: parent
            anchors.margins: Theme.dp(8)
            spacing: Theme.dp(4)
            Label {
                id: saveMessage
                objectName: "saveMessage"
                Layout.fillWidth: true
                // Why the last press did not save, else why the name as typed would not.
                text: homeView.form.saving.message
                visible: text !== ""
                wrapMode: Text.Wrap
                font.pixelSize: Theme.dp(text !== "" ? 17 : Theme.textSize)
                color: Theme.errorText
            }
            GreenFlatButtonSkin {
                id: txt1
                objectName: "txt1"
                Layout.fillWidth: true
                visible: !homeView.form.saving.naming
                text: qsTr("Save")
                Accessible.name: qsTr("Save")
                Accessible.description: qsTr("Save this estimate under a name")
                onClicked: homeView.showFname()
            }
            RowLayout {
                Layout.fillWidth: true
                visible: homeView.form.saving.naming
                spacing: Theme.dp(8)
                TextField {
                    id: fnamex
                    objectName: "fnamex"
                    Layout.fillWidth: true
                    Layout.minimumWidth: Theme.dp(120)
                    placeholderText: qsTr("Name of this estimate")
                    font.pixelSize: Theme.dp(20)
                    Accessible.name: qsTr("Name to save the estimate under")
                    // A failure was about the name as it stood; a new name clears it.
                    onTextChanged: homeView.form.saving.typedName = text
                    // Enter saves, as the button beside it does.
                    onAccepted: txt2.clicked()
                }
                GreenFlatButtonSkin {
                    id: txt2
                    objectName: "txt2"
                    text: qsTr("Save")
                    Accessible.name: qsTr("Save under this name")
                    onClicked: homeView.form.saving.save()
                }
            }
        }
    }

    FocusFlickable {
        id: flick
        objectName: "homeFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + planPart.height + 4 * Theme.dp(12)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: qsTr("Scroll the rooms") }

        ColumnLayout {
            id: column
            x: Theme.dp(12)
            y: Theme.dp(12)
            width: flick.width - 2 * Theme.dp(12)
            spacing: Theme.dp(8)

            // Why the prices in use are not the ones kept last time; a tap puts it away.
            Label {
                id: pricesNotice
                objectName: "pricesNotice"
                Layout.fillWidth: true
                visible: Main.keptPrices.notice !== ""
                text: Main.keptPrices.notice
                wrapMode: Text.Wrap
                font.pixelSize: Theme.dp(visible ? 16 : Theme.textSize)
                color: Theme.noticeText
                padding: Theme.dp(8)
                background: Rectangle { color: Theme.noticeBackground; radius: Theme.dp(4) }
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
                TapHandler { onTapped: Main.keptPrices.dismiss() }
            }

            // The work of a run that ended without warning, offered back; the rows stay empty until
            // the user says which.
            ColumnLayout {
                id: reopenPrompt
                objectName: "reopenPrompt"
                Layout.fillWidth: true
                visible: homeView.keeper.offering
                // Its answers are made when it is first asked, from their file; most starts never ask.
                onVisibleChanged: makeChoice()
                Component.onCompleted: makeChoice()
                function makeChoice(): void {
                    if (visible && reopenChoice.status === Loader.Null)
                        reopenChoice.setSource(Qt.resolvedUrl("../components/ReopenChoice.qml"), {keeper: homeView.keeper})
                }
                spacing: Theme.dp(8)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: reopenQuestion.text
                Label {
                    id: reopenQuestion
                    objectName: "reopenQuestion"
                    Layout.fillWidth: true
                    text: homeView.keeper.offeredName === ""
                          ? qsTr("Reopen the estimate you were working on?")
                          : qsTr("Reopen the estimate you were working on (%1)?").arg(homeView.keeper.offeredName)
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.dp(18)
                    color: Theme.fieldText
                    Accessible.ignored: true
                }
                Loader {
                    id: reopenChoice
                    Layout.fillWidth: true
                }
            }
            // Why the earlier work could not be read or is not being kept now; a tap puts it away.
            Label {
                id: keptNotice
                objectName: "keptNotice"
                Layout.fillWidth: true
                visible: homeView.keeper.notice !== ""
                text: homeView.keeper.notice
                wrapMode: Text.Wrap
                // Its size only while it says something: an empty notice at start would load a
                // face of its own for nothing.
                font.pixelSize: Theme.dp(text !== "" ? 16 : Theme.textSize)
                color: Theme.noticeText
                padding: Theme.dp(8)
                background: Rectangle { color: Theme.noticeBackground; radius: Theme.dp(4) }
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
                TapHandler { onTapped: homeView.keeper.dismissNotice() }
            }

            // A wide window (a tablet) has room for two columns of rooms. They read, and Tab goes
            // through them, left to right and then down, in the form's order.
            GridLayout {
                objectName: "roomGrid"
                Layout.fillWidth: true
                columns: homeView.width >= Theme.dp(700) ? 2 : 1
                columnSpacing: Theme.dp(8)
                rowSpacing: column.spacing

                Repeater {
                    id: roomRepeater
                    // The first screen's rows first; the others join them once the first frame
                    // is on screen, in their places.
                    model: DelegateModel {
                        id: roomRows
                        model: homeView.form
                        groups: DelegateModelGroup { name: "firstScreen" }
                        filterOnGroup: "firstScreen"
                        Component.onCompleted: homeView.makeRows()
                        // Equal preferred widths share the width equally, whatever the rooms'
                        // names; a room beside a taller one keeps to the top of their line.
                        delegate: Room {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                        }
                    }
                }
            }

            // What lies below the rows (the clear, the load) is made with the rows below the first
            // screen, in its place.
            Loader {
                id: lowerPart
                Layout.fillWidth: true
                readonly property bool due: homeView.allRows
                onDueChanged: make()
                Component.onCompleted: make()
                function make(): void {
                    if (due && status === Loader.Null)
                        setSource(Qt.resolvedUrl("../components/HomeClearAndLoad.qml"), {view: homeView, form: homeView.form, fileArr: homeView.fileArr, flick: flick})
                }
            }
        }

        // The picture of the house, under the rows, the clear and the load; outside their layout,
        // so that what it draws never moves them.
        Loader {
            id: planPart
            x: column.x
            y: column.y + column.implicitHeight + 2 * Theme.dp(12)
            width: column.width
            active: homeView.allRows
            sourceComponent: HousePlan { objectName: "housePlan" }
        }
    }
}
