import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// One saved estimate in a list: icon, name, the time it was written beneath it, and an arrow.
ItemDelegate {
    id: estimateListRenderer
    objectName: "estimateListRenderer"

    // One entry of a fileArr: {fname, datem}.
    required property var modelData
    readonly property var entry: modelData

    signal chosen(var entry)

    function getIcon() { return "../../assets/icons/user-files-64.png" }
    function getLabel() { return History.label(entry.fname) }
    function getMessage() { return History.message(entry.datem) }

    width: ListView.view ? ListView.view.width : implicitWidth
    padding: Main.dp(12)
    Accessible.name: getLabel() + getMessage()
    onClicked: chosen(entry)

    contentItem: RowLayout {
        spacing: Main.dp(12)
        Image {
            objectName: "icon"
            source: estimateListRenderer.getIcon()
            Layout.preferredWidth: Main.dp(64)
            Layout.preferredHeight: Main.dp(64)
            sourceSize.width: 64
            sourceSize.height: 64
            fillMode: Image.PreserveAspectFit
        }
        EstimateListText {
            Layout.fillWidth: true
            label: estimateListRenderer.getLabel()
            message: estimateListRenderer.getMessage()
        }
        Image {
            objectName: "decorator"
            source: "../../assets/icons/next.png"
            Layout.preferredWidth: Main.dp(32)
            Layout.preferredHeight: Main.dp(32)
            sourceSize.width: 48
            sourceSize.height: 48
        }
    }
}
