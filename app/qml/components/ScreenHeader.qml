import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// A screen's header: the navigation area on the left, the title area in the middle, the action
// area on the right. A screen fills the areas it uses; the title area shows `title` unless the
// screen gives it a group of its own. Every screen's header goes through here, so the skinned
// header bar can take its place in one file.
ToolBar {
    id: header

    property string title
    property alias navigation: navigationArea.data
    // A group of the screen's own for the title area, in place of the title.
    property Item titleGroup: null
    onTitleGroupChanged: if (titleGroup) titleGroup.parent = titleArea
    property alias actions: actionArea.data

    Accessible.role: Accessible.TitleBar
    Accessible.name: title
    implicitHeight: Math.max(Main.dp(64), contentRow.implicitHeight + 2 * Main.dp(4))
    background: Rectangle {
        color: "#2B3A55"
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#1B263B" }
    }

    RowLayout {
        id: contentRow
        anchors.fill: parent
        anchors.leftMargin: Main.dp(4)
        anchors.rightMargin: Main.dp(4)
        spacing: Main.dp(4)

        Row { id: navigationArea; Layout.alignment: Qt.AlignVCenter }
        Item {
            id: titleArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: header.titleGroup ? header.titleGroup.implicitHeight : 0
            Label {
                objectName: "headerTitle"
                anchors.fill: parent
                visible: !header.titleGroup
                text: header.title
                color: "white"
                font.bold: true
                font.pixelSize: Main.dp(26)
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        Row { id: actionArea; Layout.alignment: Qt.AlignVCenter }
    }
}
