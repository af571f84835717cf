import QtQuick
import QtTest
import Korvane.App

// Screen backgrounds, the splash screen's choices and the embedded fonts.
TestCase {
    id: testCase
    name: "Look"
    when: windowShown
    visible: true
    width: 480
    height: 854

    Component { id: titles; TitlesSkin { width: 200; height: 100 } }
    Component { id: callscr; CallscrSkin { width: 200; height: 100 } }
    Component { id: splash; SplashScreen { closesItself: false } }
    Component { id: wrapped; CallscrSkin { Text { objectName: "wrappedText"; text: "Over the stripes" } } }
    Component { id: fontProbe; Text { text: "Aa" } }

    function test_backgrounds_data() {
        return [
            { tag: "titles", skin: titles, picture: "bg.svg" },
            { tag: "callscr", skin: callscr, picture: "stripesMagenta.svg" }
        ]
    }
    function test_backgrounds(data) {
        const bg = createTemporaryObject(data.skin, testCase)
        const rect = findChild(bg, "backgroundRect")
        const content = findChild(bg, "contentGroup")
        compare(rect.source.toString().split("/").pop(), data.picture)
        tryCompare(rect, "status", Image.Ready)
        compare(rect.fillMode, Image.Tile)
        compare([rect.width, rect.height], [200, 100])
        // The picture lies beneath the content.
        const order = Array.from(bg.children)
        verify(order.indexOf(rect) < order.indexOf(content))
        compare(bg.state, "normal")
        bg.enabled = false
        compare(bg.state, "disabled")
        compare(rect.opacity, 1)
        compare(rect.visible, true)
    }

    function test_backgroundWrapsContent() {
        const bg = createTemporaryObject(wrapped, testCase)
        compare(findChild(bg, "wrappedText").parent, findChild(bg, "contentGroup"))
    }

    // Three pictures, two shapes each; every picture shows at its own size.
    function test_splashChoices_data() {
        return [
            { tag: "160 portrait", dpi: 150, w: 320, h: 480, picture: "splash160.svg", side: 200 },
            { tag: "160 landscape", dpi: 160, w: 480, h: 320, picture: "splash160.svg", side: 200 },
            { tag: "240 portrait", dpi: 240, w: 480, h: 854, picture: "splash240.svg", side: 300 },
            { tag: "240 landscape", dpi: 250, w: 854, h: 480, picture: "splash240.svg", side: 300 },
            { tag: "320 portrait", dpi: 320, w: 720, h: 1280, picture: "splash320.svg", side: 400 },
            { tag: "320 landscape", dpi: 480, w: 1280, h: 720, picture: "splash320.svg", side: 400 }
        ]
    }
    function test_splashChoices(data) {
        const s = createTemporaryObject(splash, testCase, { deviceDpi: data.dpi, width: data.w, height: data.h })
        const picture = findChild(s, "splashPicture")
        compare(picture.source.toString().split("/").pop(), data.picture)
        tryCompare(picture, "status", Image.Ready)
        compare([picture.width, picture.height], [data.side, data.side])
        compare(picture.x, Math.round((data.w - data.side) / 2))
        // Portrait lifts the picture above the middle; landscape centres it.
        const middle = picture.y + picture.height / 2
        if (data.w > data.h)
            compare(middle, data.h / 2)
        else
            verify(middle < data.h / 2)
    }

    function test_splashClosesWhenTapped() {
        const s = createTemporaryObject(splash, testCase, { width: 480, height: 854 })
        verify(s.visible)
        mouseClick(s)
        verify(!s.visible)
    }

    function test_splashClosesOnceTheAppHasDrawn() {
        const s = createTemporaryObject(splash, testCase, { width: 480, height: 854, closesItself: true })
        verify(s.visible)
        tryVerify(() => !s.visible)
    }

    // Each family is there twice, the second time with "CFF", and each serves its own style.
    function test_embeddedFonts_data() {
        return [
            { tag: "swissNormal", family: "swissNormal", bold: false, italic: false },
            { tag: "swissNormal bold", family: "swissNormal", bold: true, italic: false },
            { tag: "thinNormal", family: "thinNormal", bold: false, italic: false },
            { tag: "thinItalics", family: "thinItalics", bold: false, italic: true }
        ]
    }
    function test_embeddedFonts(data) {
        for (const family of [data.family, data.family + "CFF"]) {
            verify(Qt.fontFamilies().includes(family), family + " is registered")
            const probe = createTemporaryObject(fontProbe, testCase,
                { "font.family": family, "font.bold": data.bold, "font.italic": data.italic })
            compare(probe.fontInfo.family, family)
            compare(probe.fontInfo.bold, data.bold)
            compare(probe.fontInfo.italic, data.italic)
        }
    }
}
