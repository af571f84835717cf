import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// The house: one row per room, the clear button, and the way to the reports. It stays alive
// under the screens pushed over it and while another tab is shown, so every row keeps its text.
Page {
    id: homeView
    objectName: "HomeView"
    title: qsTr("Korvane Estimator")
    Accessible.name: title

    // The rows of this screen; other home screens have their own and write the same cells.
    readonly property HomeForm form: HomeForm {}

    // Saved estimates: saving the rows under a name and loading them again
    // true while the screen offers historyList for choosing a save to load
    property bool isHistory: false
    // The saves listed when the screen was made, {fname, datem} each. (QML names cannot start
    // with a capital, so FileArr goes by fileArr.)
    property var fileArr: []
    // The entry this screen was opened with from the saved-estimates tab, if any.
    property var openedWith: null
    // true from the first save step until a save has been written
    property bool naming: false
    // The last save or load that failed, and why; empty once one succeeds.
    property string saveError: ""
    property string loadError: ""

    function init() {
        fileArr = History.list()
        if (openedWith)
            loadHistory(openedWith.fname)
    }

    function showFname() {
        saveError = ""
        naming = true
    }

    // Saves under the name in fnamex; true when written. On failure the naming step stays
    // open with the reason under it.
    function saveHistory() { return saveData() }

    function saveData() {
        saveError = form.save(fnamex.text)
        if (saveError !== "")
            return false
        naming = false
        return true
    }

    function loadHistoryPrepare() {
        loadError = ""
        isHistory = true
    }

    function doHistory(entry) {
        if (loadHistory(entry.fname))
            isHistory = false
    }

    // Fills the rows from the save and recalculates nothing until the user next touches a row.
    // A file that cannot be read changes no row.
    function loadHistory(fname) {
        loadError = form.load(fname)
        return loadError === ""
    }

    // Back to an empty form, the worksheet and the total with it.
    function clearForm() { form.clear() }

    background: Rectangle { color: "#EEEEEE" }

    header: ScreenHeader {
        title: homeView.title
        titleGroup: ColumnLayout {
            objectName: "totalGroup"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            // Level with the edge of the room rows below, rather than with the bar's edge.
            anchors.leftMargin: Main.dp(8)
            spacing: 0
            // Two lines share the bar's height, so both are a little smaller than a lone title.
            HeaderTitleText {
                Layout.fillWidth: true
                text: homeView.title
                font.pixelSize: Main.dp(20)
            }
            Label {
                id: valx
                objectName: "valx"
                Layout.fillWidth: true
                // The total follows every keystroke; before the first edit there is none yet.
                text: Main.hasValx ? Main.totalText : qsTr("Tick a room to start")
                color: Main.hasValx && !Main.valxIsNumber ? "#FFB4A9" : "white"
                font.family: "swissNormalCFF"
                font.pixelSize: Main.dp(Main.hasValx ? 22 : 18)
                font.bold: Main.hasValx
                elide: Text.ElideRight
                Accessible.name: Main.hasValx ? qsTr("Grand total %1").arg(text) : text
            }
        }
        actions: HeaderButton {
            id: menuBackBtn
            objectName: "menuBackBtn"
            text: qsTr("Reports")
            Accessible.name: qsTr("Open the reports menu")
            onClicked: homeView.StackView.view.push(selectScreen)
        }
    }

    Component { id: selectScreen; Select {} }

    Flickable {
        id: flick
        objectName: "homeFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Main.dp(12)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Main.dp(12)
            y: Main.dp(12)
            width: flick.width - 2 * Main.dp(12)
            spacing: Main.dp(8)

            // Why the prices in use are not the ones kept last time; a tap puts it away.
            Label {
                id: pricesNotice
                objectName: "pricesNotice"
                Layout.fillWidth: true
                visible: Main.pricesNotice !== ""
                text: Main.pricesNotice
                wrapMode: Text.Wrap
                font.pixelSize: Main.dp(16)
                color: "#7A4B00"
                padding: Main.dp(8)
                background: Rectangle { color: "#FFF4D6"; radius: Main.dp(4) }
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
                TapHandler { onTapped: Main.dismissPricesNotice() }
            }

            Repeater {
                id: roomRepeater
                model: homeView.form
                delegate: Room { Layout.fillWidth: true }
            }

            RedFlatButtonSkin {
                id: clearBtn
                objectName: "clearBtn"
                Layout.fillWidth: true
                Layout.topMargin: Main.dp(8)
                text: qsTr("Clear all rooms")
                onClicked: homeView.clearForm()
            }

            // Saving the rows under a name and loading them again go here.
            ColumnLayout {
                id: saveArea
                objectName: "saveArea"
                Layout.fillWidth: true
                spacing: Main.dp(8)

                // Saved estimates: the two-step save and the load mode
                Component.onCompleted: homeView.init()

                GreenFlatButtonSkin {
                    id: txt1
                    objectName: "txt1"
                    Layout.fillWidth: true
                    visible: !homeView.naming
                    text: qsTr("Save this estimate")
                    Accessible.name: text
                    onClicked: {
                        homeView.showFname()
                        text = qsTr("Save to History")
                    }
                }
                TextField {
                    id: fnamex
                    objectName: "fnamex"
                    Layout.fillWidth: true
                    visible: homeView.naming
                    placeholderText: qsTr("Name of this estimate")
                    font.pixelSize: Main.dp(22)
                    Accessible.name: qsTr("Name to save the estimate under")
                    // A failure was about the name as it stood; a new name clears it.
                    onTextChanged: homeView.saveError = ""
                }
                GreenFlatButtonSkin {
                    id: txt2
                    objectName: "txt2"
                    Layout.fillWidth: true
                    visible: homeView.naming
                    text: qsTr("Save")
                    Accessible.name: text
                    onClicked: {
                        if (homeView.saveHistory())
                            text = qsTr("Save Data")
                    }
                }
                Label {
                    id: saveMessage
                    objectName: "saveMessage"
                    Layout.fillWidth: true
                    // Why the last press did not save, else why the name as typed would not.
                    text: homeView.saveError !== "" ? homeView.saveError
                                                      : homeView.naming ? History.nameError(fnamex.text) : ""
                    visible: text !== ""
                    wrapMode: Text.Wrap
                    font.pixelSize: Main.dp(17)
                    color: "#A32222"
                }
                GreyFlatButtonSkin {
                    id: txt3
                    objectName: "txt3"
                    Layout.fillWidth: true
                    visible: !homeView.isHistory
                    text: qsTr("Load a saved estimate")
                    Accessible.name: text
                    onClicked: homeView.loadHistoryPrepare()
                }
                Label {
                    objectName: "historyNote"
                    Layout.fillWidth: true
                    visible: homeView.isHistory
                    wrapMode: Text.Wrap
                    font.pixelSize: Main.dp(18)
                    color: "#555555"
                    text: homeView.fileArr.length > 0 ? qsTr("Choose the estimate to load:")
                                                      : qsTr("There were no saved estimates when this screen opened.")
                }
                ListView {
                    id: historyList
                    objectName: "historyList"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    visible: homeView.isHistory
                    // The screen scrolls; the list shows all its rows.
                    interactive: false
                    model: homeView.fileArr
                    delegate: EstimateListRenderer {
                        onChosen: (entry) => homeView.doHistory(entry)
                    }
                }
                Label {
                    id: loadMessage
                    objectName: "loadMessage"
                    Layout.fillWidth: true
                    text: homeView.loadError
                    visible: text !== ""
                    wrapMode: Text.Wrap
                    font.pixelSize: Main.dp(17)
                    color: "#A32222"
                }
                GreyFlatButtonSkin {
                    objectName: "cancelLoad"
                    Layout.fillWidth: true
                    visible: homeView.isHistory
                    text: qsTr("Cancel loading")
                    Accessible.name: text
                    onClicked: homeView.isHistory = false
                }
            }
        }
    }
}
