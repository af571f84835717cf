import QtQuick
import QtTest
import Korvane.App

// The slider: its least height, a size that does not follow the thumb, the value tip and the
// thumb's states.
TestCase {
    id: testCase
    name: "Slider"
    when: windowShown
    visible: true
    width: 480
    height: 200

    Component { id: slider; CustomHSliderSkin { x: 40; y: 100; width: 300; from: 0; to: 100 } }

    function test_measuredSizeIgnoresTheThumb() {
        const s = createTemporaryObject(slider, testCase)
        verify(s.implicitHeight >= 20)
        const size = [s.implicitWidth, s.implicitHeight]
        for (const v of [0, 37, 100]) {
            s.value = v
            compare([s.implicitWidth, s.implicitHeight], size, "at " + v)
        }
    }

    function test_dataTipAboveTheThumbWhileDragging() {
        const s = createTemporaryObject(slider, testCase, { value: 50 })
        const tip = findChild(s, "sliderDataTip")
        verify(!tip.visible)
        const thumb = s.handle
        mousePress(thumb, thumb.width / 2, thumb.height / 2)
        verify(tip.visible)
        verify(tip.width >= 40)
        verify(tip.height >= 24)
        compare(tip.y, thumb.y + thumb.height / 2 - 34)
        compare(tip.x + tip.width / 2, thumb.x + thumb.width / 2)
        compare(findChild(tip, "dataTipLabel").text, Math.round(s.value).toString())
        mouseMove(thumb, thumb.width / 2 + 60, thumb.height / 2)
        compare(findChild(tip, "dataTipLabel").text, Math.round(s.value).toString())
        compare(tip.x + tip.width / 2, thumb.x + thumb.width / 2, "the tip follows the thumb")
        mouseRelease(thumb, thumb.width / 2, thumb.height / 2)
        verify(!tip.visible)
    }

    function test_thumbStates() {
        mouseMove(testCase, 1, 1)
        const s = createTemporaryObject(slider, testCase, { value: 20 })
        const thumb = s.handle
        const ring = findChild(thumb, "thumbRing")
        const lastStop = () => findChild(thumb, "thumbGloss").gradient.stops[3].color
        compare(ring.opacity, 1)
        compare(ring.color, Theme.chrome)
        verify(lastStop().a > 0)
        const upStop = lastStop()

        mouseMove(thumb, thumb.width / 2, thumb.height / 2)
        compare(s.skinState, "over")
        compare(ring.opacity, 0.22)
        compare(lastStop().a, 0)

        mousePress(thumb, thumb.width / 2, thumb.height / 2)
        compare(s.skinState, "down")
        compare(ring.color, Qt.color("#939393"))
        compare(ring.opacity, 1)
        compare(lastStop().a, 0)
        mouseRelease(thumb, thumb.width / 2, thumb.height / 2)

        mouseMove(testCase, 1, 1)
        s.enabled = false
        compare(s.opacity, 0.5)
        compare(ring.opacity, 1, "disabled draws the thumb as up")
        compare(ring.color, Theme.chrome)
        compare(lastStop(), upStop)
    }
}
