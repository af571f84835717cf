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

    // The six choices: three pictures, each placed for the two shapes of screen.
    readonly property var choices: [
        { dpi: 160, shape: "portrait",  picture: "splash160.svg", centreAt: 0.42 },
        { dpi: 160, shape: "landscape", picture: "splash160.svg", centreAt: 0.5 },
        { dpi: 240, shape: "portrait",  picture: "splash240.svg", centreAt: 0.42 },
        { dpi: 240, shape: "landscape", picture: "splash240.svg", centreAt: 0.5 },
        { dpi: 320, shape: "portrait",  picture: "splash320.svg", centreAt: 0.42 },
        { dpi: 320, shape: "landscape", picture: "splash320.svg", centreAt: 0.5 }
    ]
    readonly property var choice: choices.find(c => c.dpi === densityClass && c.shape === shape)
    // False keeps the splash up until it is tapped, for pictures of it.
    property bool closesItself: true

    color: "white"

    Image {
        id: picture
        objectName: "splashPicture"
        source: "qrc:/Korvane/App/assets/splash/" + splash.choice.picture
        width: implicitWidth / Screen.devicePixelRatio
        height: implicitHeight / Screen.devicePixelRatio
        x: Math.round((splash.width - width) / 2)
        y: Math.round(splash.height * splash.choice.centreAt - height / 2)
    }

    TapHandler { onTapped: splash.visible = false }

    Connections {
        target: splash.Window.window
        enabled: splash.closesItself && splash.visible
        function onFrameSwapped() { splash.visible = false }
    }
}
