import QtQuick
import Korvane.App

// The slider's thumb, six rectangles deep: a shadow, a ring (the second solid fill), a face
// gradient (stops 1 to 4), a gloss gradient (stops 5 to 8) and a two-part grip. Over and down
// clear the gloss's last stop; over fades the ring, down turns it grey.
Item {
    id: thumb
    objectName: "sliderThumb"

    property color chrome: Theme.chrome
    // "up", "over", "down" or "disabled"; disabled looks like up.
    property string skinState: "up"
    readonly property bool active: skinState === "over" || skinState === "down"

    implicitWidth: Theme.dp(26)
    implicitHeight: Theme.dp(26)

    Rectangle {
        objectName: "thumbShadow"
        x: 0; y: Theme.dp(1)
        width: parent.width; height: parent.height
        radius: width / 2
        color: "black"
        opacity: 0.2
    }
    Rectangle {
        objectName: "thumbRing"
        anchors.fill: parent
        radius: width / 2
        color: thumb.skinState === "down" ? "#939393" : thumb.chrome
        opacity: thumb.skinState === "over" ? 0.22 : 1
    }
    Rectangle {
        objectName: "thumbFace"
        anchors.fill: parent
        anchors.margins: Theme.dp(3)
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: "#FFFFFF" }
            GradientStop { position: 0.45; color: "#F2F2F2" }
            GradientStop { position: 0.55; color: "#E2E2E2" }
            GradientStop { position: 1; color: "#D0D0D0" }
        }
    }
    Rectangle {
        objectName: "thumbGloss"
        anchors.fill: parent
        anchors.margins: Theme.dp(3)
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.withAlpha("white", 0.8) }
            GradientStop { position: 0.4; color: Theme.withAlpha("white", 0.2) }
            GradientStop { position: 0.6; color: "transparent" }
            GradientStop { position: 1; color: thumb.active ? "transparent" : Theme.withAlpha(thumb.chrome, 0.35) }
        }
    }
    Rectangle {
        objectName: "thumbGrip"
        anchors.centerIn: parent
        width: Theme.dp(8); height: width
        radius: width / 2
        color: thumb.chrome
    }
    Rectangle {
        objectName: "thumbGripShine"
        x: parent.width / 2 - Theme.dp(2); y: parent.height / 2 - Theme.dp(3)
        width: Theme.dp(3); height: width
        radius: width / 2
        color: "white"
        opacity: 0.5
    }
}
