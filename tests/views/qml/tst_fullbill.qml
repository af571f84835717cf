import QtQuick
import QtQuick.Controls
import QtTest
import Korvane.App

// The full bill screen as the report menu opens it, and the desktop's sheet for the file it
// exports, in a real window on the real Main.
Item {
    id: root
    width: 480
    height: 854

    StackView { id: stack; anchors.fill: parent }
    Component { id: selectComponent; SelectView {} }
    Component { id: coverComponent; Page { title: "cover" } }
    FileShareSheet { id: sheet; platform: reportsTest.desktop }
    Component { id: formComponent; HomeForm { main: Main } }

    TestCase {
        name: "FullBill"
        when: windowShown

        readonly property var recorder: reportsTest.recorder

        function init() {
            Main.platform = recorder
            stack.clear(StackView.Immediate)
            stack.push(coverComponent, {}, StackView.Immediate)
            reportsTest.clearRooms()
            reportsTest.fillRooms()
            recorder.clear()
            if (sheet.opened)
                sheet.close()
        }

        function child(item, name) {
            const found = findChild(item, name)
            verify(found, "no " + name)
            return found
        }

        // Through the report menu, as a home screen opens it with its form (none by default).
        function openFullBill(form) {
            const select = stack.push(selectComponent, form ? {form: form} : {}, StackView.Immediate)
            waitForRendering(select)
            mouseClick(child(select, "fullBillBtn"))
            tryCompare(stack, "busy", false)
            const view = stack.currentItem
            compare(view.objectName, "FullBillView")
            return view
        }

        // Every line of the model, as the list shows it.
        function linesOf(view) {
            const list = child(view, "lines")
            const out = []
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const line = list.itemAtIndex(i)
                verify(line, "line " + i + " is not made")
                out.push({kind: line.kind, item: line.item, amount: line.amount})
            }
            return out
        }

        function test_menuOpensTheFullBillWithTheStageCostsFigures() {
            const view = openFullBill()
            const lines = linesOf(view)
            const headings = lines.filter(l => l.kind === "stage").map(l => l.item)
            compare(headings, ["SLAB Stage", "WINDOW Stage", "WALL PLATE Stage", "FLOORS", "PLASTERING",
                               "ROOFING", "PLUMBING", "ELECTRICALS"])
            // The bill's own figures foot as printed: each stage's lines add up to its subtotal,
            // and subtotal and labour to its total; the stage costs screen rounds its unrounded
            // sums instead, so a stage may differ from it by a cent.
            const cents = text => Math.round(Number(text.substring(text.indexOf(" ") + 1)) * 100)
            let items = 0, stages = 0
            const stageTotals = []
            for (const l of lines) {
                if (l.kind === "stage")
                    items = 0
                else if (l.kind === "item")
                    items += cents(l.amount)
                else if (l.item === "Stage subtotal")
                    compare(cents(l.amount), items, "the lines foot to the subtotal")
                else if (l.item === "Stage labour")
                    items += cents(l.amount)
                else if (l.item === "Stage total")
                    compare(cents(l.amount), items, "subtotal and labour make the total"), stageTotals.push(items), ++stages
            }
            compare(stages, 8)
            const costsTotals = ["E", "G", "I", "K", "M", "O", "Q", "S"].map(col => cents(reportsTest.engineMoneyText(col + "217")))
            for (let i = 0; i < 8; ++i)
                verify(Math.abs(stageTotals[i] - costsTotals[i]) <= 100, "stage " + i + " is the stage costs' within rounding")
            const grand = lines.filter(l => l.kind === "grand")
            compare(grand[grand.length - 1].item, "Grand total")
            compare(grand[grand.length - 1].amount, "$ " + Main.valx.substring(1), "the header's total")
            const rounding = lines.filter(l => l.kind === "rounding").map(l => cents(l.amount))
            compare(cents(grand[grand.length - 1].amount), stageTotals.reduce((a, b) => a + b, 0) + (rounding.length ? rounding[0] : 0),
                    "the stage totals and the rounding line make the grand total")
            verify(lines.filter(l => l.kind === "item").length > 40)
            compare(child(view, "estimateName").text, "Unsaved estimate")
        }

        // The bill's own menu option says what it holds; the one beside it no longer claims
        // every item.
        // A tap on an item opens its stage quantity's explanation, on a stage amount that amount's;
        // headings and the whole house's sums open nothing.
        function test_linesOpenTheirExplanation() {
            const view = openFullBill()
            const list = child(view, "lines")
            const wanted = { item: null, total: null, stage: null, grand: null }
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const line = list.itemAtIndex(i)
                if (wanted[line.kind] === null)
                    wanted[line.kind] = i
            }
            for (const kind of ["stage", "grand", "item", "total"]) {
                list.positionViewAtIndex(wanted[kind], ListView.Contain)
                waitForRendering(view)
                const line = list.itemAtIndex(wanted[kind])
                const depth = stack.depth
                mouseClick(line)
                tryCompare(stack, "busy", false)
                if (kind === "stage" || kind === "grand") {
                    compare(stack.depth, depth, kind + " opens nothing")
                    continue
                }
                compare(stack.depth, depth + 1, kind)
                const screen = stack.currentItem
                compare(screen.objectName, "ExplainView")
                compare(screen.cell, kind === "item" ? "D" + line.row : "E213")
                // Shown grouped and to four decimals at most, without a sum's binary tail.
                fuzzyCompare(Number(screen.explanation.valueText.replace(/,/g, "")), reportsTest.cellNumber(screen.cell), 5e-5)
                verify(child(screen, "formula").text.length > 2)
                mouseClick(child(screen, "backBtn"))
                tryCompare(stack, "busy", false)
            }
        }

        function test_menuTellsTheBillsApart() {
            const select = stack.push(selectComponent, {}, StackView.Immediate)
            verify(child(select, "billBtn").Accessible.description.indexOf("Every item") < 0)
            compare(child(select, "fullBillBtn").text, "Full bill of quantities")
        }

        // The bill is headed with the name its form's rows were last saved or loaded under, and
        // a cleared form is an estimate without one.
        function test_headingNamesTheSave() {
            const form = createTemporaryObject(formComponent, root)
            form.edit(2, true, "4", "3.5")
            compare(form.save("Smith farm"), "")
            compare(child(openFullBill(form), "estimateName").text, "Smith farm")
            form.clear()
            compare(child(openFullBill(form), "estimateName").text, "Unsaved estimate")
            compare(form.load("KORVANE-Smith farm-HISTORY.txt"), "")
            compare(child(openFullBill(form), "estimateName").text, "Smith farm")
            form.clear()  // the next test's estimate has no name
        }

        function test_noNumberRoomIsCountedInTheNote() {
            reportsTest.fillRooms(NaN)
            const view = openFullBill()
            verify(child(view, "note").visible)
            verify(/^\d+ items could not be priced: check the room sizes$/.test(child(view, "note").text),
                   child(view, "note").text)
        }

        function test_export_data() {
            return [{tag: "pdf", head: "%PDF-", mime: "application/pdf"},
                    {tag: "csv", head: "stage,row", mime: "text/csv"},
                    {tag: "xlsx", head: "PK", mime: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"}]
        }
        function test_export(data) {
            const view = openFullBill()
            mouseClick(child(view, "exportBtn"))
            const menu = child(view, "exportMenu")
            tryCompare(menu, "opened", true)
            const item = findChild(menu.contentItem, "export" + data.tag.charAt(0).toUpperCase() + data.tag.substring(1))
            verify(item)
            mouseClick(item)
            tryCompare(recorder.calls, "count", 1)
            const call = recorder.call(0)
            compare(call.kind, "file")
            compare(call.mimeType, data.mime)
            verify(call.path.endsWith("Full bill - Unsaved estimate." + data.tag), call.path)
            compare(reportsTest.fileHead(call.path, data.head.length), data.head)
            compare(child(view, "exportError").visible, false)
        }

        function presentFile() {
            const folder = reportsTest.tempFolder()
            const source = folder + "/exported.csv"
            verify(reportsTest.writeText(source, "new"))
            reportsTest.desktop.shareFile("Full bill of quantities: Unsaved estimate", source, "text/csv")
            tryCompare(sheet, "opened", true)
            compare(child(sheet.contentItem, "fileName").text, "exported.csv")
            return folder
        }

        // Picks target in the chooser as a user would: open it from the sheet, then choose.
        function choose(target) {
            mouseClick(child(sheet.contentItem, "fileSave"))
            const dialog = sheet.saveDialog
            // Qt Quick's own chooser, which must come up on a machine as freshly set up.
            tryCompare(dialog, "visible", true)
            dialog.reject()
            dialog.currentFolder = "file://" + target.substring(0, target.lastIndexOf("/"))
            dialog.selectedFile = "file://" + target
            dialog.open()
            tryCompare(dialog, "visible", true)
            dialog.accept()
            compare(String(dialog.selectedFile), "file://" + target)
        }

        function test_saveCopiesTheFile() {
            const folder = presentFile()
            choose(folder + "/bill.csv")
            // Where it went: the file's name and its folder.
            tryCompare(child(sheet.contentItem, "fileOutcome"), "text", "Saved as bill.csv in " + folder + ".")
            compare(reportsTest.fileHead(folder + "/bill.csv", 10), "new")
        }

        // At phone width the chooser's name field takes the width of the dialog beside its label,
        // not the sliver the filter's and the buttons' columns leave it.
        function test_chooserNameFieldFillsThePhoneWidth() {
            root.width = 390
            presentFile()
            mouseClick(child(sheet.contentItem, "fileSave"))
            const dialog = sheet.saveDialog
            tryCompare(dialog, "visible", true)
            let field = null
            tryVerify(() => (field = sheet.saveDialog.find(Overlay.overlay, "fileNameTextField")) !== null && field.visible)
            let popup = field
            while (popup.parent && popup.parent !== Overlay.overlay)
                popup = popup.parent
            waitForRendering(popup)
            verify(field.width >= 0.6 * popup.width, "name field " + field.width + " of " + popup.width)
            dialog.reject()
            root.width = 480
        }

        function test_existingFileIsReplacedOnlyWhenAllowed_data() {
            return [{tag: "no", yes: false, after: "old"}, {tag: "yes", yes: true, after: "new"}]
        }
        function test_existingFileIsReplacedOnlyWhenAllowed(data) {
            const folder = presentFile()
            const target = folder + "/kept-" + data.tag + ".csv"
            verify(reportsTest.writeText(target, "old"))
            choose(target)
            const ask = sheet.replaceDialog
            verify(ask)
            tryCompare(ask, "opened", true)
            compare(reportsTest.fileHead(target, 10), "old", "nothing is written before the answer")
            if (data.yes)
                ask.accept()
            else
                ask.reject()
            tryCompare(ask, "visible", false)
            compare(reportsTest.fileHead(target, 10), data.after)
        }
    }
}
