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

    // What a screen reader is to be told of the line, %1 standing for the text; the text alone
    // unless given. Worked out once a pause ends, not on each keystroke.
    property alias spokenForm: pause.form
    // What it was told last; it follows the text once the text has held still for a pause.
    readonly property alias told: pause.told
    // True while a change waits for the pause.
    readonly property bool settling: pause.settling

    Accessible.role: Accessible.StatusBar
    Accessible.name: told

    TypingPause {
        id: pause
        target: statusText
        // About the gap a person leaves between numbers, not between keystrokes.
        interval: 1000
    }
}
