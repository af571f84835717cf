import QtQuick

// A skin's picture, drawn over the whole of its item: decoded at the size it is drawn, once both
// sides are known. The first layout passes through sizes with a side of 0, and a decode at each
// would read the file again; a side that falls to 0 later keeps the last decode, none of which
// shows.
Image {
    // What is drawn; read once the item has both sides.
    property url picture

    readonly property int drawnWidth: Math.round(width)
    readonly property int drawnHeight: Math.round(height)
    property int decodeWidth: 0
    property int decodeHeight: 0
    // Set after the decode size, so that the first read is at that size.
    property bool sized: false
    onDrawnWidthChanged: resize()
    onDrawnHeightChanged: resize()
    sourceSize.width: decodeWidth
    sourceSize.height: decodeHeight
    source: sized ? picture : ""

    function resize(): void {
        if (drawnWidth <= 0 || drawnHeight <= 0)
            return
        decodeWidth = drawnWidth
        decodeHeight = drawnHeight
        sized = true
    }
}
