import QtQuick
import Korvane.App

// A button that shows only its icon, on a white face that fades to half strength while pressed.
FlatButtonSkin {
    minimumWidth: 56
    minimumHeight: 72
    showsLabel: false
    edgeColor: "#C8C8C8"
    icon.width: Theme.dp(36)
    icon.height: Theme.dp(36)
    faceGradient: null
    faceColor: "#FFFFFF"
    faceOpacity: skinState === "down" ? 0.5 : 1
}
