import QtQuick
import QtQuick.Controls
import QtTest
import Korvane.App

// A saved estimate shared as a file from History, and a file someone shared opened into it: the
// file is the command line's save text, opens again as the same estimate, is refused whole when
// it is damaged or no save, and replaces a save of the same name only when the person says so.
TestCase {
    id: testCase
    name: "ShareSave"
    when: windowShown
    visible: true
    width: 480
    height: 854

    RecordingPlatform { id: recorder }
    Component {
        id: stackComponent
        StackView {
            width: testCase.width
            height: testCase.height
            initialItem: HistoryView {}
        }
    }
    property var platformBefore: null
    readonly property var lodgeRooms: ["--room", "main bedroom:5:4", "--room", "bedroom 2:3.5:3", "--room", "double garage:6:6"]
    readonly property var cottageRooms: ["--room", "kitchen:3.6:3"]

    function init() {
        storageTest.reset()
        Main.width = testCase.width
        platformBefore = Main.platform
        Main.platform = recorder
        recorder.clear()
    }
    function cleanup() { Main.platform = platformBefore }

    function makeView() {
        const stack = createTemporaryObject(stackComponent, testCase)
        verify(stack)
        tryCompare(stack, "busy", false)
        return stack
    }
    function namesOf(view) {
        const list = findChild(view, "historyList")
        list.forceLayout()
        const names = []
        for (let i = 0; i < list.count; ++i)
            names.push(findChild(list.itemAtIndex(i), "label").text)
        return names
    }
    // Through the header's button and Qt Quick's own chooser, as a person picks the file.
    // beforeAccept, when given, runs once the file is chosen (the file going meanwhile).
    function openFile(view, path, beforeAccept) {
        const sharing = findChild(view, "saveFileSharing")
        mouseClick(findChild(view, "openSharedButton"))
        const dialog = sharing.openDialog
        tryCompare(dialog, "visible", true)
        dialog.reject()
        dialog.currentFolder = "file://" + path.substring(0, path.lastIndexOf("/"))
        dialog.selectedFile = "file://" + path
        dialog.open()
        tryCompare(dialog, "visible", true)
        if (beforeAccept)
            beforeAccept()
        dialog.accept()
        return sharing
    }
    function shown(view) { return findChild(view, "shareMessage").text }

    function test_aSharedSaveIsTheSaveTextAndOpensAgainAsTheSameEstimate() {
        const text = storageTest.cliSave(lodgeRooms)
        verify(text.length > 0)
        verify(storageTest.writeFile("KORVANE-Lodge-HISTORY.txt", text))
        const stack = makeView()
        const view = stack.currentItem
        const list = findChild(view, "historyList")
        list.forceLayout()
        mouseClick(findChild(list.itemAtIndex(0), "rowActions"))
        tryCompare(findChild(view, "rowMenu"), "opened", true)
        mouseClick(findChild(view, "actionShare"))
        tryCompare(recorder.calls, "count", 1)
        const call = recorder.call(0)
        compare([call.kind, call.title, call.mimeType], ["file", "Saved estimate: Lodge", "text/plain"])
        verify(call.path.endsWith("/KORVANE-Lodge-HISTORY.txt"), call.path)
        compare(storageTest.readPath(call.path), text, "the shared file is the command line's save text")

        // Gone from here, and opened again from the file that was shared.
        compare(view.fileArr.remove("KORVANE-Lodge-HISTORY.txt").error, "")
        compare(namesOf(view), [])
        const sharing = openFile(view, call.path)
        compare(shown(view), "Opened KORVANE-Lodge-HISTORY.txt as \u2018Lodge\u2019.")
        verify(!sharing.sharing.failed)
        compare(namesOf(view), ["Lodge"])
        compare(storageTest.readFile("KORVANE-Lodge-HISTORY.txt"), text)
        mouseClick(findChild(view, "historyList").itemAtIndex(0))
        tryCompare(stack, "depth", 2)
        tryCompare(stack, "busy", false)
        compare(Main.valx, storageTest.cliTotal("KORVANE-Lodge-HISTORY.txt"))

        // A file an editor ended with a line end, named as no save is: opened under its name, without the line end.
        stack.pop()
        tryCompare(stack, "busy", false)
        openFile(view, storageTest.writeShared("from Sam.txt", storageTest.cliSave(cottageRooms) + "\r\n"))
        compare(shown(view), "Opened from Sam.txt as \u2018from Sam\u2019.")
        compare(storageTest.readFile("KORVANE-from Sam-HISTORY.txt"), storageTest.cliSave(cottageRooms))
    }

    // What the other side would refuse is not handed on.
    function test_aDamagedOrOversizedSaveIsNotShared_data() {
        const lodge = storageTest.cliSave(lodgeRooms)
        return [{tag: "damaged", bytes: lodge.split("-").slice(0, 40).join("-"),
                 said: "Not shared. This file is damaged: 13 of 18 rooms could be read."},
                {tag: "too large", bytes: lodge + "-0".repeat(40000), said: "Not shared. The file is too large to be a saved estimate."}]
    }
    function test_aDamagedOrOversizedSaveIsNotShared(data) {
        verify(storageTest.writeFile("KORVANE-Lodge-HISTORY.txt", data.bytes))
        const view = makeView().currentItem
        findChild(view, "saveFileSharing").share("KORVANE-Lodge-HISTORY.txt")
        compare(shown(view), data.said)
        compare(recorder.calls.count, 0)
    }

    function test_aSaveOfTheSameNameIsReplacedOnlyWhenAllowed() {
        const mine = storageTest.cliSave(cottageRooms), theirs = storageTest.cliSave(lodgeRooms)
        verify(storageTest.writeFile("KORVANE-Lodge-HISTORY.txt", mine))
        const path = storageTest.writeShared("KORVANE-Lodge-HISTORY.txt", theirs)
        const view = makeView().currentItem
        const sharing = openFile(view, path)
        const ask = sharing.replaceDialog
        tryCompare(ask, "opened", true)
        compare(ask.title, "Replace \u2018Lodge\u2019?")
        compare(storageTest.readFile("KORVANE-Lodge-HISTORY.txt"), mine, "nothing is written before the answer")
        mouseClick(findChild(ask.contentItem, "openKeep"))
        tryCompare(ask, "visible", false)
        compare(storageTest.readFile("KORVANE-Lodge-HISTORY.txt"), mine)
        compare(shown(view), "Nothing was opened: \u2018Lodge\u2019 is as it was.")

        openFile(view, path)
        tryCompare(ask, "opened", true)
        mouseClick(findChild(ask.contentItem, "openReplace"))
        tryCompare(ask, "visible", false)
        compare(storageTest.readFile("KORVANE-Lodge-HISTORY.txt"), theirs)
        compare(storageTest.files(), ["KORVANE-Lodge-HISTORY.txt"])
        compare(shown(view), "Opened KORVANE-Lodge-HISTORY.txt as \u2018Lodge\u2019.")
    }

    function test_aFileThatIsDamagedOrNoSaveIsRefusedAndChangesNothing_data() {
        const lodge = storageTest.cliSave(lodgeRooms)
        return [
            {tag: "damaged", file: "KORVANE-Short-HISTORY.txt", bytes: lodge.split("-").slice(0, 40).join("-"),
             said: "KORVANE-Short-HISTORY.txt was not opened. This file is damaged: 13 of 18 rooms could be read. Nothing was changed."},
            {tag: "too large", file: "KORVANE-Huge-HISTORY.txt", bytes: lodge + "-0".repeat(40000),
             said: "KORVANE-Huge-HISTORY.txt was not opened. The file is too large to be a saved estimate. Nothing was changed."},
            {tag: "no save", file: "notes.txt", bytes: "a shopping list",
             said: "notes.txt was not opened. The file is not a saved estimate (no field of it is a number). Nothing was changed."},
            {tag: "no text", file: "KORVANE-Photo-HISTORY.txt", bytes: "4-3-\u00ff\u00fe-true",
             said: "KORVANE-Photo-HISTORY.txt was not opened. The file is not a saved estimate (it is not UTF-8 text). Nothing was changed."},
            {tag: "a FIFO", file: "KORVANE-Pipe-HISTORY.txt", fifo: true, said: "KORVANE-Pipe-HISTORY.txt was not opened: it is a pipe (FIFO), not a file. Nothing was changed."},
            {tag: "gone once chosen", file: "KORVANE-Gone-HISTORY.txt", bytes: lodge, gone: true,
             said: "KORVANE-Gone-HISTORY.txt was not opened: no such file. Nothing was changed."},
        ]
    }
    function test_aFileThatIsDamagedOrNoSaveIsRefusedAndChangesNothing(data) {
        const mine = storageTest.cliSave(cottageRooms)
        verify(storageTest.writeFile("KORVANE-Short-HISTORY.txt", mine))
        const path = data.fifo ? storageTest.makeSharedFifo(data.file) : storageTest.writeShared(data.file, data.bytes)
        verify(path.length > 0)
        const view = makeView().currentItem
        const sharing = openFile(view, path, data.gone ? () => verify(storageTest.removePath(path)) : null)
        compare(shown(view), data.said)
        verify(sharing.sharing.failed)
        compare(findChild(view, "shareMessage").color, Theme.errorText)
        verify(!sharing.replaceDialog.opened)
        compare(storageTest.files(), ["KORVANE-Short-HISTORY.txt"])
        compare(storageTest.readFile("KORVANE-Short-HISTORY.txt"), mine)
    }
}
