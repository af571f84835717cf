import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The help of the first start, one screen over the window: what the estimate covers, where its
// prices come from and how to save it. Shown by itself until it is put away once (Close, Escape
// or a tap beside it), and again from Help on the report menu.
Dialog {
    id: helpSheet
    objectName: "helpSheet"

    title: qsTr("How the estimate works")
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - Theme.dp(24) : Theme.dp(400), Theme.dp(560))
    height: Math.min(implicitHeight, parent ? parent.height - Theme.dp(24) : Theme.dp(600))
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The sheet takes the keyboard while open: Escape closes it, Tab reaches Close.
    focus: true
    onOpened: helpClose.forceActiveFocus()
    onClosed: FirstRunHelp.dismiss()
    onAboutToShow: {
        // The sheet is one dialog, named by its title, to a screen reader.
        // qmllint disable
        contentItem.parent.Accessible.name = title
        // qmllint enable
    }

    Connections {
        target: FirstRunHelp
        function onRequested() { helpSheet.open() }
    }

    footer: Item {
        implicitHeight: helpClose.implicitHeight + helpSheet.bottomPadding
        GreenFlatButtonSkin {
            id: helpClose
            objectName: "helpClose"
            anchors.right: parent.right
            anchors.rightMargin: helpSheet.rightPadding
            width: Math.max(implicitWidth, Theme.dp(140))
            text: qsTr("Close")
            Accessible.name: qsTr("Close the help")
            onClicked: helpSheet.close()
        }
    }

    contentItem: Flickable {
        objectName: "helpFlick"
        implicitHeight: helpText.implicitHeight
        contentWidth: width
        contentHeight: helpText.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: qsTr("Scroll the help") }

        ColumnLayout {
            id: helpText
            width: parent.width
            spacing: Theme.dp(12)
            Repeater {
                model: [
                    { heading: qsTr("What it covers"),
                      text: qsTr("The materials and the labour of a single-storey brick house, stage by stage from the slab to the electricals, for the rooms you tick and the length and width you type for each, in metres. The total follows every keystroke.") },
                    { heading: qsTr("Where the prices come from"),
                      text: qsTr("The app's own unit prices, with labour as a share of the materials, unless you type your own or import a price book: Reports, then Prices.") },
                    { heading: qsTr("How to save"),
                      text: qsTr("Save, at the foot of the estimator, keeps the rooms under a name. The History tab lists your saves to open, rename, copy or compare. Help on the Reports menu shows this again.") }
                ]
                delegate: ColumnLayout {
                    id: part
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Theme.dp(2)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.heading + ". " + modelData.text
                    Label {
                        Layout.fillWidth: true
                        text: part.modelData.heading
                        font.bold: true
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                    Label {
                        Layout.fillWidth: true
                        text: part.modelData.text
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
