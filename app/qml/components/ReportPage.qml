import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.App

// A report screen: header with back button and the enquiry panel's toggle, then, scrolling
// together, the banner, the share button, the e-mail panel and the report's own content.
Page {
    id: page
    Accessible.name: title
    font.pixelSize: Theme.dp(20)

    // The Flickable's objectName, by which tools scroll this report.
    property alias flickName: flick.objectName
    property alias bannerSource: banner.source
    property string bannerName
    property alias shareText: shareBtn.text
    // The e-mail panel, which a report hides when it builds its text afresh.
    readonly property alias emailPanel: emlholder
    // The report's own items, laid out below the e-mail panel.
    default property alias content: column.data

    signal shareClicked()

    // Runs a share of the report's figures, after asking when a room's size is no number.
    function confirmShare(action: var): void { sizeCheck.confirm("share", action) }

    function getH(): real { return Theme.bannerHeight(Main.width > 0 ? Main.width : Window.width, Window.height) }

    StackView.onDeactivated: emlholder.leave()
    // The report's scrolling area takes the keyboard, so Page Up/Down and the arrows scroll it at
    // once, and the focus leaves the menu button that is now hidden.
    // Keys that reach the screen itself (the focus comes back to it when the share sheet closes)
    // scroll the report too.
    Keys.forwardTo: [flick]
    // A popup open as the report comes on top (the share sheet the stage costs raise on entering,
    // the help) keeps it while it is open.
    StackView.onActivated: if (!inPopup(Window.activeFocusItem)) flick.forceActiveFocus()
    function inPopup(item: Item): bool {
        for (var p = item; p; p = p.parent)
            if (p === Overlay.overlay)
                return true
        return false
    }

    background: TitlesSkin {}

    header: ScreenHeader {
        title: page.title
        navigation: HeaderBackButtonSkin {
            id: backBtn
            objectName: "backBtn"
            onClicked: page.StackView.view.pop()
        }
        actions: HeaderButton {
            id: panelToggle
            objectName: "panelToggle"
            text: emlholder.visible ? qsTr("Close") : qsTr("Enquire")
            Accessible.name: emlholder.visible ? qsTr("Hide the enquiry panel") : qsTr("Send an enquiry by e-mail")
            onClicked: emlholder.toggle()
        }
    }

    FocusFlickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.dp(24)
        clip: true
        ScrollBar.vertical: ScrollBar { Accessible.name: qsTr("Scroll the report") }

        ColumnLayout {
            id: column
            width: parent.width
            spacing: Theme.dp(12)

            // Figures worked out from a size that cannot be one are no price: said first, naming
            // the rooms, before anything is shared or sent. Hidden, it takes no room.
            Label {
                objectName: "sizeWarning"
                Layout.fillWidth: true
                visible: Main.badSizeRooms !== ""
                padding: Theme.dp(12)
                wrapMode: Text.WordWrap
                color: "white"
                font.bold: true
                text: qsTr("The size of %1 cannot be used, so these figures are not a price. Correct it on the estimator.").arg(Main.badSizeRooms)
                background: Rectangle { color: Theme.errorText }
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            Image {
                id: banner
                objectName: "banner"
                Layout.fillWidth: true
                Layout.preferredHeight: page.getH()
                sourceSize.width: 850
                // Where a wide window bounds the banner's height, the whole drawing stands in the
                // middle and its sky (the two colours both report drawings share) goes on to the
                // window's edges, beneath the picture.
                fillMode: Image.PreserveAspectFit
                Accessible.role: Accessible.Graphic
                Accessible.name: page.bannerName
                Rectangle {
                    objectName: "bannerBackdrop"
                    anchors.fill: parent
                    z: -1
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.reportBannerTop }
                        GradientStop { position: 1; color: Theme.reportBannerBottom }
                    }
                }
            }
            MagentaFlatButtonSkin {
                id: shareBtn
                objectName: "shareBtn"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(column.width - Theme.dp(24), Theme.dp(360))
                Accessible.name: text
                onClicked: page.confirmShare(() => page.shareClicked())
            }
            EmailPanel {
                id: emlholder
                sizeCheck: sizeCheck
                Layout.fillWidth: true
                Layout.leftMargin: Theme.dp(12)
                Layout.rightMargin: Theme.dp(12)
            }
        }
    }

    SizeCheck {
        id: sizeCheck
        screen: page
    }
}
