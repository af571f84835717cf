import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Korvane.App

// The header bar in a window: its parts where the layout puts them, its measured height, its
// gradient and its buttons.
TestCase {
    id: testCase
    name: "HeaderBar"
    when: windowShown
    visible: true
    width: 480
    height: 300

    Component {
        id: barWithButtons
        HeaderBarSkin {
            width: 480
            navigation: HeaderBackButtonSkin { objectName: "back" }
            actions: HeaderActionButtonSkin { objectName: "action"; text: "Reports" }
        }
    }
    Component { id: bareBar; HeaderBarSkin { width: 480 } }
    Component {
        id: barWithContent
        HeaderBarSkin {
            width: 480
            title: "Hidden by the content"
            navigation: HeaderBackButtonSkin {}
            titleGroup: Text { objectName: "ownTitle"; anchors.fill: parent; text: "Own"; font.pixelSize: 80 }
        }
    }

    function test_shortTitleIsCentredOnTheBar() {
        const bar = createTemporaryObject(barWithButtons, testCase, { title: "Contact Us" })
        const title = findChild(bar, "titleDisplay")
        verify(title.visible)
        compare(title.x, Math.floor((480 - title.implicitWidth) / 2 + 0.5))
        compare(title.width, title.implicitWidth)
        verify(!title.truncated)
        // Centred on the bar even though the two groups differ in width.
        verify(findChild(bar, "action").width !== findChild(bar, "back").width)
        compare(findChild(bar, "navigationGroup").x, 0)
        const action = findChild(bar, "actionGroup")
        compare(action.x + action.width, 480)
    }

    function test_longTitleIsSqueezedAndCutShort() {
        const bar = createTemporaryObject(barWithButtons, testCase,
            { title: "A title much too long to fit between the two buttons of this bar" })
        const title = findChild(bar, "titleDisplay")
        const nav = findChild(bar, "navigationGroup")
        const action = findChild(bar, "actionGroup")
        compare(title.x, nav.width)
        compare(title.x + title.width, action.x)
        verify(title.truncated)
    }

    function test_noRoomHidesTheTitle() {
        const bar = createTemporaryObject(barWithButtons, testCase, { title: "Anything", width: 120 })
        verify(!findChild(bar, "titleDisplay").visible)
        verify(!findChild(bar, "titleGroup").visible)
    }

    function test_titleContentReplacesTheText() {
        const bar = createTemporaryObject(barWithContent, testCase)
        verify(!findChild(bar, "titleDisplay").visible)
        const group = findChild(bar, "titleGroup")
        verify(group.visible)
        compare(group.x, findChild(bar, "navigationGroup").width)
        compare(group.width, 480 - group.x)
        // Side padding of the 240-dpi row.
        compare(findChild(bar, "ownTitle").mapToItem(group, 0, 0).x, 4)
        // The content is taller than the table's height, so the bar grows to hold it.
        compare(bar.implicitHeight, findChild(bar, "ownTitle").implicitHeight)
    }

    function test_measuredHeightAndButtons() {
        const bare = createTemporaryObject(bareBar, testCase, { title: "T" })
        compare(bare.implicitHeight, 64)
        const bar = createTemporaryObject(barWithButtons, testCase, { title: "T" })
        compare(bar.height, 64)
        const back = findChild(bar, "back")
        compare(back.width, 64)
        compare(back.height, 64)
        compare(back.Layout.minimumHeight, 64)
        compare(back.leftPadding, 5)
        compare(back.topPadding, 0)
        compare(findChild(back, "buttonFill").color, Theme.chrome)
        compare(findChild(findChild(bar, "action"), "buttonFill").color, Qt.rgba(0, 0, 0, 0))
        // The shadow picture reaches one unit below the bar.
        compare(findChild(bar, "headerBackground").height, 65)
    }

    function test_gradientRunsFromLightenedChrome() {
        const bar = createTemporaryObject(barWithButtons, testCase, { title: "T" })
        const g = findChild(bar, "headerGradient")
        compare(g.y, 1)
        compare(g.height, bar.height - 2)
        // #1F4E79 moved 20 % of the way to white.
        compare(g.gradient.stops[0].color, Qt.color("#4c7194"))
        compare(g.gradient.stops[1].color, Theme.chrome)
        fuzzyCompare(g.gradient.stops[1].position, 80 / 255, 1e-6)
    }

    function test_buttonsShowTheirDownPictureWhilePressed() {
        const bar = createTemporaryObject(barWithButtons, testCase, { title: "T" })
        const back = findChild(bar, "back")
        let clicks = 0
        back.clicked.connect(() => ++clicks)
        verify(findChild(back, "upPicture").visible)
        mousePress(back)
        verify(findChild(back, "downPicture").visible)
        verify(!findChild(back, "upPicture").visible)
        mouseRelease(back)
        verify(findChild(back, "upPicture").visible)
        compare(clicks, 1)
    }
}
