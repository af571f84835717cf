import QtQuick
import Korvane.App

// The header bar's title: one line, cut short with an ellipsis when the bar gives it less room
// than it asks for. Its implicit width is always the whole title's, which the bar's layout needs.
Text {
    id: titleText

    // A centred title is centred by the bar's placement, so the text itself stays left-aligned.
    property string titleAlign: "center"

    color: "white"
    font.family: "swissNormalCFF"
    font.bold: true
    font.pixelSize: Theme.dp(24)
    maximumLineCount: 1
    wrapMode: Text.NoWrap
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: titleAlign === "right" ? Text.AlignRight : Text.AlignLeft
    textFormat: Text.PlainText
    style: Text.Normal
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
