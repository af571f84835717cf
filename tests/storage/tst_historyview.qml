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
    Component { id: compareComponent; CompareView {} }
    // A small phone's width, where a table's columns are narrowest.
    Component { id: narrowStack; StackView { width: 320; height: 480 } }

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
            // The locale's short date and time, on one line.
            verify(row.dateText.length > 0 && row.dateText.indexOf("\n") < 0 && row.dateText.indexOf("GMT") < 0, JSON.stringify(row.dateText))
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
        verify(storageTest.writeFile("KORVANE-ours-HISTORY.txt", "4-3-true" + "-0-0-false".repeat(17)))
        const stack = makeStack()
        const row = rowsOf(stack.currentItem)[0]
        mouseClick(row)
        tryCompare(stack, "depth", 2)
        tryCompare(stack, "busy", false)
        const home = stack.currentItem
        compare(home.objectName, "HomeView")
        compare(home.openedFile, "KORVANE-ours-HISTORY.txt")
        const first = findChild(home, "DE18T")
        compare(first.plength, 4)
        compare(first.pwidth, 3)
        compare(first.ticked, true)
    }

    // The labels in the order drawn.
    function namesOf(view) { return rowsOf(view).map(r => findChild(r, "label").text) }

    function writeSaves(list) {
        for (const s of list) {
            verify(storageTest.writeFile("KORVANE-" + s.name + "-HISTORY.txt", s.text || "0-0-false-0-0-false-4-3-true"))
            verify(storageTest.age("KORVANE-" + s.name + "-HISTORY.txt", s.minutes))
        }
    }

    function chooseFromMenu(view, menuName, itemName) {
        const item = findChild(view, itemName)
        verify(item, itemName)
        tryCompare(findChild(view, menuName), "opened", true)
        mouseClick(item)
        tryCompare(findChild(view, menuName), "visible", false)
    }

    function rowActions(view, name) {
        const row = rowsOf(view).find(r => findChild(r, "label").text === name)
        verify(row, name)
        mouseClick(findChild(row, "rowActions"))
    }

    function test_savesSortedNewestFirstAndAsTheMenuSays() {
        writeSaves([{ name: "tiny-kitchen", minutes: 30 }, { name: "Beach cottage", minutes: 5 }, { name: "attic", minutes: 60 }])
        verify(storageTest.writeFile("notes.txt", "not a save"))
        const view = makeStack().currentItem
        compare(namesOf(view), ["Beach cottage", "tiny-kitchen", "attic", "notes.txt"])
        const orders = [["sortOldest", ["attic", "tiny-kitchen", "Beach cottage", "notes.txt"]],
                        ["sortName", ["attic", "Beach cottage", "tiny-kitchen", "notes.txt"]],
                        ["sortNewest", ["Beach cottage", "tiny-kitchen", "attic", "notes.txt"]]]
        for (const [item, names] of orders) {
            mouseClick(findChild(view, "sortButton"))
            chooseFromMenu(view, "sortMenu", item)
            compare(namesOf(view), names, item)
        }
    }

    function test_otherFilesStandApartAndCannotBeOpened() {
        writeSaves([{ name: "ours", minutes: 1 }])
        verify(storageTest.writeFile("notes.txt", "not a save"))
        verify(storageTest.makeFolder("photos"))
        const stack = makeStack()
        const view = stack.currentItem
        const heading = findChild(view, "otherFilesHeading")
        verify(heading && heading.visible)
        compare(heading.text, "Other files")
        const rows = rowsOf(view)
        compare(rows.length, 3)
        verify(rows[0].isSave && rows[0].enabled)
        for (const other of rows.slice(1)) {
            verify(!other.isSave)
            verify(!other.enabled)
            verify(!findChild(other, "rowActions").visible)
            verify(findChild(other, "listsmsMessage").text.endsWith("Not a saved estimate"))
        }
        mouseClick(rows[1])
        compare(stack.depth, 1)
        // The saves' count leaves the other files out.
        compare(view.fileArr.saveCount, 1)
        verify(!findChild(view, "emptyNote").visible)
    }

    function test_renameNeverReplacesWithoutAsking() {
        writeSaves([{ name: "Beach cottage", minutes: 2, text: "1-1-true" }, { name: "Lodge", minutes: 1, text: "2-2-true" }])
        const view = makeStack().currentItem
        rowActions(view, "Lodge")
        chooseFromMenu(view, "rowMenu", "actionRename")
        const dialog = findChild(view, "nameDialog")
        tryCompare(dialog, "opened", true)
        compare(findChild(view, "newName").text, "Lodge")
        findChild(view, "newName").text = "Beach cottage"
        dialog.accept()
        const replace = findChild(view, "replaceDialog")
        tryCompare(replace, "opened", true)
        compare(replace.title, "Replace \u2018Beach cottage\u2019?")
        compare(storageTest.readFile("KORVANE-Beach cottage-HISTORY.txt"), "1-1-true")
        compare(storageTest.readFile("KORVANE-Lodge-HISTORY.txt"), "2-2-true")
        replace.accept()
        tryCompare(replace, "visible", false)
        compare(storageTest.files(), ["KORVANE-Beach cottage-HISTORY.txt"])
        compare(storageTest.readFile("KORVANE-Beach cottage-HISTORY.txt"), "2-2-true")
        compare(namesOf(view), ["Beach cottage"])
    }

    function test_saveAsCopiesAndRefusesABadName() {
        writeSaves([{ name: "Lodge", minutes: 1, text: "2-2-true" }])
        const view = makeStack().currentItem
        rowActions(view, "Lodge")
        chooseFromMenu(view, "rowMenu", "actionDuplicate")
        const dialog = findChild(view, "nameDialog")
        tryCompare(dialog, "opened", true)
        compare(findChild(view, "newName").text, "Lodge copy")
        findChild(view, "newName").text = "a/b"
        verify(findChild(view, "newNameError").visible)
        dialog.accept()
        verify(findChild(view, "actionMessage").text.startsWith("Not copied: A name cannot hold"))
        compare(storageTest.files(), ["KORVANE-Lodge-HISTORY.txt"])

        rowActions(view, "Lodge")
        chooseFromMenu(view, "rowMenu", "actionDuplicate")
        tryCompare(dialog, "opened", true)
        dialog.accept()
        compare(storageTest.files(), ["KORVANE-Lodge copy-HISTORY.txt", "KORVANE-Lodge-HISTORY.txt"])
        compare(storageTest.readFile("KORVANE-Lodge copy-HISTORY.txt"), "2-2-true")
    }

    function test_deleteAsksFirst() {
        writeSaves([{ name: "Lodge", minutes: 1 }])
        const view = makeStack().currentItem
        const dialog = findChild(view, "deleteDialog")
        rowActions(view, "Lodge")
        chooseFromMenu(view, "rowMenu", "actionDelete")
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Delete \u2018Lodge\u2019?")
        dialog.reject()
        compare(storageTest.files(), ["KORVANE-Lodge-HISTORY.txt"])
        rowActions(view, "Lodge")
        chooseFromMenu(view, "rowMenu", "actionDelete")
        tryCompare(dialog, "opened", true)
        dialog.accept()
        compare(storageTest.files(), [])
        compare(view.fileArr.count, 0)
        verify(findChild(view, "emptyNote").visible)
    }

    function test_compareTwoSaves() {
        // B has a bigger main bedroom and a double garage.
        writeSaves([{ name: "small", minutes: 2, text: "0-0-false-0-0-false-4-3-true" },
                    { name: "big", minutes: 1, text: "0-0-false-0-0-false-5-4-true" + "-0-0-false".repeat(14) + "-6-6-true" }])
        const stack = makeStack()
        const view = stack.currentItem
        rowActions(view, "small")
        chooseFromMenu(view, "rowMenu", "actionCompare")
        tryCompare(findChild(view, "comparePicker"), "visible", true)
        waitForRendering(view)
        mouseClick(rowsOf(view).find(r => findChild(r, "label").text === "big"))
        tryCompare(stack, "depth", 2)
        tryCompare(stack, "busy", false)
        const cmp = stack.currentItem
        compare(cmp.objectName, "CompareView")
        const c = cmp.comparison
        compare(c.error, "")
        compare([c.nameA, c.nameB], ["small", "big"])
        // The rows as the screen shows them, read from its delegates.
        const rows = name => {
            const repeater = findChild(cmp, name)
            return Array.from({ length: repeater.count }, (_, i) => repeater.itemAt(i))
        }
        compare(rows("roomRows").map(r => r.name + ":" + r.note), ["MAIN BEDROOM:resized", "DOUBLE GARAGE:only in B"])
        compare(c.stages.count, 8)
        compare(rows("dimensionRows")[0].label, "FLOOR AREA")
        compare(c.items.count, 10)
        compare(rows("itemRows").length, 10)
        verify(c.grandTotal.difference.startsWith("+$ "))
        compare(findChild(cmp, "grandTotalDifference").text, c.grandTotal.difference + "  " + c.grandTotal.percent)
        // Each stage drawn as two bars on one scale, the dearer house's the longer.
        const stages = rows("stageRows")
        compare(stages.length, 8)
        for (let i = 0; i < 8; ++i) {
            const pair = findChild(cmp, "stagePair" + i)
            verify(pair, "stage " + i)
            const a = findChild(pair, "barA"), b = findChild(pair, "barB")
            verify(a.width > 0 && b.width > 0)
            if (stages[i].fractionB > stages[i].fractionA)
                verify(b.width > a.width, stages[i].name)
        }
        verify(!findChild(view, "comparePicker").visible)
    }

    // On a small phone every cell of the comparison's tables keeps to its column, apart from the
    // next one: a note such as "only in B" wraps in its own column rather than running into the
    // "-" beside it.
    function test_compareCellsKeepToTheirColumnsOnASmallPhone() {
        writeSaves([{ name: "small", minutes: 2, text: "0-0-false-0-0-false-4-3-true" },
                    { name: "big", minutes: 1, text: "0-0-false-0-0-false-5-4-true" + "-0-0-false".repeat(14) + "-6-6-true" }])
        const stack = createTemporaryObject(narrowStack, testCase)
        const cmp = stack.push(compareComponent, { fileA: "KORVANE-small-HISTORY.txt", fileB: "KORVANE-big-HISTORY.txt" },
                               StackView.Immediate)
        waitForRendering(cmp)
        compare(cmp.comparison.error, "")
        const garage = findChild(cmp, "room_DOUBLE GARAGE")
        verify(garage)
        compare(findChild(garage, "cell0").text, "-")
        compare(findChild(garage, "cell2").text, "only in B")
        for (const row of [garage, findChild(cmp, "room_MAIN BEDROOM")]) {
            let leftEdge = row.width
            for (const name of ["cell2", "cell1", "cell0"]) {
                const cell = findChild(row, name)
                // Right-aligned: the text starts where its content ends short of the right edge.
                const textLeft = cell.x + cell.width - cell.rightPadding - cell.contentWidth
                verify(cell.contentWidth <= cell.width - cell.leftPadding - cell.rightPadding + 0.5,
                       row.objectName + " " + name + " '" + cell.text + "' is wider than its column")
                verify(cell.x + cell.width <= leftEdge + 0.5, name)
                verify(textLeft >= cell.x + cell.leftPadding - 0.5, row.objectName + " " + name + " runs into the cell before it")
                leftEdge = cell.x
            }
        }
    }

    function test_compareASaveWithTheCurrentEstimate() {
        writeSaves([{ name: "small", minutes: 2, text: "0-0-false-0-0-false-4-3-true" }])
        const stack = makeStack()
        const view = stack.currentItem
        rowActions(view, "small")
        chooseFromMenu(view, "rowMenu", "actionCompare")
        tryCompare(findChild(view, "comparePicker"), "visible", true)
        // The picker pushes the list down once the layout has run.
        waitForRendering(view)
        mouseClick(findChild(view, "compareCurrent"))
        tryCompare(stack, "depth", 2)
        const c = stack.currentItem.comparison
        compare(c.nameB, "Current estimate")
        compare(c.error, "")
        compare(c.stages.count, 8)
    }
}
