pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// Ways to reach the maker: call, text, the two social pages, e-mail and the web site, and a way
// to recommend the app. The screen holds nothing; each button hands its key to contact().
Page {
    id: contactView
    objectName: "ContactView"
    title: qsTr("Contact Us")
    Accessible.name: title

    // Why the last action reached no program, and what was copied instead; empty otherwise.
    property string handOffNote: ""

    // Performs the action of one key ("tel", "sms", "tw", "fb", "email", "web", "share") through
    // the platform; any other key does nothing.
    function contact(key: string): void {
        // Cleared first, so the same sentence after another press is shown and announced again.
        handOffNote = ""
        handOffNote = ContactActions.contact(key, Main.settings, Main.platform)
    }

    background: Rectangle { color: Theme.screenBackground }

    header: ScreenHeader {
        title: contactView.title
        navigation: HeaderBackButtonSkin {
            id: menuBackBtn
            objectName: "menuBackBtn"
            // The contact tab starts on this screen, so there it has nothing to go back to.
            enabled: contactView.StackView.view !== null && contactView.StackView.view.depth > 1
            Accessible.name: qsTr("Back")
            onClicked: contactView.StackView.view.pop()
        }
    }

    FocusFlickable {
        id: contactFlick
        objectName: "contactFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.dp(16)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: qsTr("Scroll the contact details") }

        ColumnLayout {
            id: column
            x: Theme.dp(16)
            y: Theme.dp(16)
            width: parent.width - 2 * Theme.dp(16)
            spacing: Theme.dp(10)

            Label {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.dp(4)
                text: qsTr("Questions about a plan or an estimate? Reach Korvane Architectural here.")
                wrapMode: Text.WordWrap
                color: Theme.contactText
                font.family: "thinNormal"
                font.pixelSize: Theme.dp(19)
            }

            Repeater {
                model: ContactWays { settings: Main.settings }
                delegate: GreyFlatButtonSkin {
                    required property string way
                    required property string label
                    required property string address
                    required property string picture
                    objectName: way + "Btn"
                    Layout.fillWidth: true
                    contentAlignment: Qt.AlignLeft
                    text: label
                    detail: address
                    icon.source: "qrc:/Korvane/App/assets/skins/" + picture
                    Accessible.name: text
                    Accessible.description: detail
                    onClicked: contactView.contact(way)
                }
            }

            // Under the buttons that open a program.
            Label {
                id: handOffMessage
                objectName: "handOffMessage"
                Layout.fillWidth: true
                visible: text !== ""
                text: contactView.handOffNote
                onTextChanged: if (text !== "") contactFlick.reveal(handOffMessage)
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.dp(17)
                color: Theme.noticeText
                padding: Theme.dp(8)
                background: Rectangle { color: Theme.noticeBackground; radius: Theme.dp(4) }
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }

            MagentaFlatButtonSkin {
                objectName: "shareBtn"
                Layout.fillWidth: true
                Layout.topMargin: Theme.dp(8)
                text: qsTr("Recommend this app")
                detail: qsTr("Share a link to it with a friend")
                icon.source: "qrc:/Korvane/App/assets/skins/contactShare.svg"
                Accessible.name: text
                onClicked: contactView.contact("share")
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: Theme.dp(12)
                text: qsTr("Korvane Architectural")
                horizontalAlignment: Text.AlignHCenter
                color: Theme.contactMutedText
                font.family: "thinItalics"
                font.italic: true
                font.pixelSize: Theme.dp(16)
            }
        }
    }
}
