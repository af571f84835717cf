import QtQuick
import QtQuick.Controls

Page {
    id: page
    objectName: "ContactView"
    title: qsTr("Contact Us")
    Label { anchors.centerIn: parent; text: page.title }
}
