import QtQuick

// A screen background: a picture tiled over the whole rectangle beneath the screen's content.
// Use it as a Page's background, or wrap content in it directly. Normal and disabled look the same.
Item {
    id: skin

    property url picture
    default property alias content: contentGroup.data

    state: enabled ? "normal" : "disabled"
    states: [State { name: "normal" }, State { name: "disabled" }]

    Image {
        id: backgroundRect
        objectName: "backgroundRect"
        anchors.fill: parent
        source: skin.picture
        fillMode: Image.Tile
        smooth: false
    }
    Item {
        id: contentGroup
        objectName: "contentGroup"
        anchors.fill: parent
    }
}
