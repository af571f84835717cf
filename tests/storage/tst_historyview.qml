import QtQuick
import QtQuick.Controls
import QtTest
import Korvane.App

// The saved-estimates tab: what it lists, how a row looks, and when it lists again.
TestCase {
    id: testCase
    name: "HistoryView"
    when: windowShown
    // A TestCase is hidden unless told; the screens must be on show to be clicked.
    visible: true
    width: 480
    height: 854

    Component {
        id: stackComponent
        StackView {
            width: testCase.width
            height: testCase.height
            initialItem: HistoryView {}
        }
    }
    Component { id: coverPage; Page { title: "cover" } }

    function init() {
        storageTest.reset()
        Main.width = testCase.width
    }

    function makeStack() {
        const stack = createTemporaryObject(stackComponent, testCase)
        verify(stack)
        tryCompare(stack, "busy", false)
        return stack
    }

    function rowsOf(view) {
        const list = findChild(view, "historyList")
        list.forceLayout()
        const rows = []
        for (let i = 0; i < list.count; ++i) {
            const row = list.itemAtIndex(i)
            verify(row, "row " + i + " is drawn")
            rows.push(row)
        }
        return rows
    }

    function labelsOf(view) {
        return rowsOf(view).map(r => findChild(r, "label").text).sort()
    }

    function test_everyItemIsListedWithItsNameAndDate() {
        const text = "0-0-false"
        verify(storageTest.writeFile("KORVANE-my-house-HISTORY.txt", text))
        verify(storageTest.writeFile("KORVANE--HISTORY.txt", text))
        verify(storageTest.writeFile("notes.txt", "not a save"))
        verify(storageTest.makeFolder("KORVANE-folder-x"))
        const view = makeStack().currentItem
        compare(view.title, "History")
        compare(view.fileArr.count, 4)
        // A save by its whole name; the other files by their file names.
        compare(labelsOf(view), ["", "KORVANE-folder-x", "my-house", "notes.txt"])
        for (const row of rowsOf(view)) {
            const message = findChild(row, "listsmsMessage").text
            verify(message.startsWith("\n" + row.dateText + "\n"), JSON.stringify(message))
            verify(/^\w{3} \w{3} \d{1,2} \d\d:\d\d:\d\d GMT[+-]\d{4} \d{4}$/.test(row.dateText), JSON.stringify(row.dateText))
            const icon = findChild(row, "icon"), decorator = findChild(row, "decorator")
            verify(String(icon.source).endsWith("/assets/icons/user-files-64.png"))
            verify(String(decorator.source).endsWith("/assets/icons/next.png"))
            tryCompare(icon, "status", Image.Ready)
            tryCompare(decorator, "status", Image.Ready)
        }
    }

    function test_bannerKeepsItsProportions() {
        const view = makeStack().currentItem
        const banner = findChild(view, "banner")
        verify(banner)
        compare(view.getH(), 342 * testCase.width / 850)
        compare(banner.height, view.getH())
        tryCompare(banner, "status", Image.Ready)
        compare(view.fileArr.count, 0)
        verify(findChild(view, "emptyNote").visible)
    }

    function test_listsAgainEachTimeItComesIntoView() {
        const stack = makeStack()
        const view = stack.currentItem
        compare(view.fileArr.count, 0)
        stack.push(coverPage)
        tryCompare(stack, "busy", false)
        compare(History.write("later", "0-0-true"), "")
        stack.pop()
        tryCompare(stack, "busy", false)
        compare(labelsOf(view), ["later"])
        verify(!findChild(view, "emptyNote").visible)

        // Hidden, as when another tab is chosen, and shown again.
        stack.visible = false
        compare(History.write("while away", "0-0-true"), "")
        stack.visible = true
        compare(labelsOf(view), ["later", "while away"])
    }

    function test_choosingAnEntryOpensAHomeScreenWithIt() {
        verify(storageTest.writeFile("KORVANE-ours-HISTORY.txt", "4-3-true"))
        const stack = makeStack()
        const row = rowsOf(stack.currentItem)[0]
        mouseClick(row)
        tryCompare(stack, "depth", 2)
        tryCompare(stack, "busy", false)
        const home = stack.currentItem
        compare(home.objectName, "HomeView")
        compare(home.openedWith.fname, "KORVANE-ours-HISTORY.txt")
        const first = findChild(home, "DE18T")
        compare(first.plength, 4)
        compare(first.pwidth, 3)
        compare(first.ticked, true)
    }
}
