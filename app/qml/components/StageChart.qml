pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The stage totals as bars, longest for the dearest stage: where the money goes is
// quicker to see here than in 27 figures. Each bar carries its stage's total at its end, so a
// bar can be read without looking for its figure below. The lengths come ready from
// Main.reports.stageFigures().
Pane {
    id: stageChart
    objectName: "stageChart"
    Accessible.role: Accessible.Chart
    Accessible.name: qsTr("Stage totals chart")

    // Main.reports.stageFigures(): its stages are drawn, the whole house is not.
    required property StageFigures figures
    property color barColor: Theme.chrome
    property color topColor: Theme.seriesB
    readonly property bool empty: figures.empty

    // The names take this share of a bar's line, beside their bars; when the longest name would
    // not fit there (a small phone), every name goes above its bar, whole, so the bars still
    // start level with each other.
    readonly property real nameShare: 0.36
    readonly property font nameFont: Qt.font({ family: stageChart.font.family, pixelSize: Theme.dp(18) })
    readonly property real widestName: {
        var widest = 0
        for (var i = 0; i < figures.names.length; ++i)
            widest = Math.max(widest, nameMetrics.advanceWidth(figures.names[i]))
        return widest
    }
    readonly property bool namesAbove: widestName > Math.round(availableWidth * nameShare)
    FontMetrics { id: nameMetrics; font: stageChart.nameFont }
    // The figures at the bars' ends; the bars leave room for the widest of them.
    readonly property font figureFont: Qt.font({ family: stageChart.font.family, pixelSize: Theme.dp(15) })
    readonly property real widestFigure: {
        var widest = 0
        for (var i = 0; i < figures.totalTexts.length; ++i)
            widest = Math.max(widest, figureMetrics.advanceWidth(figures.totalTexts[i]))
        return widest
    }
    FontMetrics { id: figureMetrics; font: stageChart.figureFont }

    padding: Theme.dp(10)
    background: Rectangle { color: Theme.card; radius: Theme.dp(4); border.color: Theme.cardBorder }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: Theme.dp(6)

        Label {
            text: qsTr("Stage totals")
            font.bold: true
        }
        Repeater {
            model: stageChart.figures.stages
            delegate: Item {
                id: barRow
                required property string name
                required property string totalText
                required property real fraction
                required property int index
                objectName: "bar" + index
                Layout.fillWidth: true
                implicitHeight: stageChart.namesAbove ? stageName.implicitHeight + Theme.dp(4) + track.height : Theme.dp(30)
                Accessible.role: Accessible.StaticText
                Accessible.name: name + ": " + totalText

                Label {
                    id: stageName
                    // The bar's own name says it.
                    Accessible.ignored: true
                    width: stageChart.namesAbove ? barRow.width : Math.round(barRow.width * stageChart.nameShare)
                    y: stageChart.namesAbove ? 0 : (barRow.height - height) / 2
                    text: barRow.name
                    elide: Text.ElideRight
                    font: stageChart.nameFont
                }
                Item {
                    id: track
                    x: stageChart.namesAbove ? 0 : stageName.width + Theme.dp(8)
                    y: stageChart.namesAbove ? stageName.height + Theme.dp(4) : (barRow.height - height) / 2
                    width: barRow.width - x
                    height: Theme.dp(18)
                    Rectangle {
                        id: fill
                        objectName: "barFill"
                        height: parent.height
                        width: Math.max(0, track.width - stageChart.widestFigure - Theme.dp(6)) * barRow.fraction
                        radius: Theme.dp(2)
                        color: barRow.fraction >= 1 ? stageChart.topColor : stageChart.barColor
                    }
                    Label {
                        objectName: "barFigure"
                        // The bar's own name says it.
                        Accessible.ignored: true
                        x: fill.width + Theme.dp(6)
                        anchors.verticalCenter: parent.verticalCenter
                        text: barRow.totalText
                        font: stageChart.figureFont
                        color: Theme.captionText
                    }
                }
            }
        }
        Label {
            objectName: "stageChartEmpty"
            visible: stageChart.empty
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            color: Theme.captionText
            text: qsTr("No costs yet: tick a room and give its size on the estimator.")
        }
    }
}
