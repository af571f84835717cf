import QtQuick
import QtQuick.Controls
import QtTest
import Korvane.App

// The desktop's share sheet as the desktop platform raises it.
Item {
    id: root
    width: 480
    height: 854

    StackView { id: stack; anchors.fill: parent }
    ShareSheet { id: sheet; platform: reportsTest.desktop }
    // Stands where Back stands in a header, outside the sheet.
    Button { id: outside; x: 4; y: 8; text: "Back"; property int taps: 0; onClicked: ++taps }
    Component { id: costsComponent; CostsView {} }
    Component { id: menuComponent; Page {} }

    TestCase {
        name: "ShareSheet"
        when: windowShown

        function init() {
            reportsTest.clearOpenedUrls()
            if (sheet.opened)
                sheet.close()
            tryCompare(sheet, "visible", false)
        }

        function child(name) {
            const found = findChild(sheet.contentItem, name)
            verify(found, "no " + name)
            return found
        }

        function test_shareOpensTheSheetWithTheChooserTitle() {
            reportsTest.desktop.share("Korvane Architectural \nSTAGE TOTALS\n", "\nSLAB Stage\n$ 1.00", "Share:")
            tryCompare(sheet, "opened", true)
            compare(sheet.title, "Share:")
            compare(child("shareSubject").text, "Korvane Architectural \nSTAGE TOTALS")
            compare(child("sharePreview").text, "\nSLAB Stage\n$ 1.00")
        }

        function test_copyPutsTheTextOnTheClipboard() {
            const text = "BILL OF QUANTITIES\n-------------------\n\nQuantity: \t\t\t3 m3"
            reportsTest.desktop.share("Korvane Architectural", text, "Share:")
            tryCompare(sheet, "opened", true)
            mouseClick(child("shareCopy"))
            compare(reportsTest.clipboardText(), text)
            compare(child("shareOutcome").visible, true)
        }

        // Saved as a text file, the sheet says where: the file's name and its folder.
        function test_saveAsTextFileSaysWhere() {
            const text = "STAGE TOTALS"
            reportsTest.desktop.share("Korvane Architectural", text, "Share:")
            tryCompare(sheet, "opened", true)
            mouseClick(child("shareSave"))
            const dialog = findChild(sheet, "shareSaveDialog")
            verify(dialog)
            tryCompare(dialog, "visible", true)
            // Qt Quick's own chooser takes its file from its fields when it opens.
            dialog.reject()
            const folder = reportsTest.tempFolder()
            dialog.currentFolder = "file://" + folder
            dialog.selectedFile = "file://" + folder + "/stage totals.txt"
            dialog.open()
            tryCompare(dialog, "visible", true)
            dialog.accept()
            tryCompare(child("shareOutcome"), "text", "Saved as stage totals.txt in " + folder + ".")
            compare(reportsTest.fileHead(folder + "/stage totals.txt", 20), text)
        }

        function test_mailHandsTheTextToTheMailProgram() {
            reportsTest.desktop.share("Korvane Architectural", "a & b = c", "Share:")
            tryCompare(sheet, "opened", true)
            mouseClick(child("shareMail"))
            compare(reportsTest.openedUrls().length, 1)
            const url = reportsTest.openedUrls()[0]
            verify(url.startsWith("mailto:?subject=Korvane%20Architectural&body="), url)
            verify(url.indexOf("a%20%26%20b%20%3D%20c") > 0, url)
            tryCompare(sheet, "visible", false)
        }

        // A tap beside the sheet closes it and still reaches what was tapped.
        function test_tapBesideTheSheetGoesThrough() {
            reportsTest.desktop.share("Korvane Architectural", "t", "Share:")
            tryCompare(sheet, "opened", true)
            const taps = outside.taps
            mouseClick(outside)
            tryCompare(sheet, "visible", false)
            compare(outside.taps, taps + 1)
        }

        // Entering the stage costs on the desktop raises the sheet at once.
        function test_costsRaisesTheSheet() {
            const previous = Main.platform
            Main.platform = reportsTest.desktop
            stack.push(menuComponent, {}, StackView.Immediate)
            stack.push(costsComponent, {}, StackView.Immediate)
            Main.platform = previous
            tryCompare(sheet, "opened", true)
            compare(sheet.title, "Share:")
            compare(child("shareSubject").text, "Korvane Architectural \nSTAGE TOTALS")
            stack.clear(StackView.Immediate)
        }
    }
}
