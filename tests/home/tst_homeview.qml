import QtQuick
import QtQuick.Controls
import QtTest
import Korvane.App

// Saving the rows of a home screen under a name and loading them again, through its buttons.
TestCase {
    id: testCase
    name: "HomeViewSaves"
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
            initialItem: HomeView {}
        }
    }

    readonly property string zeros: "0-0-false"

    // The save text of rows 18 to 35 with the given groups put in, e.g. {20: "4.5-3.6-true"}.
    function saveText(groups) {
        const out = []
        for (let row = 18; row <= 35; ++row)
            out.push(groups[row] !== undefined ? groups[row] : zeros)
        return out.join("-")
    }

    function init() {
        storageTest.reset()
        Main.width = testCase.width
        Main.riset.resetMoney()
    }

    function makeHome() {
        const stack = createTemporaryObject(stackComponent, testCase)
        verify(stack)
        tryCompare(stack, "busy", false)
        return stack.currentItem
    }

    function child(home, name) {
        const item = findChild(home, name)
        verify(item, name)
        return item
    }

    // Scrolls the screen to the item and clicks it, as a finger would.
    function tap(home, item) {
        // A row or message just shown moves what lies below it once the layout has run.
        waitForRendering(home)
        const flick = child(home, "homeFlick")
        const y = item.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(y - 20, flick.contentHeight - flick.height))
        mouseClick(item)
    }
    function press(home, name) {
        const item = child(home, name)
        verify(item.visible, name + " is shown")
        tap(home, item)
    }

    function typeInto(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Backspace)
        for (const c of text)
            keyClick(c)
    }

    // Ticks a room and types its size through the row's own controls.
    function enterRoom(home, rowId, length, width) {
        const row = child(home, rowId)
        if (!row.ticked)
            tap(home, findChild(row, "enbl"))
        typeInto(findChild(row, "len"), length)
        typeInto(findChild(row, "wid"), width)
    }

    function save(home, name) {
        press(home, "txt1")
        child(home, "fnamex").text = name
        press(home, "txt2")
    }

    function namingShown(home) {
        return [child(home, "txt1").visible, child(home, "fnamex").visible, child(home, "txt2").visible]
    }

    function test_twoStepSaveWritesTheRows() {
        const home = makeHome()
        compare(namingShown(home), [true, false, false])
        const firstCaption = child(home, "txt1").text
        enterRoom(home, "DE20T", "4.5", "3.6")

        press(home, "txt1")
        compare(namingShown(home), [false, true, true])
        // One action, one name, at both steps and after a save.
        compare(child(home, "txt1").text, firstCaption)
        compare(child(home, "txt2").text, firstCaption)
        child(home, "fnamex").text = "example"
        press(home, "txt2")

        compare(storageTest.readFile("KORVANE-example-HISTORY.txt"), saveText({20: "4.5-3.6-true"}))
        compare(namingShown(home), [true, false, false])
        compare(child(home, "txt2").text, firstCaption)
        compare(child(home, "saveMessage").visible, false)

        // The next naming step offers the same name; saving it again replaces the file.
        enterRoom(home, "DE35T", "6", "0.25")
        press(home, "txt1")
        compare(child(home, "fnamex").text, "example")
        press(home, "txt2")
        compare(storageTest.files(), ["KORVANE-example-HISTORY.txt"])
        compare(storageTest.readFile("KORVANE-example-HISTORY.txt"), saveText({20: "4.5-3.6-true", 35: "6-0.25-true"}))
    }

    function test_untouchedRowsSaveAsZeros() {
        const home = makeHome()
        // A row ticked and unticked again stores 0 and 0 with its box clear.
        tap(home, findChild(child(home, "DE18T"), "enbl"))
        save(home, "plain")
        compare(storageTest.readFile("KORVANE-plain-HISTORY.txt"), saveText({18: "0-0-true"}))
    }

    function test_emptyAndHyphenatedNames_data() {
        return [
            { tag: "empty", name: "", file: "KORVANE--HISTORY.txt", label: "" },
            { tag: "hyphen", name: "my-house", file: "KORVANE-my-house-HISTORY.txt", label: "my-house" },
            { tag: "letters", name: "Ünïcode house", file: "KORVANE-Ünïcode house-HISTORY.txt", label: "Ünïcode house" },
        ]
    }
    function test_emptyAndHyphenatedNames(data) {
        const writer = makeHome()
        enterRoom(writer, "DE22T", "3", "2.5")
        save(writer, data.name)
        compare(storageTest.files(), [data.file])

        const reader = makeHome()
        press(reader, "txt3")
        const list = child(reader, "historyList")
        compare(list.count, 1)
        const row = list.itemAtIndex(0)
        compare(findChild(row, "label").text, data.label)
        tap(reader, row)
        compare(reader.form.loading.choosing, false)
        const room = child(reader, "DE22T")
        compare([room.plength, room.pwidth, room.ticked], [3, 2.5, true])
        compare(findChild(room, "len").text, "3")
    }

    function test_refusedNamesStayInTheNamingStep_data() {
        return [
            { tag: "slash", name: "a/b" },
            { tag: "backslash", name: "a\\b" },
            { tag: "control", name: "tab\there" },
            { tag: "long", name: "x".repeat(229) },
        ]
    }
    function test_refusedNamesStayInTheNamingStep(data) {
        const home = makeHome()
        press(home, "txt1")
        const caption = child(home, "txt2").text
        child(home, "fnamex").text = data.name
        // The naming step says so before the press, and again after it.
        verify(child(home, "saveMessage").visible)
        compare(child(home, "saveMessage").text, History.nameError(data.name))
        press(home, "txt2")
        compare(storageTest.files(), [])
        compare(namingShown(home), [false, true, true])
        compare(child(home, "txt2").text, caption)
        verify(child(home, "saveMessage").text.startsWith("Not saved"))

        // Mended, the same step saves.
        child(home, "fnamex").text = "fine"
        compare(child(home, "saveMessage").visible, false)
        press(home, "txt2")
        compare(storageTest.files(), ["KORVANE-fine-HISTORY.txt"])
        compare(namingShown(home), [true, false, false])
    }

    function test_saveThatCannotBeWrittenSaysSo_data() {
        return [
            { tag: "folderInTheWay", name: "blocked", prepare: () => storageTest.makeFolder("KORVANE-blocked-HISTORY.txt") },
            { tag: "negativeLength", name: "neg", prepare: null, length: -2 },
        ]
    }
    function test_saveThatCannotBeWrittenSaysSo(data) {
        if (data.prepare)
            verify(data.prepare())
        const home = makeHome()
        if (data.length !== undefined)
            child(home, "DE19T").plength = data.length
        press(home, "txt1")
        const caption = child(home, "txt2").text
        child(home, "fnamex").text = data.name
        press(home, "txt2")
        compare(namingShown(home), [false, true, true])
        compare(child(home, "txt2").text, caption)
        verify(child(home, "saveMessage").visible)
        verify(child(home, "saveMessage").text.length > 0)
        verify(storageTest.readFile("KORVANE-" + data.name + "-HISTORY.txt") === undefined)
    }

    function test_loadingFillsRowsAndRecalculatesOnce() {
        verify(storageTest.writeFile("KORVANE-house-HISTORY.txt", saveText({20: "4.5-3.6-true", 29: "3-2-false"})))
        const home = makeHome()
        enterRoom(home, "DE21T", "3", "3")
        const total = Main.valx, d20 = Main.cell("D20"), d21 = Main.cell("D21")
        verify(total !== "")

        compare(home.form.loading.choosing, false)
        compare(child(home, "historyList").visible, false)
        press(home, "txt3")
        compare(home.form.loading.choosing, true)
        const list = child(home, "historyList")
        verify(list.visible)
        compare(list.count, 1)
        tap(home, list.itemAtIndex(0))

        compare(home.form.loading.choosing, false)
        const bedroom = child(home, "DE20T"), kitchen = child(home, "DE29T"), second = child(home, "DE21T")
        compare([bedroom.plength, bedroom.pwidth, bedroom.ticked], [4.5, 3.6, true])
        compare([kitchen.plength, kitchen.pwidth, kitchen.ticked], [3, 2, false])
        compare([second.plength, second.pwidth, second.ticked], [0, 0, false])
        compare(findChild(bedroom, "len").text, "4.5")
        // The loaded house is recalculated at once: the header shows what the command line
        // gives for the same file, and the worksheet holds the loaded rooms.
        verify(Main.valx !== total)
        compare(Main.valx, storageTest.cliTotal("KORVANE-house-HISTORY.txt"))
        compare(child(home, "valx").text, Main.totalText)
        compare(Main.cell("D20"), 4.5)
        compare(Main.cell("E20"), 3.6)
        compare(Main.cell("C21"), 0)
        compare(Main.cell("C29"), 0)
        // The unticked kitchen keeps its saved sizes in the row, for the next save.
        compare(findChild(kitchen, "len").text, "3")
        // The screen now carries the estimate's name, and an edit marks it unsaved.
        compare(child(home, "estimateTitle").text, "house")
        tap(home, findChild(bedroom, "enbl"))
        compare(Main.cell("C20"), 0)
        verify(child(home, "estimateTitle").text.startsWith("house "))
        verify(child(home, "estimateTitle").Accessible.name.indexOf("unsaved") >= 0)
    }

    // Damaged files: asked about first, through the list; opened, what the file does not reach
    // is cleared rather than left from the house before.
    function test_damagedFilesAskThenOpenWhatCanBeRead_data() {
        return [
            { tag: "capitalTrue", text: "4-3-True", rooms: 0, row: "DE18T", want: [4, 3, false] },
            { tag: "blank", text: " -2-true", rooms: 1, row: "DE18T", want: [0, 2, true] },
            { tag: "extraFields", text: saveText({35: "1-2-true"}) + "-9-9-true", rooms: 18, row: "DE35T", want: [1, 2, true] },
            { tag: "short", text: "1-1-true-2", rooms: 1, row: "DE19T", want: [2, 0, false] },
            { tag: "noNumberInRowOne", text: "abc-2-true", rooms: 1, row: "DE18T", want: [NaN, 2, true] },
        ]
    }
    function test_damagedFilesAskThenOpenWhatCanBeRead(data) {
        verify(storageTest.writeFile("KORVANE-hand-HISTORY.txt", data.text))
        const home = makeHome()
        for (const id of ["DE19T", "DE30T"]) {
            const r = child(home, id)
            r.plength = 7
            r.pwidth = 7
            r.ticked = true
        }
        press(home, "txt3")
        for (const answer of ["damagedCancel", "damagedOpen"]) {
            // A no leaves the list open for another choice.
            compare(home.form.loading.choosing, true)
            tap(home, child(home, "historyList").itemAtIndex(0))
            // Made when a load first asks it.
            const dialog = child(home, "damagedDialog")
            tryCompare(dialog, "opened", true)
            compare(findChild(dialog, "damagedQuestion").text,
                    "This file is damaged: " + data.rooms + " of 18 rooms could be read. Open what can be read?")
            // Nothing changed while the question waits.
            compare(child(home, "DE30T").plength, 7)
            // The button's own signal: the dialog's role for it decides yes or no.
            findChild(dialog, answer).clicked()
            tryCompare(dialog, "visible", false)
        }
        compare(home.form.loading.choosing, false)
        const r = child(home, data.row)
        compare(String(r.plength), String(data.want[0]))
        compare([r.pwidth, r.ticked], [data.want[1], data.want[2]])
        const beyond = child(home, "DE30T")
        compare([beyond.plength, beyond.pwidth, beyond.ticked], [0, 0, false])
        compare(child(home, "estimateTitle").text, "hand")
    }

    function test_aFileThatIsNoSaveIsRefusedWithTheReason() {
        verify(storageTest.writeFile("KORVANE-passwd-HISTORY.txt", "root:x:0:0:root:/root:/bin/bash\n"))
        const home = makeHome()
        child(home, "DE18T").plength = 5
        press(home, "txt3")
        tap(home, child(home, "historyList").itemAtIndex(0))
        // Never asked, so never made.
        verify(!findChild(home, "damagedDialog"))
        compare(child(home, "loadMessage").text, "Not loaded. The file is not a saved estimate (no field of it is a number).")
        compare(child(home, "DE18T").plength, 5)
    }

    function test_unreadableEntriesChangeNoRow_data() {
        return [
            { tag: "notUtf8", write: () => storageTest.writeFile("garbage", "4-3-true-\u00ff\u00fe") },
            { tag: "tooLarge", write: () => storageTest.writeFile("big", "1".repeat(64 * 1024 + 1)) },
            { tag: "folder", write: () => storageTest.makeFolder("KORVANE-sub-HISTORY.txt") },
        ]
    }
    function test_unreadableEntriesChangeNoRow(data) {
        verify(data.write())
        const home = makeHome()
        const row = child(home, "DE18T")
        row.plength = 5
        press(home, "txt3")
        const list = child(home, "historyList")
        compare(list.count, 1)
        tap(home, list.itemAtIndex(0))
        compare(home.form.loading.choosing, true)
        compare(row.plength, 5)
        verify(child(home, "loadMessage").visible)
        verify(child(home, "loadMessage").text.startsWith("Not loaded"))
    }

    function test_foreignItemsAreListed() {
        verify(storageTest.writeFile("notes.txt", "hello"))
        verify(storageTest.makeFolder("photos"))
        verify(storageTest.writeFile("KORVANE-ours-HISTORY.txt", zeros))
        const home = makeHome()
        press(home, "txt3")
        const names = []
        for (let r = 0; r < home.fileArr.count; ++r)
            names.push(home.fileArr.data(home.fileArr.index(r, 0), HistoryModel.FileNameRole))
        // The save first, the other files apart after it.
        compare(names, ["KORVANE-ours-HISTORY.txt", "notes.txt", "photos"])
    }

    function test_theLoadListIsReadWhenLoadModeOpens() {
        const home = makeHome()
        save(home, "after")
        compare(storageTest.files(), ["KORVANE-after-HISTORY.txt"])
        press(home, "txt3")
        compare(child(home, "historyList").count, 1)
        press(home, "cancelLoad")
        // Written elsewhere while this screen lived: listed the next time load mode opens.
        verify(storageTest.writeFile("KORVANE-elsewhere-HISTORY.txt", zeros))
        press(home, "txt3")
        compare(child(home, "historyList").count, 2)
        compare(child(home, "historyNote").text, "Choose the estimate to load:")
    }

    function test_anotherSaveOfThatNameIsReplacedOnlyWhenTheUserSays() {
        verify(storageTest.writeFile("KORVANE-Beach cottage-HISTORY.txt", zeros))
        const home = makeHome()
        enterRoom(home, "DE20T", "4", "3")
        save(home, "Beach cottage")
        const dialog = child(home, "replaceDialog")
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Replace \u2018Beach cottage\u2019?")
        compare(storageTest.readFile("KORVANE-Beach cottage-HISTORY.txt"), zeros)
        // Kept: nothing written, the naming step still open.
        dialog.reject()
        tryCompare(dialog, "visible", false)
        compare(storageTest.readFile("KORVANE-Beach cottage-HISTORY.txt"), zeros)
        compare(namingShown(home), [false, true, true])
        compare(child(home, "estimateTitle").text, "Korvane Estimator")

        press(home, "txt2")
        tryCompare(dialog, "opened", true)
        dialog.accept()
        tryCompare(dialog, "visible", false)
        compare(storageTest.readFile("KORVANE-Beach cottage-HISTORY.txt"), saveText({20: "4-3-true"}))
        compare(namingShown(home), [true, false, false])
        compare(child(home, "estimateTitle").text, "Beach cottage")

        // Its own name again: saved over without a question, and the mark of changes goes.
        enterRoom(home, "DE20T", "5", "3")
        verify(child(home, "estimateTitle").text !== "Beach cottage")
        save(home, "Beach cottage")
        verify(!dialog.opened)
        compare(storageTest.readFile("KORVANE-Beach cottage-HISTORY.txt"), saveText({20: "5-3-true"}))
        compare(child(home, "estimateTitle").text, "Beach cottage")
    }

    function test_aLoadedEstimateIsSavedAgainUnderItsName() {
        verify(storageTest.writeFile("KORVANE-tiny-kitchen-HISTORY.txt", saveText({29: "3-2-true"})))
        const home = makeHome()
        press(home, "txt3")
        tap(home, child(home, "historyList").itemAtIndex(0))
        compare(child(home, "estimateTitle").text, "tiny-kitchen")
        press(home, "txt1")
        compare(child(home, "fnamex").text, "tiny-kitchen")
        enterRoom(home, "DE29T", "3.5", "2")
        press(home, "txt2")
        // Never asked, so never made.
        verify(!findChild(home, "replaceDialog"))
        compare(storageTest.readFile("KORVANE-tiny-kitchen-HISTORY.txt"), saveText({29: "3.5-2-true"}))
    }
}
