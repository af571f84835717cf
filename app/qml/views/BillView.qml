import QtQuick
import QtQuick.Layouts
import Korvane.App

// The bill of quantities: the engine's bill text for the worksheet and the clock of the moment
// the screen was created, shown whole and handed on unchanged.
ReportPage {
    id: bill
    objectName: "Bill"
    title: qsTr("Bill of Quantities")
    flickName: "billFlick"
    bannerSource: "../../assets/reports/bill-banner.svg"
    bannerName: qsTr("Bill of quantities")
    shareText: qsTr("Share this Bill")

    // The bill text built last; the share button hands on exactly this.
    property string textx: ""
    // The second of the minute the bill was built at, which picked its item selection.
    property int second: -1

    function shareThis(): void {
        emailPanel.hide()
        second = new Date().getSeconds()
        textx = Main.reports.billText(second)
    }
    function share() { Main.reports.shareBill(textx) }
    function price(amount: real): string { return Main.reports.moneyText(amount) }

    Component.onCompleted: shareThis()
    onShareClicked: share()

    // Read-only text rather than a label: a screen reader reads a text document line by line,
    // and a label's text only whole, as its name.
    TextEdit {
        id: shareTxt
        objectName: "shareTxt"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.dp(16)
        Layout.rightMargin: Theme.dp(16)
        text: bill.textx
        readOnly: true
        activeFocusOnPress: false
        wrapMode: Text.WordWrap
        textFormat: TextEdit.PlainText
        font.family: bill.font.family
        font.pixelSize: Theme.dp(19)
        color: bill.palette.windowText
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Bill text")
    }
}
