pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The stage costs: subtotal, labour and total of each stage and of the whole house, as the
// worksheet holds them when the screen is created. Entering hands the stage totals text to the
// share sheet at once.
ReportPage {
    id: costs
    objectName: "Costs"
    title: qsTr("Stage Costs")
    flickName: "costsFlick"
    bannerSource: "../../assets/reports/costs-banner.svg"
    bannerName: qsTr("Stage costs")
    shareText: qsTr("Share Stage Totals")

    // The eight stages, then all stages together; read once, like every report screen.
    readonly property StageFigures figures: Main.reports.stageFigures()

    function shareThis() {
        emailPanel.hide()
        Main.reports.shareStageTotals()
    }
    function price(amount: real): string { return Main.reports.moneyText(amount) }
    function explain(cell: string) { costs.StackView.view.push(Qt.resolvedUrl("ExplainView.qml"), { cell: cell }) }

    Component.onCompleted: confirmShare(shareThis)
    onShareClicked: shareThis()

    StageChart {
        id: stageChart
        Layout.fillWidth: true
        Layout.leftMargin: Theme.dp(12)
        Layout.rightMargin: Theme.dp(12)
        figures: costs.figures
    }
    Repeater {
        model: costs.figures.stages
        delegate: StageGroup {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.dp(12)
            Layout.rightMargin: Theme.dp(12)
            onExplainRequested: cell => costs.explain(cell)
        }
    }
    StageGroup {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.dp(12)
        Layout.rightMargin: Theme.dp(12)
        wholeHouse: true
        heading: costs.figures.wholeHouse.heading
        captions: costs.figures.wholeHouse.captions
        cells: costs.figures.wholeHouse.cells
        subtotal: costs.figures.wholeHouse.subtotal
        labour: costs.figures.wholeHouse.labour
        total: costs.figures.wholeHouse.total
    }
}
