import QtQuick
import Korvane.App

// A screen's scrolling area for people without a pointer: the control the keyboard moves onto is
// brought into view, and Page Up/Down, the arrows, Home and End scroll the area whenever the
// focused control inside it leaves those keys alone (or the area itself has the focus).
Flickable {
    id: flick

    // How far an arrow key scrolls.
    property real lineStep: Theme.dp(48)
    readonly property Item focusedItem: Window.activeFocusItem

    function maxY(): real { return Math.max(0, contentHeight - height) }
    function scrollTo(y: real) { contentY = Math.max(0, Math.min(maxY(), y)) }

    // Brings the item, with a margin around it, into view; items outside this area stay put.
    function showItem(item: Item): void {
        var p = item
        while (p && p !== flick.contentItem)
            p = p.parent
        if (!p || !item.visible)
            return
        const margin = Theme.dp(12)
        const top = item.mapToItem(flick.contentItem, 0, 0).y - margin
        const bottom = top + item.height + 2 * margin
        if (top < contentY)
            scrollTo(top)
        else if (bottom > contentY + height)
            scrollTo(bottom - height)
    }

    // A control focused by a press is in view already; scrolling it then would move it from
    // under the pointer before the release, and the press would click nothing.
    onFocusedItemChanged: if (focusedItem && !byPointer(focusedItem)) showItem(focusedItem)
    // Controls and text inputs keep why they took the focus; a plain item has no reason and
    // counts as moved to by the keyboard.
    // Left untyped: focusReason is the control's or the input's, not Item's, so the compiler
    // cannot compile the lookup whatever the parameter's type.
    function byPointer(item) {
        // qmllint disable
        return item.focusReason === Qt.MouseFocusReason
        // qmllint enable
    }

    // Brings a message that has just appeared into view once the layout has placed it: a layout
    // places what became visible only before the next frame, so this waits for that frame.
    property Item pendingReveal: null
    function reveal(item: Item): void { pendingReveal = item }
    Connections {
        target: flick.pendingReveal ? flick.Window.window : null
        function onFrameSwapped() {
            flick.showItem(flick.pendingReveal)
            flick.pendingReveal = null
        }
    }

    Keys.onPressed: (event) => {
        const page = height - 2 * lineStep
        switch (event.key) {
        case Qt.Key_PageDown: scrollTo(contentY + page); break
        case Qt.Key_PageUp: scrollTo(contentY - page); break
        case Qt.Key_Down: scrollTo(contentY + lineStep); break
        case Qt.Key_Up: scrollTo(contentY - lineStep); break
        case Qt.Key_Home: scrollTo(0); break
        case Qt.Key_End: scrollTo(maxY()); break
        default: return
        }
        event.accepted = true
    }
}
