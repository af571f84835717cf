import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The stage costs: subtotal, labour and total of each stage and of the whole house, as the
// worksheet holds them when the screen is created. Entering hands the stage totals text to the
// share sheet at once.
Page {
    id: costs
    objectName: "Costs"
    title: qsTr("Stage Costs")
    Accessible.name: title
    font.pixelSize: Main.dp(20)

    // The eight stages, then all stages together; read once, like every report screen.
    readonly property var figures: Main.stageFigures()

    function shareThis() {
        emlholder.hide()
        Main.shareStageTotals()
    }
    function price(amount) { return Main.moneyText(amount) }
    function getH() { return 342 * (Main.width > 0 ? Main.width : Window.width) / 850 }

    Component.onCompleted: shareThis()
    StackView.onDeactivated: emlholder.leave()

    background: TitlesSkin {}

    header: ScreenHeader {
        title: costs.title
        navigation: HeaderBackButtonSkin {
            id: backBtn
            objectName: "backBtn"
            onClicked: costs.StackView.view.pop()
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
        objectName: "costsFlick"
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
                Layout.preferredHeight: costs.getH()
                source: "../../assets/reports/costs-banner.svg"
                sourceSize.width: 850
                fillMode: Image.PreserveAspectCrop
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Stage costs")
            }
            MagentaFlatButtonSkin {
                id: shareBtn
                objectName: "shareBtn"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(column.width - Main.dp(24), Main.dp(360))
                text: qsTr("Share Stage Totals")
                Accessible.name: text
                onClicked: costs.shareThis()
            }
            EmailPanel {
                id: emlholder
                Layout.fillWidth: true
                Layout.leftMargin: Main.dp(12)
                Layout.rightMargin: Main.dp(12)
            }
            StageChart {
                id: stageChart
                Layout.fillWidth: true
                Layout.leftMargin: Main.dp(12)
                Layout.rightMargin: Main.dp(12)
                figures: costs.figures
            }
            Repeater {
                model: costs.figures
                delegate: StageGroup {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.leftMargin: Main.dp(12)
                    Layout.rightMargin: Main.dp(12)
                    figure: modelData
                    wholeHouse: index === costs.figures.length - 1
                    price: costs.price
                }
            }
        }
    }
}
