import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The help of the first start, one screen over the window: what the estimate covers, where its
// prices come from and how to save it. Shown by itself until it is put away once (Close, Escape
// or a tap beside it), and again from Help on the report menu: the window opens it for both.
Dialog {
    id: helpSheet
    objectName: "helpSheet"

    title: qsTr("How the estimate works")
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - Theme.dp(24) : Theme.dp(400), Theme.dp(560))
    height: Math.min(implicitHeight, parent ? parent.height - Theme.dp(24) : Theme.dp(600))
    modal: true
    // Closed by Escape or a tap beside it too, as a popup is.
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

    contentHeight: helpText.implicitHeight
    Flickable {
        objectName: "helpFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: helpText.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: qsTr("Scroll the help") }

        ColumnLayout {
            id: helpText
            width: parent.width
            spacing: Theme.dp(12)
            Part {
                heading: qsTr("What it covers")
                body: qsTr("The materials and the labour of a single-storey brick house, stage by stage from the slab to the electricals, for the rooms you tick and the length and width you type for each, in metres. The total follows every keystroke.")
            }
            Part {
                heading: qsTr("Where the prices come from")
                body: qsTr("The app's own unit prices, with labour as a share of the materials, unless you type your own or import a price book: Reports, then Prices.")
            }
            Part {
                heading: qsTr("How to save")
                body: qsTr("Save, at the foot of the estimator, keeps the rooms under a name. The History tab lists your saves to open, rename, copy or compare. Help on the Reports menu shows this again.")
            }
        }
    }

    // One part of the help, read out as one text: its heading, then what it says.
    component Part: ColumnLayout {
        id: part
        property string heading
        property string body
        Layout.fillWidth: true
        spacing: Theme.dp(2)
        Accessible.role: Accessible.StaticText
        Accessible.name: heading + ". " + body
        Label {
            Layout.fillWidth: true
            text: part.heading
            font.bold: true
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Label {
            Layout.fillWidth: true
            text: part.body
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
}
