import QtQuick
import Korvane.App

// The olive button: a five-stop face that fades to half strength while pressed; hovering does
// not change it.
FlatButtonSkin {
    id: control
    minimumWidth: 56
    minimumHeight: 72
    edgeColor: "#4A5520"

    readonly property var oliveStops: ["#B8C46E", "#A2B24F", "#8E9E3E", "#7C8C32", "#6B7A28"]
    readonly property var olivePositions: [0, 0.3, 0.5, 0.75, 1]
    readonly property real stopAlpha: skinState === "down" ? 0.5 : 1

    faceGradient: Gradient {
        GradientStop { position: control.olivePositions[0]; color: Theme.withAlpha(control.oliveStops[0], control.stopAlpha) }
        GradientStop { position: control.olivePositions[1]; color: Theme.withAlpha(control.oliveStops[1], control.stopAlpha) }
        GradientStop { position: control.olivePositions[2]; color: Theme.withAlpha(control.oliveStops[2], control.stopAlpha) }
        GradientStop { position: control.olivePositions[3]; color: Theme.withAlpha(control.oliveStops[3], control.stopAlpha) }
        GradientStop { position: control.olivePositions[4]; color: Theme.withAlpha(control.oliveStops[4], control.stopAlpha) }
    }
}
