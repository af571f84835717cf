import QtQuick
import Korvane.App

// A screen's scrolling area for people without a pointer: the control the keyboard moves onto is
// brought into view, and Page Up/Down, the arrows, Home and End scroll the area whenever the
// focused control inside it leaves those keys alone (or the area itself has the focus).
Flickable {
    id: flick

    // How far an arrow key scrolls.
    property real lineStep: Main.dp(48)
    readonly property Item focusedItem: Window.activeFocusItem

    function maxY() { return Math.max(0, contentHeight - height) }
    function scrollTo(y) { contentY = Math.max(0, Math.min(maxY(), y)) }

    // Brings the item, with a margin around it, into view; items outside this area stay put.
    function showItem(item) {
        let p = item
        while (p && p !== flick.contentItem)
            p = p.parent
        if (!p || !item.visible)
            return
        const margin = Main.dp(12)
        const top = item.mapToItem(flick.contentItem, 0, 0).y - margin
        const bottom = top + item.height + 2 * margin
        if (top < contentY)
            scrollTo(top)
        else if (bottom > contentY + height)
            scrollTo(bottom - height)
    }

    onFocusedItemChanged: showItem(focusedItem)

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
