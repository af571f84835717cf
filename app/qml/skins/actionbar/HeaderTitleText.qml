import QtQuick
import Korvane.App

// The header bar's title: one line where the bar has room for it; where it has not (a long title
// on a phone), two lines, and the type made smaller until the whole title fits the bar, so no
// title is cut short. An ellipsis is left only for a title that cannot fit at the smallest size.
// Its implicit width is always the whole title's on one line, which the bar's layout needs.
Text {
    id: titleText

    // A centred title is centred by the bar's placement, so the text itself stays left-aligned.
    property string titleAlign: "center"

    color: "white"
    font.family: "swissNormalCFF"
    font.bold: true
    font.pixelSize: Theme.dp(24)
    maximumLineCount: 2
    wrapMode: Text.WordWrap
    fontSizeMode: Text.Fit
    minimumPixelSize: Theme.dp(14)
    lineHeight: 0.9
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: titleAlign === "right" ? Text.AlignRight : Text.AlignLeft
    textFormat: Text.PlainText
    style: Text.Normal
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
