import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Korvane.App

// The app: three tabs, each a stack of screens of its own. Nothing of a previous run's tabs or
// stacks comes back: each run starts on the three first screens.
ApplicationWindow {
    id: window
    objectName: "AppWindow"
    // A 240-dpi phone's screen, in the sizes the layouts are drawn in.
    width: Theme.dp(480)
    height: Theme.dp(854)
    visible: true
    color: Theme.card
    font.family: "swissNormal"
    // The body text of the screens; the menus and dialogs, which lie on the window's overlay
    // rather than in a screen, take it from here.
    font.pixelSize: Theme.dp(Theme.textSize)
    title: qsTr("Korvane Estimator")

    readonly property alias tabs: tabs
    // The stack of the tab on show.
    readonly property StackView currentStack: stacks.children[stacks.currentIndex] ?? null
    readonly property alias homeStack: homeStack
    readonly property alias historyStack: historyStack
    readonly property alias contactStack: contactStack

    Binding { target: Main; property: "width"; value: window.width }
    // True once the first frame is on screen and the work that waits for it (below) is done.
    property bool firstFrameShown: false
    // True from the frame after that on: every screen of the window's start is then whole and
    // placed, every row of the home screen included.
    property bool started: false

    // The work that waits for the first frame (the home screen's rows below its first screen,
    // init writing the worksheet's labels, the help of a first run) runs once that frame is on
    // screen, after the frame's own signal, so that start-up shows the window before doing any
    // work of its own.
    Connections {
        id: frames
        target: window
        function onFrameSwapped() {
            if (!window.firstFrameShown) {
                afterFrame.start()
                return
            }
            frames.enabled = false
            window.started = true
        }
    }
    Timer {
        id: afterFrame
        interval: 0
        onTriggered: window.afterFirstFrame()
    }
    function afterFirstFrame(): void {
        window.firstFrameShown = true
        Main.applicationCompleteHandler()
        if (FirstRunHelp.due)
            window.showHelp()
        // The frame that places what was just made, and with it the start.
        window.update()
    }

    Item {
        id: content
        objectName: "content"
        width: parent.width
        // The on-screen keyboard covers the bottom of the window; the content keeps to the space
        // above it, so the focused input stays in view.
        // The linter of Qt 6.4 types Qt.inputMethod as a plain QObject.
        // qmllint disable type
        height: Qt.inputMethod.visible && Qt.inputMethod.keyboardRectangle.height > 0
                ? Math.min(parent.height, Qt.inputMethod.keyboardRectangle.y) : parent.height
        // qmllint enable type

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            StackLayout {
                id: stacks
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: tabs.currentIndex

                ScreenStack { id: homeStack; objectName: "homeStack"; Accessible.name: qsTr("Estimator screens"); live: window.started; initialItem: HomeView { keepsWork: true; allRows: window.firstFrameShown } }
                // Made when their tab is first shown: the first frame needs the home screen alone.
                // Named by file, so that not even their types are read before then.
                ScreenStack { id: historyStack; objectName: "historyStack"; Accessible.name: qsTr("History screens"); live: window.started; shown: stacks.currentIndex === 1; first: Qt.resolvedUrl("views/HistoryView.qml") }
                ScreenStack { id: contactStack; objectName: "contactStack"; Accessible.name: qsTr("Contact screens"); live: window.started; shown: stacks.currentIndex === 2; first: Qt.resolvedUrl("views/ContactView.qml") }
            }

            TabStripSkin {
                id: tabs
                objectName: "tabs"
                Layout.fillWidth: true
                StackTab { objectName: "homeTab"; stack: homeStack; text: qsTr("Estimator"); icon.source: "qrc:/Korvane/App/assets/skins/tabEstimator.svg" }
                StackTab { objectName: "historyTab"; stack: historyStack; text: qsTr("History"); icon.source: "qrc:/Korvane/App/assets/skins/tabHistory.svg" }
                StackTab { objectName: "contactTab"; stack: contactStack; text: qsTr("Contact Us"); icon.source: "qrc:/Korvane/App/assets/skins/tabContact.svg" }
            }
        }
    }

    // A screen that comes on top takes the focus, so that it never stays on a control of the
    // screen now covered; the shown tab's stack only, so a tab's strip keeps the keyboard's place.
    component ScreenStack: StackView {
        property bool live: false
        // The file of the stack's first screen when it is made on first showing, rather than as
        // initialItem.
        property url first
        property bool shown: false
        property bool making: false
        onShownChanged: makeFirst()
        Component.onCompleted: makeFirst()
        function makeFirst() {
            if (!shown || depth > 0 || first == "")
                return
            // The tab strip keeps the focus, as it does for a tab whose screen already exists.
            making = true
            push(first, {}, StackView.Immediate)
            making = false
        }
        // Before the first frame every stack is still laid out as shown; none of them moves it.
        // A popup that the new screen raised at once (the share sheet) keeps it.
        onCurrentItemChanged: if (currentItem && visible && live && !making && !inPopup(Window.activeFocusItem)) currentItem.forceActiveFocus()
        function inPopup(item: Item): bool {
            for (var p = item; p; p = p.parent)
                if (p === Overlay.overlay)
                    return true
            return false
        }
    }

    // Tapping the tab on show takes its stack back to its first screen, as phones do; a home
    // screen opened from the saved estimates has no back button of its own.
    component StackTab: TabStripTabSkin {
        required property StackView stack
        property bool wasShown: false
        onPressed: wasShown = checked
        onClicked: if (wasShown && stack.depth > 1) stack.pop(null)
        // Enter on the focused tab does what a tap does.
        function activate() {
            wasShown = checked
            checked = true
            clicked()
        }
        Accessible.onPressAction: activate()
        Keys.onReturnPressed: activate()
        Keys.onEnterPressed: activate()
    }

    // The phone's Back key, and Escape on a keyboard, pop the stack of the tab on show. While the
    // share sheet, the file sheet or any popup that holds the focus (a menu, a dialog) is open,
    // Escape is the popup's, which closes it.
    Shortcut {
        // The linter of Qt 6.4 cannot resolve the StandardKey enum that QtQuick exports.
        // qmllint disable unqualified
        sequences: [StandardKey.Back, "Back", "Escape"]
        // qmllint enable unqualified
        enabled: window.currentStack !== null && window.currentStack.depth > 1 && !window.sheetShown
                 && !homeStack.inPopup(window.activeFocusItem)
        onActivated: window.currentStack.pop()
    }

    // The window's sheets lie over every tab. Each is made at its first use rather than before
    // the first frame, with the first request as its starting state; from then on a share sheet
    // takes the platform's requests itself. Named by file, as the stacks' first screens are, so
    // that not even their types, nor the modules they import (the file chooser's), are read
    // before then.
    function makeSheet(file: string, request: var): T.Popup {
        const sheet = Qt.createComponent(Qt.resolvedUrl(file)).createObject(window, request) as T.Popup
        sheet.open()
        return sheet
    }
    // The desktop's share sheet, raised by the platform for every share from any tab.
    property T.Popup shareSheet: null
    // Each sheet follows the platform in use, as the window does.
    Binding { target: window.shareSheet; property: "platform"; value: Main.platform; when: window.shareSheet !== null }
    Connections {
        target: Main.platform
        enabled: window.shareSheet === null
        ignoreUnknownSignals: true
        function onShareRequested(title: string, text: string, chooserTitle: string) {
            window.shareSheet = window.makeSheet("components/ShareSheet.qml", {shareTitle: title, shareText: text, title: chooserTitle})
        }
    }
    // Its sheet for finished files, such as an exported full bill.
    property T.Popup fileShareSheet: null
    Binding { target: window.fileShareSheet; property: "platform"; value: Main.platform; when: window.fileShareSheet !== null }
    Connections {
        target: Main.platform
        enabled: window.fileShareSheet === null
        ignoreUnknownSignals: true
        function onFileShareRequested(title: string, path: string, mimeType: string) {
            window.fileShareSheet = window.makeSheet("components/FileShareSheet.qml", {shareTitle: title, sharePath: path})
        }
    }
    // The help of the first start, made then only when it is due, and of Help on the report menu.
    property T.Popup helpSheet: null
    function madeHelpSheet(): T.Popup {
        if (helpSheet === null)
            helpSheet = Qt.createComponent(Qt.resolvedUrl("components/HelpSheet.qml")).createObject(window) as T.Popup
        return helpSheet
    }
    Component.onCompleted: if (FirstRunHelp.due) madeHelpSheet()
    function showHelp() { madeHelpSheet().open() }
    Connections {
        target: FirstRunHelp
        function onRequested() { window.showHelp() }
    }
    // A sheet on show holds Escape and Back.
    readonly property bool sheetShown: (shareSheet !== null && shareSheet.visible) || (fileShareSheet !== null && fileShareSheet.visible)
                                       || (helpSheet !== null && helpSheet.visible)

    // The splash screen lies over everything until it is done; it closes itself by setting
    // its own visible to false.
    Loader {
        id: splash
        objectName: "splash"
        anchors.fill: parent
        z: 1
        source: Main.splashScreenUrl
        active: source != ""
    }
}
