import QtQuick
import QtQuick.Controls

Page {
    id: page
    objectName: "HomeView"
    title: qsTr("Korvane Estimator")
    Label { anchors.centerIn: parent; text: page.title }
}
