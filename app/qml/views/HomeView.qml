import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The house: one row per room, the clear button, and the way to the reports. It stays alive
// under the screens pushed over it and while another tab is shown, so every row keeps its text.
Page {
    id: homeView
    objectName: "HomeView"
    title: qsTr("Korvane Estimator")
    Accessible.name: title

    // The rows in screen order, DE18T first.
    readonly property var rows: {
        const out = []
        for (let i = 0; i < roomRepeater.count; ++i)
            out.push(roomRepeater.itemAt(i))
        return out
    }
    function row(rowId) { return rows.find(r => r && r.rowId === rowId) ?? null }

    // Back to an empty form. The rows' setters write no cell, so resetMoney puts the worksheet
    // back first and the form, the total and the reports agree afterwards.
    function clearForm() {
        Main.riset.resetMoney()
        for (const r of rows) {
            r.plength = 0
            r.pwidth = 0
            r.ticked = false
        }
    }

    background: Rectangle { color: "#EEEEEE" }

    header: ScreenHeader {
        title: homeView.title
        titleGroup: ColumnLayout {
            objectName: "titleGroup"
            anchors.fill: parent
            spacing: 0
            Label {
                Layout.fillWidth: true
                text: homeView.title
                color: "white"
                font.bold: true
                font.pixelSize: Main.dp(24)
                elide: Text.ElideRight
            }
            Label {
                id: valx
                objectName: "valx"
                Layout.fillWidth: true
                // The total follows every keystroke; before the first edit there is none yet.
                text: Main.hasValx ? Main.totalText : qsTr("Tick a room to start")
                color: Main.hasValx && !Main.valxIsNumber ? "#FFB4A9" : "white"
                font.pixelSize: Main.dp(Main.hasValx ? 24 : 18)
                font.bold: Main.hasValx
                elide: Text.ElideRight
                Accessible.name: Main.hasValx ? qsTr("Grand total %1").arg(text) : text
            }
        }
        actions: HeaderButton {
            id: menuBackBtn
            objectName: "menuBackBtn"
            text: qsTr("Reports")
            Accessible.name: qsTr("Open the reports menu")
            onClicked: homeView.StackView.view.push(selectScreen)
        }
    }

    Component { id: selectScreen; Select {} }

    Flickable {
        id: flick
        objectName: "homeFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Main.dp(12)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Main.dp(12)
            y: Main.dp(12)
            width: flick.width - 2 * Main.dp(12)
            spacing: Main.dp(8)

            Repeater {
                id: roomRepeater
                model: Main.rooms
                delegate: Room {
                    required property var modelData
                    Layout.fillWidth: true
                    rowId: modelData.rowId
                    lbl: modelData.lbl
                }
            }

            Button {
                id: clearBtn
                objectName: "clearBtn"
                Layout.fillWidth: true
                Layout.topMargin: Main.dp(8)
                text: qsTr("Clear all rooms")
                font.pixelSize: Main.dp(22)
                Accessible.name: text
                onClicked: homeView.clearForm()
            }

            // Saving the rows under a name and loading them again go here.
            ColumnLayout {
                id: saveArea
                objectName: "saveArea"
                Layout.fillWidth: true
                spacing: Main.dp(8)
            }
        }
    }
}
