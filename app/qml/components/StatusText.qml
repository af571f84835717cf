import QtQuick
import Korvane.App

// A line that changes while the user types, such as the grand total, told to a screen reader as
// a polite status: once the typing has paused, and only when what it would say differs from what
// it said last. A name that followed every keystroke would have the reader start afresh on each.
//
// A Text rather than a Label: Qt Quick Controls gives every Label the static-text role whatever
// Accessible.role says, and a static text is no status.
Text {
    id: statusText

    // What a screen reader is to be told of the line; what it shows unless given.
    property string spoken: text
    // What it was told last; it follows spoken once spoken has held still for a pause.
    property string told
    // True while a change waits for the pause.
    readonly property bool settling: pause.running

    Accessible.role: Accessible.StatusBar
    Accessible.name: told

    Component.onCompleted: told = spoken
    onSpokenChanged: pause.restart()

    Timer {
        id: pause
        // About the gap a person leaves between numbers, not between keystrokes.
        interval: 1000
        onTriggered: statusText.told = statusText.spoken
    }
}
