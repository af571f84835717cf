import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// One item of the saves folder in a list: icon, the save's whole name, the time it was written,
// its rooms and total beneath, and an arrow. Other files show their file name and cannot be opened.
ItemDelegate {
    id: estimateListRenderer
    objectName: "estimateListRenderer"

    // Roles of a HistoryModel row.
    required property string fileName
    required property string name
    required property string dateText
    required property int roomCount
    required property string totalText
    required property bool isSave
    // Why the item could not be opened last time, shown under it; empty for none.
    required property string openProblem
    // Whether a row of another file can be chosen at all (the home screen tries, and says why not).
    property bool othersChosen: false
    // Whether the row has a menu button for the History screen's actions.
    property bool showActions: false

    signal chosen(string fileName)
    // The row's menu button was pressed; the menu opens over the row.
    signal actionsRequested(string fileName, Item anchor)

    function getIcon(): string { return "../../assets/icons/user-files-64.png" }
    function getLabel(): string { return name }
    function getSummary(): string {
        if (!isSave)
            return qsTr("Not a saved estimate")
        return roomCount < 0 ? totalText : (roomCount === 1 ? qsTr("1 room") : qsTr("%1 rooms").arg(roomCount))
                                           + (totalText !== "" ? "  ·  " + totalText : "")
    }
    function getMessage(): string { return "\n" + dateText + "\n" + getSummary() }

    width: ListView.view ? ListView.view.width : implicitWidth
    padding: Theme.dp(12)
    enabled: isSave || othersChosen
    // The row is one stop for a screen reader, read as one line: its texts are not stops of
    // their own, and the menu button is reached from the row (the Menu key or Shift+F10).
    Accessible.name: getLabel() + (dateText !== "" ? ", " + dateText : "") + ", " + getSummary().replace("  ·  ", ", ")
    onClicked: chosen(fileName)
    // A save is opened without a pointer too: Tab reaches the row, Enter or Space opens it.
    focusPolicy: Qt.StrongFocus
    Accessible.onPressAction: chosen(fileName)
    Keys.onReturnPressed: chosen(fileName)
    Keys.onEnterPressed: chosen(fileName)
    Keys.onMenuPressed: openActions()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
            openActions()
            event.accepted = true
        }
    }
    function openActions() {
        if (showActions && isSave)
            actionsRequested(fileName, estimateListRenderer)
    }

    contentItem: ColumnLayout {
        spacing: Theme.dp(4)
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.dp(12)
            Image {
                objectName: "icon"
                // On a small phone's row the name and the date need the room more than the picture.
                visible: estimateListRenderer.width >= Theme.dp(400)
                source: estimateListRenderer.getIcon()
                opacity: estimateListRenderer.isSave ? 1 : 0.4
                Layout.preferredWidth: Theme.dp(64)
                Layout.preferredHeight: Theme.dp(64)
                sourceSize.width: 64
                sourceSize.height: 64
                fillMode: Image.PreserveAspectFit
            }
            EstimateListText {
                Layout.fillWidth: true
                label: estimateListRenderer.getLabel()
                message: estimateListRenderer.getMessage()
                labelColour: estimateListRenderer.isSave ? Theme.headingText : Theme.otherFileText
            }
            ToolButton {
                objectName: "rowActions"
                visible: estimateListRenderer.showActions && estimateListRenderer.isSave
                text: "⋮"
                font.pixelSize: Theme.dp(28)
                Accessible.name: qsTr("Actions for %1").arg(estimateListRenderer.name)
                // For the pointer; the keyboard and a screen reader open the menu from the row.
                focusPolicy: Qt.NoFocus
                Accessible.ignored: true
                onClicked: estimateListRenderer.actionsRequested(estimateListRenderer.fileName, estimateListRenderer)
            }
            Image {
                objectName: "decorator"
                visible: estimateListRenderer.isSave
                source: "../../assets/icons/next.png"
                Layout.preferredWidth: Theme.dp(32)
                Layout.preferredHeight: Theme.dp(32)
                sourceSize.width: 48
                sourceSize.height: 48
            }
        }
        Label {
            objectName: "openProblem"
            Layout.fillWidth: true
            visible: text !== ""
            text: estimateListRenderer.openProblem
            wrapMode: Text.Wrap
            font.pixelSize: Theme.dp(17)
            color: Theme.errorText
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
}
