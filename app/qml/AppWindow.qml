import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

ApplicationWindow {
    id: window
    width: 480
    height: 854
    visible: true
    color: "white"
    title: qsTr("Korvane Estimator")

    footer: TabBar {
        id: tabs
        objectName: "tabs"
        TabButton { text: qsTr("Estimator") }
        TabButton { text: qsTr("History") }
        TabButton { text: qsTr("Contact Us") }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex
        StackView { objectName: "homeStack"; initialItem: HomeView {} }
        StackView { objectName: "historyStack"; initialItem: HistoryView {} }
        StackView { objectName: "contactStack"; initialItem: ContactView {} }
    }
}
