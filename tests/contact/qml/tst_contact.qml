import QtQuick
import QtQuick.Controls
import QtTest
import Korvane.App

// The contact screen on the real Main: each button, tapped, reaches the platform with the
// maker's address of this run (set by the test runner) or the engine's text.
TestCase {
    id: testCase
    name: "ContactView"
    when: windowShown
    visible: true
    width: 480
    height: 854

    RecordingPlatform { id: recorder }
    Component { id: stack; StackView { anchors.fill: parent } }
    Component { id: contactScreen; ContactView {} }
    Component { id: otherScreen; Page { title: "Before" } }

    property var previousPlatform

    function init() {
        previousPlatform = Main.platform
        Main.platform = recorder
        recorder.clear()
    }
    function cleanup() { Main.platform = previousPlatform }

    function showContact() {
        const s = createTemporaryObject(stack, testCase)
        s.push(contactScreen)
        // A stack in the middle of a transition takes no touches.
        tryCompare(s, "busy", false)
        return { stack: s, view: s.currentItem }
    }

    function tap(view, name) {
        const button = findChild(view, name)
        verify(button, name)
        // Bring it into view first: the list may run below the screen's edge.
        const flick = findChild(view, "contactFlick")
        const top = button.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(top - 8, flick.contentHeight - flick.height))
        mouseClick(button)
    }

    function test_titleAndButtonsInOrder() {
        const view = showContact().view
        compare(view.title, "Contact Us")
        compare(findChild(view, "titleDisplay").text, "Contact Us")
        verify(findChild(view, "menuBackBtn"))
        const names = ["telBtn", "smsBtn", "twBtn", "fbBtn", "emailBtn", "webBtn", "shareBtn"]
        const tops = names.map(n => findChild(view, n).mapToItem(view, 0, 0).y)
        for (let i = 1; i < tops.length; ++i)
            verify(tops[i] > tops[i - 1], names[i] + " below " + names[i - 1])
    }

    // A recorded call's fields that hold something: a call gives only the fields of its kind.
    function given(call) {
        const fields = {}
        for (const name of ["kind", "title", "text", "chooserTitle", "body", "number", "url", "path", "mimeType"])
            if (call[name] !== "")
                fields[name] = call[name]
        return fields
    }

    function test_eachKeyReachesThePlatform_data() {
        const recommendation = "Now you can specify the design of your own house within your budget as the very "
            + "first step in building your dream house. You can download the app via store.test: \n\n"
            + "https://store.test/app?id=maker\nPowered by Korvane Architectural"
        return [
            { tag: "tel", button: "telBtn", call: { kind: "open", url: "tel:+27115550199" } },
            { tag: "sms", button: "smsBtn",
              call: { kind: "sms", body: "Hi, I would like to enquire about house plans", number: "+27115550199" } },
            { tag: "tw", button: "twBtn", call: { kind: "open", url: "https://social.test/maker-tw" } },
            { tag: "fb", button: "fbBtn", call: { kind: "open", url: "https://social.test/maker-fb" } },
            { tag: "email", button: "emailBtn", call: { kind: "open", url: "mailto:plans@maker.test" } },
            { tag: "web", button: "webBtn", call: { kind: "open", url: "https://maker.test" } },
            { tag: "share", button: "shareBtn",
              call: { kind: "share", title: "Korvane Architectural", text: recommendation, chooserTitle: "Share:" } }
        ]
    }
    function test_eachKeyReachesThePlatform(data) {
        const view = showContact().view
        tap(view, data.button)
        compare(recorder.calls.count, 1)
        compare(given(recorder.call(0)), data.call)

        // The key alone does the same.
        recorder.clear()
        view.contact(data.tag)
        compare(recorder.calls.count, 1)
        compare(given(recorder.call(0)), data.call)
    }

    function test_unknownKeyDoesNothing() {
        const view = showContact().view
        for (const key of ["", "TEL", "phone", "share ", "mail", undefined, 7])
            view.contact(key)
        compare(recorder.calls.count, 0)
    }

    function test_backPopsTheScreen() {
        const s = createTemporaryObject(stack, testCase)
        s.push(otherScreen)
        s.push(contactScreen)
        tryCompare(s, "busy", false)
        const view = s.currentItem
        const back = findChild(view, "menuBackBtn")
        verify(back.enabled)
        mouseClick(back)
        tryCompare(s, "depth", 1)
        compare(s.currentItem.title, "Before")
    }

    function test_backHasNothingToDoOnTheTabsFirstScreen() {
        const view = showContact().view
        const back = findChild(view, "menuBackBtn")
        verify(back.visible)
        verify(!back.enabled)
        mouseClick(back)
        compare(view.StackView.view.depth, 1)
        compare(recorder.calls.count, 0)
    }
}
