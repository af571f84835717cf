import QtQuick
import QtQuick.Templates as T
import Korvane.App

// A horizontal slider in the chrome colour: a groove that fills up to the thumb, and a value
// tip above the thumb while it is dragged. The sizes come from the track and the thumb alone,
// never from where the thumb stands, so moving it never changes the slider's measured size.
T.Slider {
    id: control
    objectName: "customHSlider"

    property color chrome: Theme.chrome
    // What the tip shows for the current value.
    property string dataTipText: Math.round(value).toString()
    property bool showDataTip: true

    readonly property string skinState: !enabled ? "disabled"
                                        : pressed ? "down"
                                        : hovered ? "over" : "up"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.dp(20), implicitBackgroundHeight + topInset + bottomInset,
                             implicitHandleHeight + topPadding + bottomPadding)
    padding: Theme.dp(2)
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5
    Accessible.name: dataTipText

    background: Item {
        objectName: "sliderTrack"
        implicitWidth: Theme.dp(200)
        implicitHeight: Theme.dp(20)
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: implicitHeight
        Rectangle {
            objectName: "trackGroove"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: Theme.dp(6)
            radius: height / 2
            color: Theme.lighten(control.chrome, 70)
            border.color: Theme.lighten(control.chrome, 40)
        }
        Rectangle {
            objectName: "trackFill"
            anchors.verticalCenter: parent.verticalCenter
            width: control.visualPosition * parent.width
            height: Theme.dp(6)
            radius: height / 2
            color: control.chrome
        }
    }

    handle: CustomHSliderThumbSkin {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        chrome: control.chrome
        skinState: control.skinState
    }

    CustomHSliderDataTip {
        objectName: "sliderDataTip"
        visible: control.showDataTip && control.pressed
        text: control.dataTipText
        chrome: control.chrome
        anchorX: control.handle.x + control.handle.width / 2
        anchorY: control.handle.y + control.handle.height / 2
    }
}
