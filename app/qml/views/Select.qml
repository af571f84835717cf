import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The way from the home screen to the two reports. Each option makes a new report screen, so
// it shows the worksheet as it is at that moment.
Page {
    id: select
    objectName: "Select"
    title: qsTr("Select an Option")
    Accessible.name: title

    function back() { select.StackView.view.pop() }

    background: Rectangle { color: "#EEEEEE" }

    header: ScreenHeader {
        title: select.title
        navigation: HeaderButton {
            id: backBtn
            objectName: "backBtn"
            text: "‹ " + qsTr("Back")
            Accessible.name: qsTr("Back")
            onClicked: select.back()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Main.dp(24)
        spacing: Main.dp(16)

        OptionButton {
            id: billBtn
            objectName: "billBtn"
            text: qsTr("Bill of Quantities")
            Accessible.description: qsTr("Every item with its quantity, unit and cost")
            onClicked: select.StackView.view.push(Qt.resolvedUrl("Bill.qml"))
        }
        OptionButton {
            id: costsBtn
            objectName: "costsBtn"
            text: qsTr("Stage Costs")
            Accessible.description: qsTr("Subtotal, labour and total of every stage")
            onClicked: select.StackView.view.push(Qt.resolvedUrl("Costs.qml"))
        }
        Item { Layout.fillHeight: true }
    }

    component OptionButton: Button {
        Layout.fillWidth: true
        implicitHeight: Main.dp(96)
        font.pixelSize: Main.dp(26)
        Accessible.name: text
    }
}
