import QtQuick
import QtQuick.Controls
import QtTest
import Korvane.App

// Saves across the tabs of the real window: the saved-estimates tab lists what the estimator
// saved, and a home screen opened from it works on the same worksheet.
TestCase {
    id: testCase
    name: "SavesAcrossTabs"
    when: windowShown
    // A TestCase is hidden unless told; the screens must be on show to be clicked.
    visible: true

    function init() {
        storageTest.reset()
        Main.riset.resetMoney()
    }

    function makeWindow() {
        const component = Qt.createComponent("qrc:/Korvane/App/qml/AppWindow.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, testCase)
        verify(window)
        waitForRendering(window.contentItem)
        // What waits for the first frame (the home rows below the first screen among it) is done.
        tryVerify(() => window.started)
        return window
    }

    function showTab(window, index) {
        mouseClick(findChild(window.tabs, ["homeTab", "historyTab", "contactTab"][index]))
        compare(window.tabs.currentIndex, index)
    }

    // Scrolls the home screen to the item and clicks it.
    function tap(home, item) {
        // A row or message just shown moves what lies below it once the layout has run.
        waitForRendering(home)
        verify(item && item.visible)
        const flick = findChild(home, "homeFlick")
        flick.contentY = Math.max(0, Math.min(item.mapToItem(flick.contentItem, 0, 0).y - 20, flick.contentHeight - flick.height))
        mouseClick(item)
    }

    function typeInto(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Backspace)
        for (const c of text)
            keyClick(c)
    }

    function saveFrom(home, name) {
        tap(home, findChild(home, "txt1"))
        findChild(home, "fnamex").text = name
        tap(home, findChild(home, "txt2"))
        compare(findChild(home, "txt1").visible, true, "saved")
    }

    function test_saveFromTheFirstTabIsListedOnTheHistoryTab() {
        const window = makeWindow()
        const home = window.homeStack.currentItem
        // Nothing is made or listed at start-up: the History screen is made, and lists, when its
        // tab is first shown.
        compare(window.historyStack.currentItem, null)

        tap(home, findChild(findChild(home, "DE20T"), "enbl"))
        saveFrom(home, "first tab")
        compare(home.fileArr.count, 0)

        showTab(window, 1)
        const history = window.historyStack.currentItem as HistoryView
        verify(history)
        compare(history.fileArr.listed, true)
        compare(history.fileArr.count, 1)
        compare(history.fileArr.data(history.fileArr.index(0, 0), HistoryModel.FileNameRole), "KORVANE-first tab-HISTORY.txt")
        // The home screen that wrote it reads its load list when load mode opens.
        showTab(window, 0)
        compare(home.fileArr.count, 0)
    }

    function test_homeOpenedFromHistoryWritesTheSameCells() {
        verify(storageTest.writeFile("KORVANE-plan-HISTORY.txt", "0-0-false-0-0-false-4-3-true" + "-0-0-false".repeat(15)))
        const window = makeWindow()
        const firstHome = window.homeStack.currentItem
        showTab(window, 1)
        const stack = window.historyStack
        const list = findChild(stack.currentItem, "historyList")
        list.forceLayout()
        mouseClick(list.itemAtIndex(0))
        tryCompare(stack, "depth", 2)
        tryCompare(stack, "busy", false)
        const opened = stack.currentItem
        verify(opened !== firstHome)
        const row = findChild(opened, "DE20T")
        compare([row.plength, row.pwidth, row.ticked], [4, 3, true])

        typeInto(findChild(row, "len"), "5")
        compare(Main.cell("D20"), 5)
        compare(Main.cell("C20"), 1)
        const openedTotal = Main.valx

        // The first tab's row, given the same inputs, leaves the worksheet just as it was.
        showTab(window, 0)
        const same = findChild(firstHome, "DE20T")
        tap(firstHome, findChild(same, "enbl"))
        typeInto(findChild(same, "len"), "5")
        typeInto(findChild(same, "wid"), "3")
        compare(Main.cell("D20"), 5)
        compare(Main.cell("E20"), 3)
        compare(Main.valx, openedTotal)
        typeInto(findChild(same, "len"), "6")
        compare(Main.cell("D20"), 6)

        // Back from the opened screen, the list is made again.
        showTab(window, 1)
        stack.pop()
        tryCompare(stack, "busy", false)
        compare(stack.currentItem.fileArr.count, 1)
    }
}
