import QtQuick
import QtQuick.Controls
import QtTest
import Korvane.App

// The prices screen in a real window, driven through its own fields and buttons, and the home
// screen's notice about the damaged prices.json the run started with.
TestCase {
    id: testCase
    name: "PricesView"
    when: windowShown
    visible: true
    width: 480
    height: 854

    Component {
        id: stackComponent
        StackView {
            width: testCase.width
            height: testCase.height
            initialItem: PricesView {}
        }
    }
    Component {
        id: homeComponent
        StackView {
            width: testCase.width
            height: testCase.height
            initialItem: HomeView {}
        }
    }
    Component { id: roomsComponent; HomeForm { main: Main } }

    readonly property string builtInTotal: "$3984.15"

    function init() {
        Main.width = testCase.width
        Main.prices.resetToBuiltIn()
        Main.prices.search = ""
        // The main bedroom of the worked example.
        const rooms = createTemporaryObject(roomsComponent, testCase)
        rooms.edit(2, true, "4", "3.5")
        compare(Main.valx, builtInTotal)
    }

    function makeView() {
        const stack = createTemporaryObject(stackComponent, testCase)
        verify(stack)
        tryCompare(stack, "busy", false)
        waitForRendering(stack.currentItem)
        return stack.currentItem
    }

    function child(view, name) {
        const item = findChild(view, name)
        verify(item, name)
        return item
    }

    function typeInto(field, text) {
        mouseClick(field)
        field.selectAll()
        keyClick(Qt.Key_Backspace)
        for (const c of text)
            keyClick(c)
        keyClick(Qt.Key_Return)
    }

    function test_editedPriceMovesTheHeaderTotalAndShowsTheBuiltInOne() {
        const view = makeView()
        const builtIn = child(view, "builtIn39")
        verify(!builtIn.visible)
        typeInto(child(view, "priceField39"), "0.2")
        verify(Main.valx !== builtInTotal, Main.valx)
        verify(Main.valx.startsWith("$"))
        tryVerify(() => builtIn.visible)
        compare(builtIn.text, "built-in 0.15")
        compare(child(view, "bookName").text, "Own prices")
        verify(child(view, "resetBtn").enabled)
    }

    function test_refusedPriceSaysWhyAndKeepsTheBook() {
        const view = makeView()
        const field = child(view, "priceField40")
        typeInto(field, "12,50")
        const error = child(view, "priceError40")
        verify(error.visible)
        verify(error.text.length > 0)
        compare(field.text, "50")
        verify(Main.prices.builtIn)
        compare(Main.valx, builtInTotal)
    }

    function test_resetAsksFirst() {
        compare(Main.prices.setPrice(39, "0.3"), "")
        const edited = Main.valx
        const view = makeView()
        const dialog = child(view, "resetDialog")
        mouseClick(child(view, "resetBtn"))
        tryVerify(() => dialog.opened)
        dialog.reject()
        tryVerify(() => !dialog.visible)
        compare(Main.valx, edited)
        mouseClick(child(view, "resetBtn"))
        tryVerify(() => dialog.opened)
        dialog.accept()
        compare(Main.valx, builtInTotal)
        verify(Main.prices.builtIn)
        verify(!child(view, "resetBtn").enabled)
    }

    // An import over typed prices asks first; once taken it says what came from where, and its
    // Undo brings the typed prices back. Over the built-in prices it asks nothing.
    function test_importAsksOverTypedPricesSaysWhatCameAndUndoes() {
        compare(Main.prices.setPrice(39, "0.3"), "")
        const typed = Main.valx
        const view = makeView()
        const dialog = child(view, "importConfirm")
        const notice = child(view, "importNotice")
        view.importChosen(bookToImport)
        tryVerify(() => dialog.opened)
        compare(Main.valx, typed, "replaced before the answer")
        // Its buttons are named, and answered as the reset's question is.
        compare(child(dialog, "importYes").text, "Import")
        dialog.reject()
        tryVerify(() => !dialog.visible)
        compare(Main.valx, typed)
        verify(!notice.visible)

        view.importChosen(bookToImport)
        tryVerify(() => dialog.opened)
        dialog.accept()
        tryVerify(() => !dialog.visible)
        verify(Main.valx.startsWith("R"), Main.valx)
        compare(child(view, "bookName").text, "Coastal suppliers")
        tryVerify(() => notice.visible)
        // Row 39 went from the typed 0.3 to 0.19, row 40 from its built-in price to 61.5.
        compare(child(view, "importSummary").text, "Imported \u2018Coastal suppliers\u2019 from coastal.json: 2 prices changed.")
        verify(!child(view, "pricesMessage").visible)

        mouseClick(child(view, "undoImportBtn"))
        compare(Main.valx, typed)
        compare(child(view, "bookName").text, "Own prices")
        tryVerify(() => !notice.visible)

        Main.prices.resetToBuiltIn()
        view.importChosen(bookToImport)
        verify(!dialog.visible, "asked over the built-in prices")
        verify(Main.valx.startsWith("R"), Main.valx)
        tryVerify(() => notice.visible)
        // A later edit of the book ends the offer.
        typeInto(child(view, "bookSymbol"), "$")
        tryVerify(() => !notice.visible)
    }

    function test_symbolAndLabourFromTheTopFields() {
        const view = makeView()
        typeInto(child(view, "bookSymbol"), "R")
        verify(Main.valx.startsWith("R"), Main.valx)
        typeInto(child(view, "bookLabour"), "0")
        compare(Main.cell("V215"), 0)
        typeInto(child(view, "bookLabour"), "40%")
        verify(child(view, "pricesMessage").visible)
        compare(child(view, "bookLabour").text, "0")
    }

    function test_searchNarrowsTheList() {
        const view = makeView()
        const list = child(view, "priceList")
        const all = list.count
        compare(all, 159)
        const search = child(view, "searchField")
        mouseClick(search)
        for (const c of "cement")
            keyClick(c)
        tryCompare(list, "count", 3)
        search.selectAll()
        keyClick(Qt.Key_Backspace)
        tryCompare(list, "count", all)
    }

    function test_homeScreenReportsTheDamagedBook() {
        const stack = createTemporaryObject(homeComponent, testCase)
        tryCompare(stack, "busy", false)
        const notice = child(stack.currentItem, "pricesNotice")
        verify(notice.visible)
        verify(notice.text.indexOf("prices-unreadable-") >= 0, notice.text)
        verify(notice.text.indexOf("\n") < 0)
        // Tapped where it is drawn: the column lays the wrapped text out before the frame.
        waitForRendering(stack)
        mouseClick(notice)
        tryVerify(() => !notice.visible)
    }
}
