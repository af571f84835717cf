pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// How one figure was worked out: the rule in words, its formula, the formula with the user's
// numbers, and each term, which opens its own explanation when a rule computes it, down to the
// room sizes the user typed.
Page {
    id: explainView
    objectName: "ExplainView"
    // The cell of the figure ("D39", "E213"); set as the screen is pushed.
    property string cell
    readonly property CellExplanation explanation: Main.reports.explainCell(cell)

    title: qsTr("How it was worked out")
    Accessible.name: title
    font.pixelSize: Theme.dp(20)

    function openTerm(termCell: string) {
        explainView.StackView.view.push(Qt.resolvedUrl("ExplainView.qml"), { cell: termCell })
    }

    background: TitlesSkin {}

    header: ScreenHeader {
        title: explainView.title
        navigation: HeaderBackButtonSkin {
            id: backBtn
            objectName: "backBtn"
            Accessible.name: qsTr("Back")
            onClicked: explainView.StackView.view.pop()
        }
    }

    Flickable {
        id: explainFlick
        objectName: "explainFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.dp(24)
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Theme.dp(12)
            width: parent.width - Theme.dp(24)
            spacing: Theme.dp(10)

            Label {
                id: figureName
                objectName: "figureName"
                Layout.fillWidth: true
                Layout.topMargin: Theme.dp(12)
                text: explainView.explanation.found ? explainView.explanation.name
                                                    : qsTr("No rule works out %1.").arg(explainView.cell)
                font.bold: true
                wrapMode: Text.Wrap
                Accessible.name: text
                // The figure's value below reads the name with the value, once.
                Accessible.ignored: explainView.explanation.found
            }
            Label {
                id: figureValue
                objectName: "figureValue"
                visible: explainView.explanation.found
                text: explainView.explanation.valueText
                font.pixelSize: Theme.dp(30)
                Accessible.name: figureName.text + " " + text
            }
            Label {
                id: words
                objectName: "words"
                Layout.fillWidth: true
                visible: explainView.explanation.found
                text: explainView.explanation.words
                wrapMode: Text.Wrap
                Accessible.name: text
            }
            Pane {
                id: formulaPane
                objectName: "formulaPane"
                Layout.fillWidth: true
                visible: explainView.explanation.found
                Accessible.name: qsTr("Formula")
                background: Rectangle { color: Theme.card; radius: Theme.dp(4); border.color: Theme.cardBorder }
                ColumnLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: Theme.dp(6)
                    Label {
                        id: formula
                        objectName: "formula"
                        Layout.fillWidth: true
                        text: "= " + explainView.explanation.expression
                        wrapMode: Text.Wrap
                        Accessible.name: qsTr("Formula: %1").arg(text)
                    }
                    Label {
                        id: withNumbers
                        objectName: "withNumbers"
                        Layout.fillWidth: true
                        text: "= " + explainView.explanation.withNumbers
                        wrapMode: Text.Wrap
                        color: Theme.linkText
                        Accessible.name: qsTr("With your numbers: %1").arg(text)
                    }
                }
            }
            Label {
                id: costLine
                objectName: "costLine"
                Layout.fillWidth: true
                visible: explainView.explanation.priced
                text: explainView.explanation.costText + "\n" + explainView.explanation.labourText
                wrapMode: Text.Wrap
                Accessible.name: text
            }
            Label {
                id: termsHeading
                objectName: "termsHeading"
                visible: explainView.explanation.terms.count > 0
                text: qsTr("Where")
                font.bold: true
                Accessible.name: text
            }
            Repeater {
                model: explainView.explanation.terms
                delegate: ItemDelegate {
                    id: term
                    required property string name
                    required property string cell
                    required property string valueText
                    required property bool derived
                    objectName: "term_" + term.cell
                    Layout.fillWidth: true
                    // Room sizes and prices are what the user typed or chose: nothing below them.
                    enabled: term.derived
                    text: term.name + " = " + term.valueText + (term.derived ? "  ›" : "")
                    font.pixelSize: Theme.dp(18)
                    // Wrapped, so that a long name or value still shows its link mark.
                    contentItem: Label {
                        text: term.text
                        font: term.font
                        wrapMode: Text.Wrap
                        color: term.enabled ? Theme.linkText : Theme.plainTermText
                        // A term that opens nothing is read as the text it is, not as a list item
                        // that does nothing; one that opens is read as its delegate alone.
                        Accessible.ignored: term.enabled
                        Accessible.name: term.Accessible.name
                    }
                    Accessible.ignored: !term.enabled
                    Accessible.name: term.name + " " + term.valueText
                    Accessible.description: term.derived ? qsTr("Opens how it was worked out") : qsTr("As entered")
                    onClicked: explainView.openTerm(term.cell)
                    // A list item has no press of its own for a screen reader to use.
                    Accessible.onPressAction: explainView.openTerm(term.cell)
                }
            }
        }
    }
}
