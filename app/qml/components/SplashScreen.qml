import QtQuick
import QtQuick.Window
import Korvane.App

// The splash: the emblem drawn for the screen's density class, shown at its own size in device
// pixels (never scaled with the layouts), on white. Portrait screens lift it above the middle,
// where the eye lands first; landscape screens, short as they are, keep it centred.
// It covers start-up: it closes itself once a frame with it has reached the screen (the app is
// complete by then), or as soon as it is tapped.
Rectangle {
    id: splash
    objectName: "splashScreen"

    // The screen's density class in dots per inch: Main scales 240-dpi layouts by the class over
    // 240, in device pixels.
    property real deviceDpi: Theme.dpi * Theme.scale * Screen.devicePixelRatio
    readonly property int densityClass: deviceDpi < 200 ? 160 : deviceDpi < 280 ? 240 : 320
    readonly property string shape: width > height ? "landscape" : "portrait"

    // One picture per density class, placed for the shape of the screen: the emblem's centre at
    // this fraction of the height.
    readonly property string pictureFile: "splash" + densityClass + ".svg"
    readonly property real centreAt: shape === "portrait" ? 0.42 : 0.5
    // False keeps the splash up until it is tapped, for pictures of it.
    property bool closesItself: true

    color: "white"

    Image {
        id: picture
        objectName: "splashPicture"
        source: "qrc:/Korvane/App/assets/splash/" + splash.pictureFile
        width: implicitWidth / Screen.devicePixelRatio
        height: implicitHeight / Screen.devicePixelRatio
        x: Math.round((splash.width - width) / 2)
        y: Math.round(splash.height * splash.centreAt - height / 2)
    }

    TapHandler { onTapped: splash.visible = false }

    Connections {
        target: splash.Window.window
        enabled: splash.closesItself && splash.visible
        function onFrameSwapped() { splash.visible = false }
    }
}
