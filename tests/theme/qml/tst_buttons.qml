import QtQuick
import QtTest
import Korvane.App

// The six flat button skins: their least sizes, getMinH, the colours of each state and the
// detail line.
TestCase {
    id: testCase
    name: "FlatButtons"
    when: windowShown
    visible: true
    width: 480
    height: 400

    Component { id: olive; OliveCustomSkin {} }
    Component { id: red; RedFlatButtonSkin {} }
    Component { id: grey; GreyFlatButtonSkin {} }
    Component { id: green; GreenFlatButtonSkin {} }
    Component { id: magenta; MagentaFlatButtonSkin {} }
    Component { id: iconOnly; IconCustomSkin {} }

    function stopColours(button) {
        const face = findChild(button, "faceFill")
        return Array.from(face.gradient.stops, s => s.color.toString())
    }

    function enter(button) { mouseMove(button, button.width / 2, button.height / 2) }
    function leave() { mouseMove(testCase, testCase.width - 1, testCase.height - 1) }

    function test_minimumSizes_data() {
        return [
            { tag: "olive", skin: olive, minW: 56, minH: 72 },
            { tag: "red", skin: red, minW: 36, minH: 56 },
            { tag: "grey", skin: grey, minW: 36, minH: 56 },
            { tag: "green", skin: green, minW: 36, minH: 56 },
            { tag: "magenta", skin: magenta, minW: 64, minH: 56 },
            { tag: "icon", skin: iconOnly, minW: 56, minH: 72 }
        ]
    }
    function test_minimumSizes(data) {
        const empty = createTemporaryObject(data.skin, testCase)
        compare(empty.getMinH(), data.minH)
        // With nothing to show the button keeps its least size ...
        compare(empty.implicitWidth, data.minW)
        compare(empty.implicitHeight, data.minH)
        // ... and a long label widens it without lowering its height.
        const wide = createTemporaryObject(data.skin, testCase, { text: "A label far wider than any least width" })
        verify(wide.implicitWidth >= data.minW)
        compare(wide.implicitHeight, data.minH)
        if (data.tag !== "icon")
            verify(wide.implicitWidth > data.minW, "the label widens the button")
    }

    // Each coloured skin's four stops in up, over and down; up is this app's own choice, the
    // other two are fixed.
    function test_colouredStates_data() {
        return [
            { tag: "red", skin: red,
              over: ["#770000", "#770000", "#440000", "#440000"], down: ["#770000", "#770000", "#770000", "#770000"] },
            { tag: "grey", skin: grey,
              over: ["#cccccc", "#cccccc", "#bbbbbb", "#bbbbbb"], down: ["#777777", "#777777", "#777777", "#777777"] },
            { tag: "green", skin: green,
              over: ["#007700", "#007700", "#004400", "#004400"], down: ["#007700", "#007700", "#007700", "#007700"] },
            { tag: "magenta", skin: magenta,
              over: ["#bb0077", "#bb0077", "#bb0077", "#bb0077"], down: ["#bb0077", "#bb0077", "#bb0077", "#bb0077"] }
        ]
    }
    function test_colouredStates(data) {
        leave()
        const b = createTemporaryObject(data.skin, testCase, { text: "Go", x: 20, y: 20 })
        compare(b.skinState, "up")
        const up = stopColours(b)
        compare(up.length, 4)
        verify(String(up) !== String(data.over), "up differs from over")

        enter(b)
        compare(b.skinState, "over")
        compare(stopColours(b), data.over)

        mousePress(b, b.width / 2, b.height / 2)
        compare(b.skinState, "down")
        compare(stopColours(b), data.down)
        // What is drawn, not only what is declared: the face shows the one colour of its stops.
        waitForRendering(b)
        compare(grabImage(b).pixel(4, b.height / 2), Qt.color(data.down[0]))
        mouseRelease(b, b.width / 2, b.height / 2)
        compare(stopColours(b), data.over)

        leave()
        compare(stopColours(b), up)
        compare(b.opacity, 1)
        b.enabled = false
        compare(b.skinState, "disabled")
        compare(b.opacity, 0.6)
        compare(stopColours(b), up)
    }

    function test_oliveFadesItsFiveStopsWhenDown() {
        leave()
        const b = createTemporaryObject(olive, testCase, { text: "Olive", x: 20, y: 20 })
        const alphas = () => Array.from(findChild(b, "faceFill").gradient.stops, s => s.color.a)
        compare(findChild(b, "faceFill").gradient.stops.length, 5)
        for (const a of alphas()) fuzzyCompare(a, 1, 0.01)
        const up = stopColours(b)
        enter(b)
        compare(stopColours(b), up, "over looks like up")
        mousePress(b, b.width / 2, b.height / 2)
        for (const a of alphas()) fuzzyCompare(a, 0.5, 0.01)
        mouseRelease(b, b.width / 2, b.height / 2)
        for (const a of alphas()) fuzzyCompare(a, 1, 0.01)
        b.enabled = false
        compare(b.opacity, 0.6)
    }

    function test_iconSkinFadesItsSecondFillAndShowsNoLabel() {
        leave()
        const b = createTemporaryObject(iconOnly, testCase, {
            text: "Call", x: 20, y: 20, "icon.source": "qrc:/Korvane/App/assets/skins/contactPhone.svg" })
        const face = findChild(b, "faceFill")
        const edge = findChild(b, "edgeFill")
        verify(!findChild(b, "labelDisplay").visible)
        verify(findChild(b, "iconDisplay").visible)
        compare(face.opacity, 1)
        enter(b)
        compare(face.opacity, 1, "over looks like up")
        mousePress(b, b.width / 2, b.height / 2)
        compare(face.opacity, 0.5)
        compare(edge.opacity, 1, "only the second fill fades")
        mouseRelease(b, b.width / 2, b.height / 2)
        compare(face.opacity, 1)
    }

    // The second line shows only with a detail, in the thin family; without one it is hidden
    // and takes the label's font, so that no font is made at start-up for a line never shown.
    function test_detailLineOnlyWithADetail() {
        const b = createTemporaryObject(green, testCase, { text: "Costs" })
        const label = findChild(b, "labelDisplay")
        const detail = findChild(b, "detailDisplay")
        verify(!detail.visible)
        compare(detail.font.family, label.font.family)
        compare(detail.font.pixelSize, label.font.pixelSize)
        compare(detail.font.bold, label.font.bold)
        const withoutDetail = b.implicitHeight

        b.detail = "Subtotal, labour and total of every stage"
        verify(detail.visible)
        compare(detail.font.family, "thinNormal")
        compare(detail.font.pixelSize, Math.trunc(Theme.dp(15)))
        compare(detail.font.bold, false)
        compare(label.font.family, "swissNormal", "the label keeps its own")
        // The row's layout takes the line at its next polish.
        tryVerify(() => b.implicitHeight > withoutDetail, 1000, "the detail takes a line of its own")

        b.detail = ""
        verify(!detail.visible)
        compare(detail.font.family, label.font.family)
        tryCompare(b, "implicitHeight", withoutDetail)
    }

    function test_labelShowsOnEveryOtherSkin() {
        for (const skin of [olive, red, grey, green, magenta]) {
            const b = createTemporaryObject(skin, testCase, { text: "Send" })
            const label = findChild(b, "labelDisplay")
            verify(label.visible)
            compare(label.text, "Send")
            compare(label.font.family, "swissNormal")
        }
    }
}
