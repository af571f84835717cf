import QtQuick
import QtQuick.Controls

Page {
    id: page
    objectName: "HistoryView"
    title: qsTr("History")
    Label { anchors.centerIn: parent; text: page.title }
}
