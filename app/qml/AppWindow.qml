import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The app: three tabs, each a stack of screens of its own. Nothing of a previous run's tabs or
// stacks comes back: each run starts on the three first screens.
ApplicationWindow {
    id: window
    objectName: "AppWindow"
    // A 240-dpi phone's screen, in the sizes the layouts are drawn in.
    width: Main.dp(480)
    height: Main.dp(854)
    visible: true
    color: "#FFFFFF"
    font.family: "swissNormal"
    title: qsTr("Korvane Estimator")

    readonly property alias tabs: tabs
    readonly property alias homeStack: homeStack
    readonly property alias historyStack: historyStack
    readonly property alias contactStack: contactStack

    Binding { target: Main; property: "width"; value: window.width }

    // init writes the worksheet's labels once the first frame is on screen, so that start-up
    // shows the window before doing any work of its own.
    Connections {
        id: firstFrame
        target: window
        function onFrameSwapped() {
            firstFrame.enabled = false
            Main.applicationCompleteHandler()
        }
    }

    Item {
        id: content
        objectName: "content"
        width: parent.width
        // The on-screen keyboard covers the bottom of the window; the content keeps to the space
        // above it, so the focused input stays in view.
        height: Qt.inputMethod.visible && Qt.inputMethod.keyboardRectangle.height > 0
                ? Math.min(parent.height, Qt.inputMethod.keyboardRectangle.y) : parent.height

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            StackLayout {
                id: stacks
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: tabs.currentIndex

                StackView { id: homeStack; objectName: "homeStack"; initialItem: HomeView {} }
                StackView { id: historyStack; objectName: "historyStack"; initialItem: HistoryView {} }
                StackView { id: contactStack; objectName: "contactStack"; initialItem: ContactView {} }
            }

            TabStripSkin {
                id: tabs
                objectName: "tabs"
                Layout.fillWidth: true
                TabStripTabSkin { objectName: "homeTab"; text: qsTr("Estimator"); icon.source: "qrc:/Korvane/App/assets/skins/tabEstimator.svg" }
                TabStripTabSkin { objectName: "historyTab"; text: qsTr("History"); icon.source: "qrc:/Korvane/App/assets/skins/tabHistory.svg" }
                TabStripTabSkin { objectName: "contactTab"; text: qsTr("Contact Us"); icon.source: "qrc:/Korvane/App/assets/skins/tabContact.svg" }
            }
        }
    }

    // The desktop's share sheet, raised by the platform for every share from any tab.
    ShareSheet { platform: Main.platform }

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
