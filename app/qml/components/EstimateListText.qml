import QtQuick
import QtQuick.Controls
import Korvane.App

// A saved estimate's name and, drawn over it, its message. The message starts with a line break,
// so it puts the date on the line below the name.
Item {
    id: estimateListText

    required property string label
    required property string message
    // Other files than saves are listed in a paler colour.
    property color labelColour: Theme.headingText

    implicitHeight: Math.max(nameText.implicitHeight, messageText.implicitHeight)

    Label {
        id: nameText
        objectName: "label"
        // The row that shows these texts says them, in one line.
        Accessible.ignored: true
        width: parent.width
        text: estimateListText.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: Theme.dp(22)
        font.bold: true
        color: estimateListText.labelColour
    }
    Label {
        id: messageText
        objectName: "listsmsMessage"
        Accessible.ignored: true
        width: parent.width
        text: estimateListText.message
        textFormat: Text.PlainText
        // A date longer than a narrow row goes on to the next line rather than under the
        // row's buttons.
        wrapMode: Text.Wrap
        // The "listsmsMessage" style: smaller and grey. Its lines are as tall as the
        // label's, so the date's line starts right under the name.
        font.pixelSize: Theme.dp(17)
        lineHeightMode: Text.FixedHeight
        lineHeight: nameText.implicitHeight
        color: Theme.mutedText
    }
}
