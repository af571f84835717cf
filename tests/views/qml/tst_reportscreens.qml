import QtQuick
import QtQuick.Controls
import QtTest
import Korvane.App

// BillView and CostsView in a stack as the report menu pushes them, on the worksheet Main holds.
Item {
    id: root
    width: 480
    height: 854

    StackView { id: stack; anchors.fill: parent }
    Component { id: billComponent; BillView {} }
    Component { id: costsComponent; CostsView {} }
    Component { id: explainComponent; ExplainView {} }
    Component { id: coverComponent; Page { title: "cover" } }

    readonly property var amountCells: {
        const out = []
        for (const col of ["E", "G", "I", "K", "M", "O", "Q", "S", "V"])
            for (const row of [213, 215, 217])
                out.push(col + row)
        return out
    }

    TestCase {
        id: t
        name: "ReportScreens"
        when: windowShown

        readonly property var recorder: reportsTest.recorder

        function init() {
            // Naming Main makes this engine's Main, the one the helper then reads.
            Main.platform = recorder
            // The report screens stand on the report menu; a stack's last screen cannot be popped.
            stack.clear(StackView.Immediate)
            stack.push(coverComponent, {}, StackView.Immediate)
            reportsTest.clearRooms()
            reportsTest.fillRooms()
            recorder.clear()
            Main.enquiry.leave()
        }

        function open(component) {
            const screen = stack.push(component, {}, StackView.Immediate)
            verify(screen)
            waitForRendering(screen)
            return screen
        }

        function child(item, name) {
            const found = findChild(item, name)
            verify(found, "no " + name)
            return found
        }

        // The enquiry's state as a send leaves it: waiting or not, and the last outcome.
        function setState(waiting, outcome) {
            Main.enquiry.waiting = waiting
            Main.enquiry.outcome = outcome
        }

        function compareFields(status, viz, msg, sent) {
            compare(Main.enquiry.sentxstatus, status, "sentxstatus")
            compare(Main.enquiry.sentxviz, viz, "sentxviz")
            compare(Main.enquiry.sentxmsg, msg, "sentxmsg")
            compare(Main.enquiry.sentx, sent, "sentx")
        }

        function test_billShowsTheEnginesTextForTheSecondItRead() {
            const bill = open(billComponent)
            verify(bill.second >= 0 && bill.second <= 59, "second " + bill.second)
            compare(bill.textx, reportsTest.engineBillText(bill.second))
            verify(bill.textx.indexOf("Quantity:") > 0, "the filled house lists items")
            compare(child(bill, "shareTxt").text, bill.textx)
            compare(bill.title, "Bill of Quantities")
            compare(child(bill, "emlholder").visible, false)
        }

        // The share button hands on the text built at creation, even after the worksheet moved.
        function test_billSharesExactlyTextx() {
            const bill = open(billComponent)
            const built = bill.textx
            reportsTest.fillRooms(2)
            verify(reportsTest.engineBillText(bill.second) !== built, "the worksheet changed")
            compare(recorder.calls.count, 0, "the bill shares only on request")
            mouseClick(child(bill, "shareBtn"))
            mouseClick(child(bill, "shareBtn"))
            compare(recorder.calls.count, 2)
            for (const call of [recorder.call(0), recorder.call(1)]) {
                compare(call.kind, "share")
                compare(call.title, "Korvane Architectural")
                compare(call.text, built)
                compare(call.chooserTitle, "Share:")
            }
        }

        function test_costsSharesAtCreation() {
            const costs = open(costsComponent)
            compare(costs.title, "Stage Costs")
            compare(recorder.calls.count, 1, "entering the stage costs shares once")
            const call = recorder.call(0)
            compare(call.kind, "share")
            compare(call.title, "Korvane Architectural \nSTAGE TOTALS\n")
            compare(call.text, reportsTest.engineStageTotalsText())
            compare(call.chooserTitle, "Share:")
        }

        // Each tap builds the text anew from the cells, and folds the panel.
        function test_costsShareButtonRebuildsAndHidesThePanel() {
            const costs = open(costsComponent)
            const first = recorder.call(0).text
            reportsTest.fillRooms(1.5)
            const panel = child(costs, "emlholder")
            mouseClick(child(costs, "panelToggle"))
            compare(panel.visible, true)
            mouseClick(child(costs, "shareBtn"))
            compare(panel.visible, false)
            compare(recorder.calls.count, 2)
            compare(recorder.call(1).text, reportsTest.engineStageTotalsText())
            verify(recorder.call(1).text !== first)
        }

        function test_costsShowsEveryAmountCell() {
            const costs = open(costsComponent)
            for (const cell of root.amountCells) {
                verify(reportsTest.cellNumber(cell) > 0, cell + " holds an amount")
                // The report's money, its digits grouped in thousands for the screen.
                compare(child(costs, cell).text.replace(/,/g, ""), reportsTest.engineMoneyText(cell), cell)
            }
        }

        function test_costsOnAnEmptyWorksheet() {
            reportsTest.clearRooms()
            const costs = open(costsComponent)
            for (const cell of root.amountCells)
                compare(child(costs, cell).text, "$ 0.00", cell)
            compare(child(costs, "stageChartEmpty").visible, true)
            for (let i = 0; i < 8; ++i)
                compare(child(child(costs, "bar" + i), "barFill").width, 0, "bar " + i)
        }

        // The bars' lengths follow the stage totals, the dearest stage filling its row but for
        // the room its figure takes; each bar carries its stage's total at its end, whole, inside
        // the row and clear of the bar.
        function test_costsChartFollowsTheStageTotals() {
            const costs = open(costsComponent)
            const columns = ["E", "G", "I", "K", "M", "O", "Q", "S"]
            let dearest = 0, longest = 0
            for (const col of columns)
                dearest = Math.max(dearest, reportsTest.cellNumber(col + 217))
            compare(child(costs, "stageChartEmpty").visible, false)
            for (let i = 0; i < 8; ++i)
                longest = Math.max(longest, child(child(costs, "bar" + i), "barFill").width)
            verify(longest > 0)
            for (let i = 0; i < 8; ++i) {
                const bar = child(costs, "bar" + i)
                const fill = child(bar, "barFill")
                const figure = child(bar, "barFigure")
                const track = fill.parent.width
                fuzzyCompare(fill.width / longest, reportsTest.cellNumber(columns[i] + 217) / dearest, 1e-9, "bar " + i)
                verify(longest > 0.6 * track, "the dearest bar leaves " + (track - longest) + " of " + track)
                compare(figure.text, child(costs, columns[i] + "217").text, "bar " + i)
                verify(figure.x >= fill.width, "bar " + i + "'s figure lies on the bar")
                verify(figure.x + figure.contentWidth <= track + 0.5, "bar " + i + "'s figure runs out of the row")
                verify(figure.visible)
            }
        }

        function test_panel_data() {
            return [{ tag: "Bill", component: billComponent }, { tag: "Costs", component: costsComponent }]
        }

        function test_panel(data) {
            const screen = open(data.component)
            const panel = child(screen, "emlholder")
            const toggle = child(screen, "panelToggle")
            const result = child(screen, "shareTxt2")
            const progress = child(screen, "shareTxt3")
            verify(toggle.Accessible.name.length > 0)

            compare(panel.visible, false)
            mouseClick(toggle)
            compare(panel.visible, true)
            mouseClick(toggle)
            compare(panel.visible, false)

            // A result and a wait beside it, as when a second send waits.
            mouseClick(toggle)
            setState(true, EnquiryStatus.Failed)
            compare(result.visible, true)
            compare(result.text, reportsTest.errorText)
            compare(progress.text, reportsTest.waitText)
            waitForRendering(screen)
            mouseClick(result)
            compare(panel.visible, false)
            compare(result.visible, false)
            compareFields(reportsTest.waitText, false, "", false)

            // The panel comes back whole, in its place under the share button.
            mouseClick(toggle)
            compare(panel.visible, true)
            const fnamex = child(screen, "fnamex")
            const send = child(screen, "txt1")
            verify(fnamex.visible && send.visible)
            const shareBtn = child(screen, "shareBtn")
            verify(panel.y > shareBtn.y + shareBtn.height - 1, "panel below the share button")
        }

        function test_deactivation_data() {
            return [
                { tag: "Bill covered", component: billComponent, pop: false },
                { tag: "Bill popped", component: billComponent, pop: true },
                { tag: "Costs covered", component: costsComponent, pop: false },
                { tag: "Costs popped", component: costsComponent, pop: true },
            ]
        }

        function test_deactivation(data) {
            const screen = open(data.component)
            const panel = child(screen, "emlholder")
            mouseClick(child(screen, "panelToggle"))
            setState(true, EnquiryStatus.Sent)
            if (data.pop) {
                stack.pop(StackView.Immediate)
            } else {
                stack.push(coverComponent, {}, StackView.Immediate)
                compare(panel.visible, false)
            }
            compareFields("", false, "", false)
        }

        // Typing an address and sending: the wait text at once, and the reply lands in Main
        // even when the user has left the screen before it came.
        function test_sendThenLeave_data() {
            return [{ tag: "Bill", component: billComponent }, { tag: "Costs", component: costsComponent }]
        }

        function test_sendThenLeave(data) {
            const screen = open(data.component)
            mouseClick(child(screen, "panelToggle"))
            // The panel's controls have their places once the layout has run.
            waitForRendering(screen)
            const address = "leaver." + data.tag.toLowerCase() + "@example.org"
            const fnamex = child(screen, "fnamex")
            mouseClick(fnamex)
            fnamex.text = address
            mouseClick(child(screen, "txt1"))
            compare(Main.enquiry.sentxstatus, reportsTest.waitText)
            compare(child(screen, "shareTxt3").text, reportsTest.waitText)
            stack.pop(StackView.Immediate)
            compareFields("", false, "", false)
            tryCompare(Main.enquiry, "sentxviz", true, 20000)
            compareFields("", true, reportsTest.successText, true)
            verify(reportsTest.storedEmails().indexOf(address) >= 0)
        }

        function test_controlsAreNamedForAssistiveTechnology_data() {
            return [{ tag: "Bill", component: billComponent }, { tag: "Costs", component: costsComponent }]
        }

        function test_controlsAreNamedForAssistiveTechnology(data) {
            const screen = open(data.component)
            mouseClick(child(screen, "panelToggle"))
            for (const name of ["backBtn", "panelToggle", "shareBtn", "banner", "emlholder", "fnamex", "txt1", "shareTxt2", "shareTxt3"])
                verify(child(screen, name).Accessible.name !== undefined, name)
            for (const name of ["backBtn", "panelToggle", "shareBtn", "banner", "emlholder", "fnamex", "txt1"])
                verify(child(screen, name).Accessible.name.length > 0, name)
        }

        function test_bannerHeight_data() {
            return [{ tag: "Bill", component: billComponent }, { tag: "Costs", component: costsComponent }]
        }

        function test_bannerHeight(data) {
            const screen = open(data.component)
            const width = Main.width > 0 ? Main.width : root.Window.width
            compare(screen.getH(), 342 * width / 850)
            compare(child(screen, "banner").height, screen.getH())
        }

        // Scrolls the screen's Flickable until the item shows, then taps it as a finger would.
        function tap(flickName, screen, name) {
            const item = child(screen, name)
            const flick = child(screen, flickName)
            const y = item.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = Math.max(0, Math.min(y - 20, flick.contentHeight - flick.height))
            waitForRendering(screen)
            mouseClick(item)
            tryCompare(stack, "busy", false)
        }

        // From a stage's materials down, tap by tap, to the room size the user typed: each screen
        // shows the engine's figure, its rule in words, the formula and the user's numbers.
        function test_costsFigureOpensItsExplanationDownToTheRooms() {
            const costs = open(costsComponent)
            const steps = [
                { from: "costsFlick", tap: "E213", cell: "E213", formula: "= [Common bricks cost (SLAB)] + " },
                { from: "explainFlick", tap: "term_E39", cell: "E39", formula: "= [Common bricks (SLAB)] * [Common bricks unit price]" },
                { from: "explainFlick", tap: "term_D39", cell: "D39", formula: "= roundup([AREA 230mm WALLS (SLAB)] * 53 * 2 + [AREA 115mm WALLS (SLAB)] * 53, 0)" },
                { from: "explainFlick", tap: "term_D8", cell: "D8", formula: "= [AREA 230mm WALLS (WINDOW)] / 2" },
                { from: "explainFlick", tap: "term_F8", cell: "F8", formula: "= (3.55 * [LENGTH 230mm WALLS (WINDOW)] - (" },
                { from: "explainFlick", tap: "term_F4", cell: "F4", formula: "= [SUM OF ROOM LENGTHS] + 2 * [SINGLE GARAGE length] + " },
                { from: "explainFlick", tap: "term_D36", cell: "D36", formula: "= [ENSUITE BATH/DRESSER length] + " },
            ]
            let screen = costs
            for (const step of steps) {
                const depth = stack.depth
                tap(step.from, screen, step.tap)
                compare(stack.depth, depth + 1, step.tap + " opens a screen")
                screen = stack.currentItem
                compare(screen.objectName, "ExplainView")
                compare(screen.cell, step.cell)
                compare(child(screen, "figureValue").text, screen.explanation.valueText)
                // Shown grouped and to four decimals at most, without a sum's binary tail.
                fuzzyCompare(Number(screen.explanation.valueText.replace(/,/g, "")), reportsTest.cellNumber(step.cell), 5e-5, step.cell)
                verify(child(screen, "formula").text.startsWith(step.formula), child(screen, "formula").text)
                verify(child(screen, "words").text.length > 0, step.cell)
                verify(child(screen, "withNumbers").text.length > 2, step.cell)
            }
            // The main bedroom's length as typed (4.5 m) is where the explanations end.
            const length = child(screen, "term_D20")
            compare(length.text, "MAIN BEDROOM length = 4.5")
            compare(length.enabled, false)
            mouseClick(length)
            compare(stack.currentItem, screen, "a room size opens nothing")
            mouseClick(child(screen, "backBtn"))
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.cell, "F4")
        }

        function test_explanationCostAndNamedControls() {
            const costs = open(costsComponent)
            tap("costsFlick", costs, "E213")
            tap("explainFlick", stack.currentItem, "term_E39")
            tap("explainFlick", stack.currentItem, "term_D39")
            const screen = stack.currentItem
            compare(child(screen, "costLine").visible, true)
            verify(child(screen, "costLine").text.startsWith("Cost: " + screen.explanation.valueText + " at $ 0.15 each, $ "),
                   child(screen, "costLine").text)
            verify(child(screen, "costLine").text.indexOf("Labour at 40 %: $ ") > 0)
            for (const name of ["backBtn", "figureName", "figureValue", "words", "formulaPane", "formula", "withNumbers",
                                "costLine", "termsHeading", "term_D8", "term_D9"])
                verify(child(screen, name).Accessible.name.length > 0, name)
        }

        // A cell that no rule computes says so and offers nothing to tap.
        function test_explanationOfACellWithoutRule() {
            const screen = stack.push(explainComponent, { cell: "D16" }, StackView.Immediate)
            waitForRendering(screen)
            compare(child(screen, "figureName").text, "No rule works out D16.")
            compare(child(screen, "formulaPane").visible, false)
            compare(child(screen, "termsHeading").visible, false)
        }

        // The whole house adds the stages up: its figures open no explanation.
        function test_wholeHouseFiguresOpenNothing() {
            const costs = open(costsComponent)
            const depth = stack.depth
            tap("costsFlick", costs, "V213")
            compare(stack.depth, depth)
        }

        function test_backButtonPops() {
            const bill = open(billComponent)
            mouseClick(child(bill, "backBtn"))
            tryCompare(stack, "depth", 1)
            compare(stack.currentItem.title, "cover")
            // A stack in transition takes no touches; the next test starts on a still one.
            tryCompare(stack, "busy", false)
        }
    }
}
