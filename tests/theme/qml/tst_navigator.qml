import QtQuick
import QtTest
import Korvane.App

// The tab bar and its tabs.
TestCase {
    id: testCase
    name: "TabStrip"
    when: windowShown
    visible: true
    width: 480
    height: 200

    Component {
        id: strip
        TabStripSkin {
            width: 480
            TabStripTabSkin { objectName: "first"; text: "Estimator"; icon.source: "qrc:/Korvane/App/assets/skins/tabEstimator.svg" }
            TabStripTabSkin { objectName: "middle"; text: "History"; icon.source: "qrc:/Korvane/App/assets/skins/tabHistory.svg" }
            TabStripTabSkin { objectName: "last"; text: "Contact Us"; icon.source: "qrc:/Korvane/App/assets/skins/tabContact.svg" }
        }
    }

    function test_tabsAtTheirSizeAndSideBySide() {
        const bar = createTemporaryObject(strip, testCase)
        const tabs = ["first", "middle", "last"].map(n => findChild(bar, n))
        for (const t of tabs) {
            compare(t.height, 74)
            compare(t.width, 114, "at most 114 wide")
            compare(t.topPadding, 4)
            compare(t.bottomPadding, 8)
            verify(t.visible)
        }
        compare(tabs[1].x, tabs[0].x + 114)
        compare(tabs[2].x, tabs[1].x + 114)
        // The row stands in the middle of the bar.
        const left = tabs[0].mapToItem(bar, 0, 0).x
        fuzzyCompare(left, (480 - 3 * 114) / 2, 0.5)
    }

    function test_selectionRecoloursTheIcon() {
        const bar = createTemporaryObject(strip, testCase)
        const first = findChild(bar, "first")
        const last = findChild(bar, "last")
        compare(bar.currentIndex, 0)
        compare(findChild(first, "tabIcon").color, Theme.chrome)
        compare(findChild(last, "tabIcon").color, Qt.color("white"))
        verify(findChild(first, "tabSelectedPicture").visible)
        verify(!findChild(last, "tabSelectedPicture").visible)
        compare(findChild(first, "tabSelectedPicture").source.toString().split("/").pop(), "tabSelected240.svg")

        mouseClick(last)
        compare(bar.currentIndex, 2)
        compare(findChild(last, "tabIcon").color, Theme.chrome)
        compare(findChild(first, "tabIcon").color, Qt.color("white"))
        verify(!findChild(first, "tabSelectedPicture").visible)
    }

    function test_wholeTabTakesTouches() {
        const bar = createTemporaryObject(strip, testCase)
        const middle = findChild(bar, "middle")
        const hit = findChild(middle, "tabHitArea")
        compare(hit.width, middle.width)
        compare(hit.height, middle.height)
        compare(hit.color.a, 0)
        // A corner far from the icon and the label still selects the tab.
        mouseClick(middle, 2, 2)
        compare(bar.currentIndex, 1)
    }

    function test_labelStandsOnTheBottomPaddingWithItsShadow() {
        const bar = createTemporaryObject(strip, testCase)
        const tab = findChild(bar, "middle")
        const label = findChild(tab, "tabLabel")
        const shadow = findChild(tab, "tabLabelShadow")
        const bottom = label.mapToItem(tab, 0, label.height).y
        compare(bottom, tab.height - tab.bottomPadding)
        compare(shadow.y, label.y + 1)
        compare(shadow.text, label.text)
    }

    function test_backgroundStepsAtTheMiddle() {
        const bar = createTemporaryObject(strip, testCase)
        const stops = findChild(bar, "tabStripGradient").gradient.stops
        compare(stops.length, 4)
        compare(stops[0].color, Qt.color("#41698d"))   // chrome lightened 15 %
        compare(stops[1].color, Qt.color("#356086"))   // lightened 10 %
        compare(stops[2].color, Theme.chrome)
        fuzzyCompare(stops[1].position, 125 / 255, 1e-6)
        fuzzyCompare(stops[2].position, 125 / 255, 1e-6)
        const dark = findChild(bar, "tabStripDarkLine")
        const light = findChild(bar, "tabStripLightLine")
        compare(bar.borderWeight, 1)
        compare(dark.y + dark.height / 2, 0.5)
        compare(light.y + light.height / 2, 1.5)
        compare(dark.opacity, 0.6)
        compare(light.opacity, 0.2)
    }
}
