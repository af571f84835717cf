import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// What a home screen has below its rows: the clear, the offer to take a clear back, and the
// loading of a saved estimate (saving stands in the screen's footer). Made with the rows below
// the first screen, from its file, so that not even its types are read before the first frame.
ColumnLayout {
    id: lowerPart

    // The screen this belongs to, its rows and its saves to choose from, and the scrolling area
    // that brings its messages into view.
    required property HomeView view
    required property HomeForm form
    required property HistoryModel fileArr
    required property FocusFlickable flick

    spacing: Theme.dp(8)

    Connections {
        target: lowerPart.form.loading
        function onEnded() { txt3.forceActiveFocus() }
    }

    RedFlatButtonSkin {
        id: clearBtn
        objectName: "clearBtn"
        Layout.fillWidth: true
        Layout.topMargin: Theme.dp(8)
        text: qsTr("Clear all rooms")
        onClicked: lowerPart.view.clearForm()
    }

    // After a clear, until the next change of the rows: the clear can be taken back. The
    // offer is made when it is first shown, from its file, and kept from then on.
    Rectangle {
        id: clearedBar
        objectName: "clearedBar"
        Layout.fillWidth: true
        implicitHeight: clearedRow.implicitHeight + 2 * Theme.dp(8)
        visible: lowerPart.form.clearUndoOffered
        onVisibleChanged: {
            if (!visible)
                return
            if (clearedRow.status === Loader.Null)
                clearedRow.setSource(Qt.resolvedUrl("ClearedOffer.qml"), {form: lowerPart.form, after: clearBtn})
            lowerPart.flick.reveal(clearedBar)
        }
        color: Theme.totalBarBackground
        radius: Theme.dp(4)
        Loader {
            id: clearedRow
            anchors.fill: parent
            anchors.margins: Theme.dp(8)
        }
    }

    // Loading a saved estimate goes here; saving stands in the footer.
    ColumnLayout {
        id: saveArea
        objectName: "saveArea"
        Layout.fillWidth: true
        spacing: Theme.dp(8)

        // Saved estimates: the two-step save and the load mode
        Component.onCompleted: lowerPart.view.init()

        GreyFlatButtonSkin {
            id: txt3
            objectName: "txt3"
            Layout.fillWidth: true
            visible: !lowerPart.form.loading.choosing
            text: qsTr("Load a saved estimate")
            Accessible.name: text
            onClicked: {
                lowerPart.view.loadHistoryPrepare()
                cancelLoad.forceActiveFocus()
            }
        }
        Label {
            objectName: "historyNote"
            Layout.fillWidth: true
            visible: lowerPart.form.loading.choosing
            wrapMode: Text.Wrap
            font.pixelSize: Theme.dp(18)
            color: Theme.hintText
            text: lowerPart.fileArr.count > 0 ? qsTr("Choose the estimate to load:")
                                             : qsTr("There are no saved estimates yet.")
        }
        ListView {
            id: historyList
            objectName: "historyList"
            Layout.fillWidth: true
            Layout.preferredHeight: contentHeight
            visible: lowerPart.form.loading.choosing
            // The screen scrolls; the list shows all its rows.
            interactive: false
            model: lowerPart.fileArr
            section.property: "section"
            section.delegate: Item {
                id: sectionRow
                required property string section
                width: ListView.view ? ListView.view.width : 0
                height: section !== "" ? heading.implicitHeight : 0
                Label {
                    id: heading
                    objectName: "otherFilesHeading"
                    visible: sectionRow.section !== ""
                    text: sectionRow.section
                    padding: Theme.dp(8)
                    font.bold: true
                    color: Theme.mutedText
                }
            }
            delegate: EstimateListRenderer {
                // Trying another file says why it cannot be loaded.
                othersChosen: true
                onChosen: (fname) => lowerPart.form.loading.choose(fname)
            }
        }
        Label {
            id: loadMessage
            objectName: "loadMessage"
            Layout.fillWidth: true
            text: lowerPart.form.loading.error
            visible: text !== ""
            onTextChanged: if (loadMessage.text !== "") lowerPart.flick.reveal(loadMessage)
            wrapMode: Text.Wrap
            font.pixelSize: Theme.dp(text !== "" ? 17 : Theme.textSize)
            color: Theme.errorText
        }
        GreyFlatButtonSkin {
            id: cancelLoad
            objectName: "cancelLoad"
            Layout.fillWidth: true
            visible: lowerPart.form.loading.choosing
            text: qsTr("Cancel loading")
            Accessible.name: text
            onClicked: lowerPart.form.loading.cancel()
        }
    }
}
