import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The bill of quantities: the engine's bill text for the worksheet and the clock of the moment
// the screen was created, shown whole and handed on unchanged.
Page {
    id: bill
    objectName: "Bill"
    title: qsTr("Bill of Quantities")
    Accessible.name: title
    font.pixelSize: Main.dp(20)

    // The bill text built last; the share button hands on exactly this.
    property string textx: ""
    // The second of the minute the bill was built at, which picked its item selection.
    property int second: -1

    function shareThis() {
        emlholder.hide()
        second = new Date().getSeconds()
        textx = Main.billText(second)
    }
    function share() { Main.shareBill(textx) }
    function price(amount) { return Main.moneyText(amount) }
    function getH() { return 342 * (Main.width > 0 ? Main.width : Window.width) / 850 }

    Component.onCompleted: shareThis()
    StackView.onDeactivated: emlholder.leave()

    background: TitlesSkin {}

    header: ScreenHeader {
        title: bill.title
        navigation: HeaderBackButtonSkin {
            id: backBtn
            objectName: "backBtn"
            onClicked: bill.StackView.view.pop()
        }
        actions: HeaderButton {
            id: panelToggle
            objectName: "panelToggle"
            text: emlholder.visible ? qsTr("Close") : qsTr("Enquire")
            Accessible.name: emlholder.visible ? qsTr("Hide the enquiry panel") : qsTr("Send an enquiry by e-mail")
            onClicked: emlholder.toggle()
        }
    }

    Flickable {
        objectName: "billFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + Main.dp(24)
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: parent.width
            spacing: Main.dp(12)

            Image {
                id: banner
                objectName: "banner"
                Layout.fillWidth: true
                Layout.preferredHeight: bill.getH()
                source: "../../assets/reports/bill-banner.svg"
                sourceSize.width: 850
                fillMode: Image.PreserveAspectCrop
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Bill of quantities")
            }
            MagentaFlatButtonSkin {
                id: shareBtn
                objectName: "shareBtn"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(column.width - Main.dp(24), Main.dp(360))
                text: qsTr("Share this Bill")
                Accessible.name: text
                onClicked: bill.share()
            }
            EmailPanel {
                id: emlholder
                Layout.fillWidth: true
                Layout.leftMargin: Main.dp(12)
                Layout.rightMargin: Main.dp(12)
            }
            Label {
                id: shareTxt
                objectName: "shareTxt"
                Layout.fillWidth: true
                Layout.leftMargin: Main.dp(16)
                Layout.rightMargin: Main.dp(16)
                text: bill.textx
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                font.pixelSize: Main.dp(19)
                Accessible.name: qsTr("Bill text")
                Accessible.description: text
            }
        }
    }
}
