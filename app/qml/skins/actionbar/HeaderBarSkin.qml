import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Korvane.App

// A screen's header bar: navigation group on the left, action group on the right and the title
// between them. Where each part goes is HeaderBarLayout's decision, so this file only measures
// the parts and puts them where they are told.
Control {
    id: headerBar
    objectName: "headerBar"

    property int dpi: Theme.dpi
    property string title
    // "center" places the title on the middle of the whole bar; anything else fills from the left.
    property string titleAlign: "center"
    property real titlePaddingLeft: 0
    property real titlePaddingRight: 0
    property color chrome: Theme.chrome
    property real backgroundAlpha: Theme.backgroundAlpha

    property alias navigation: navigationRow.data
    property alias actions: actionRow.data
    // A screen's own title content, in place of the title text. It is given the title area
    // less the side padding, so it may fill its parent.
    property Item titleGroup: null
    onTitleGroupChanged: if (titleGroup) titleGroup.parent = titleSlot

    readonly property bool hasNavigation: navigationRow.children.length > 0
    readonly property bool hasAction: actionRow.children.length > 0
    readonly property bool hasTitleContent: titleGroup !== null

    HeaderBarLayout {
        id: placement
        dpi: headerBar.dpi
        scale: Theme.scale
        width: headerBar.width
        height: headerBar.height
        paddingLeft: headerBar.leftPadding
        paddingRight: headerBar.rightPadding
        paddingTop: headerBar.topPadding
        paddingBottom: headerBar.bottomPadding
        hasNavigation: headerBar.hasNavigation
        navigationWidth: navigationRow.implicitWidth
        navigationHeight: navigationRow.implicitHeight
        hasAction: headerBar.hasAction
        actionWidth: actionRow.implicitWidth
        actionHeight: actionRow.implicitHeight
        hasTitleContent: headerBar.hasTitleContent
        titleContentWidth: headerBar.titleContentWidth
        titleContentHeight: headerBar.titleContentHeight
        titlePaddingLeft: headerBar.titlePaddingLeft
        titlePaddingRight: headerBar.titlePaddingRight
        titleTextWidth: titleText.implicitWidth
        titleTextHeight: titleText.implicitHeight
        titleAlign: headerBar.titleAlign
    }
    readonly property real titleSidePadding: Theme.dp(placement.titleSidePadding)
    readonly property real shadow: Theme.dp(placement.shadow)
    readonly property real titleContentWidth: hasTitleContent ? titleGroup.implicitWidth + 2 * titleSidePadding : 0
    readonly property real titleContentHeight: hasTitleContent ? titleGroup.implicitHeight : 0
    readonly property size measured: placement.measured

    padding: 0
    Accessible.role: Accessible.TitleBar
    Accessible.name: title
    implicitWidth: measured.width
    implicitHeight: measured.height

    background: Item {
        SkinPicture {
            objectName: "headerBackground"
            width: headerBar.width
            height: headerBar.height + headerBar.shadow
            picture: "qrc:/Korvane/App/assets/skins/headerBackground.svg"
            fillMode: Image.Stretch
        }
        Rectangle {
            objectName: "headerGradient"
            y: 1
            width: headerBar.width
            height: Math.max(0, headerBar.height - 2)
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.withAlpha(Theme.lighten(headerBar.chrome, 20), headerBar.backgroundAlpha) }
                GradientStop { position: 80 / 255; color: Theme.withAlpha(headerBar.chrome, headerBar.backgroundAlpha) }
            }
        }
    }

    Item {
        objectName: "navigationGroup"
        x: placement.navigation.x
        y: placement.navigation.y
        width: placement.navigation.width
        height: placement.navigation.height
        visible: placement.navigation.visible
        RowLayout {
            id: navigationRow
            anchors.left: parent.left
            height: parent.height
            spacing: 0
        }
    }

    Item {
        objectName: "titleGroup"
        x: placement.titleGroup.x
        y: placement.titleGroup.y
        width: placement.titleGroup.width
        height: placement.titleGroup.height
        visible: placement.titleGroup.visible
        clip: true
        Item {
            id: titleSlot
            anchors.fill: parent
            anchors.leftMargin: headerBar.titleSidePadding
            anchors.rightMargin: headerBar.titleSidePadding
        }
    }

    HeaderTitleText {
        id: titleText
        objectName: "titleDisplay"
        // A bar whose title group stands in for the title leaves this text empty, in the bar's
        // own font: an empty line lays nothing out, yet it would still load a face of its own.
        text: headerBar.hasTitleContent ? "" : headerBar.title
        font.family: headerBar.hasTitleContent ? headerBar.font.family : "swissNormalCFF"
        font.bold: !headerBar.hasTitleContent
        font.pixelSize: headerBar.hasTitleContent ? headerBar.font.pixelSize : Theme.dp(24)
        fontSizeMode: headerBar.hasTitleContent ? Text.FixedSize : Text.Fit
        titleAlign: headerBar.titleAlign
        x: placement.titleText.x
        y: placement.titleText.y
        width: placement.titleText.width
        height: placement.titleText.height
        visible: placement.titleText.visible && width > 0
    }

    Item {
        objectName: "actionGroup"
        x: placement.action.x
        y: placement.action.y
        width: placement.action.width
        height: placement.action.height
        visible: placement.action.visible
        RowLayout {
            id: actionRow
            anchors.right: parent.right
            height: parent.height
            spacing: 0
        }
    }
}
