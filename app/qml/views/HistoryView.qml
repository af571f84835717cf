import QtQuick
import QtQuick.Controls
import Korvane.App

// The saved-estimates tab: every item of the saves folder, listed afresh each time the screen
// comes into view; choosing one opens a new home screen filled from it.
Page {
    id: historyView
    objectName: "HistoryView"
    title: qsTr("History")
    Accessible.name: title

    // The entries historyList shows, {fname, datem} each. (QML property names cannot start
    // with a capital, so FileArr goes by fileArr.)
    property var fileArr: []

    // The banner keeps its drawing's proportions across the window's width.
    function getH() { return Theme.bannerHeight(Main.width) }

    function init() { fileArr = History.list() }

    function openEntry(entry) {
        StackView.view.push(homeScreen, { openedWith: entry })
    }

    Component { id: homeScreen; HomeView {} }

    Component.onCompleted: init()
    // The screen is not kept as it was: shown again after being covered, or when its tab is
    // chosen again, it lists the folder anew, so saves made meanwhile appear. Both ways make
    // it visible again, so this one handler lists the folder once per showing.
    onVisibleChanged: if (visible) init()

    background: Rectangle { color: "#EEEEEE" }
    header: ScreenHeader { title: historyView.title }

    ListView {
        id: historyList
        objectName: "historyList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: historyView.fileArr
        // The header and the footer are components of their own; they reach the list through
        // ListView.view, which qmllint can type, rather than through the screen's ids.
        header: Image {
            objectName: "banner"
            width: ListView.view ? ListView.view.width : 0
            height: Theme.bannerHeight(Main.width)
            source: "../../assets/icons/history-banner.svg"
            sourceSize.width: width
            fillMode: Image.PreserveAspectFit
            Accessible.ignored: true
        }
        delegate: EstimateListRenderer {
            onChosen: (entry) => historyView.openEntry(entry)
        }
        footer: Label {
            objectName: "emptyNote"
            visible: ListView.view ? ListView.view.count === 0 : false
            width: ListView.view ? ListView.view.width : 0
            padding: Main.dp(24)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Main.dp(20)
            color: "#5A6B78"
            text: qsTr("No saved estimates yet. Save one from the Estimator tab.")
        }
    }
}
