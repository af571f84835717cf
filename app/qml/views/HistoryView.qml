import QtQuick
import QtQuick.Controls
import Korvane.App

Page {
    id: page
    objectName: "HistoryView"
    title: qsTr("History")
    Accessible.name: title
    header: ScreenHeader { title: page.title }
    Label {
        anchors.centerIn: parent
        text: page.title
        color: "#707070"
    }
}
