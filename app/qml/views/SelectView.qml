import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The way from the home screen to the two reports and to the prices they are worked out with.
// Each option makes a new screen, so it shows the worksheet as it is at that moment.
Page {
    id: select
    objectName: "Select"
    title: qsTr("Select an Option")
    Accessible.name: title

    // The home screen's rows, handed on to the full bill; null hands none.
    property HomeForm form

    function back() { select.StackView.view.pop() }
    // The help of the first start, shown again over the window.
    function openHelp() { FirstRunHelp.request() }

    background: TitlesSkin {}

    header: ScreenHeader {
        title: select.title
        navigation: HeaderBackButtonSkin {
            id: backBtn
            objectName: "backBtn"
            onClicked: select.back()
        }
    }

    // On a small phone the options are taller together than the screen; they scroll.
    FocusFlickable {
        id: flick
        objectName: "selectFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: options.implicitHeight + 2 * Theme.dp(24)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: options
        x: Theme.dp(24)
        y: Theme.dp(24)
        width: flick.width - 2 * Theme.dp(24)
        spacing: Theme.dp(16)

        OptionButton {
            id: billBtn
            objectName: "billBtn"
            text: qsTr("Bill of Quantities")
            detail: qsTr("A selection of items with their quantity, unit and cost")
            onClicked: select.StackView.view.push(Qt.resolvedUrl("BillView.qml"))
        }
        OptionButton {
            id: costsBtn
            objectName: "costsBtn"
            text: qsTr("Stage Costs")
            detail: qsTr("Subtotal, labour and total of every stage")
            onClicked: select.StackView.view.push(Qt.resolvedUrl("CostsView.qml"))
        }
        OptionButton {
            id: fullBillBtn
            objectName: "fullBillBtn"
            text: qsTr("Full bill of quantities")
            detail: qsTr("Every item by stage, priced; as PDF, CSV or XLSX")
            Accessible.name: text
            onClicked: select.StackView.view.push(Qt.resolvedUrl("FullBillView.qml"), {form: select.form})
        }
        OptionButton {
            id: pricesBtn
            objectName: "pricesBtn"
            text: qsTr("Prices")
            detail: qsTr("The unit prices, currency and labour rate of the estimate")
            Accessible.name: text
            onClicked: select.StackView.view.push(Qt.resolvedUrl("PricesView.qml"))
        }
        OptionButton {
            id: helpBtn
            objectName: "helpBtn"
            text: qsTr("Help")
            detail: qsTr("What the estimate covers, where its prices come from and how to save it")
            Accessible.name: text
            onClicked: select.openHelp()
        }
    }
    }

    component OptionButton: GreyFlatButtonSkin {
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.dp(96)
        font.pixelSize: Theme.dp(24)
        Accessible.description: detail
    }
}
