import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Korvane.App

// A screen's header bar: navigation group on the left, action group on the right and the title
// between them. Where each part goes is Theme.headerLayout's decision, so this file only measures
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

    readonly property var metrics: Theme.headerMetrics(dpi)
    readonly property real titleSidePadding: Theme.dp(metrics.titleSidePadding)
    readonly property real shadow: Theme.dp(metrics.shadow)
    readonly property bool hasNavigation: navigationRow.children.length > 0
    readonly property bool hasAction: actionRow.children.length > 0
    readonly property bool hasTitleContent: titleGroup !== null
    readonly property real titleContentWidth: hasTitleContent ? titleGroup.implicitWidth + 2 * titleSidePadding : 0
    readonly property real titleContentHeight: hasTitleContent ? titleGroup.implicitHeight : 0

    readonly property var placement: Theme.headerLayout({
        width: width, height: height,
        paddingLeft: leftPadding, paddingRight: rightPadding,
        paddingTop: topPadding, paddingBottom: bottomPadding,
        navigationWidth: hasNavigation ? navigationRow.implicitWidth : null,
        actionWidth: hasAction ? actionRow.implicitWidth : null,
        hasTitleContent: hasTitleContent,
        titlePaddingLeft: titlePaddingLeft, titlePaddingRight: titlePaddingRight,
        titleTextWidth: titleText.implicitWidth, titleAlign: titleAlign
    })
    readonly property size measured: Theme.headerMeasure({
        dpi: dpi, scale: Theme.scale,
        paddingLeft: leftPadding, paddingRight: rightPadding,
        paddingTop: topPadding, paddingBottom: bottomPadding,
        navigationWidth: navigationRow.implicitWidth, navigationHeight: navigationRow.implicitHeight,
        actionWidth: actionRow.implicitWidth, actionHeight: actionRow.implicitHeight,
        hasTitleContent: hasTitleContent,
        titleContentWidth: titleContentWidth, titleContentHeight: titleContentHeight,
        titlePaddingLeft: titlePaddingLeft, titlePaddingRight: titlePaddingRight,
        titleTextWidth: titleText.implicitWidth, titleTextHeight: titleText.implicitHeight
    })

    padding: 0
    Accessible.role: Accessible.TitleBar
    Accessible.name: title
    implicitWidth: measured.width
    implicitHeight: measured.height

    background: Item {
        Image {
            objectName: "headerBackground"
            width: headerBar.width
            height: headerBar.height + headerBar.shadow
            source: "qrc:/Korvane/App/assets/skins/headerBackground.svg"
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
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
        x: headerBar.placement.navigation.x
        y: headerBar.placement.navigation.y
        width: headerBar.placement.navigation.width
        height: headerBar.placement.navigation.height
        visible: headerBar.placement.navigation.visible
        RowLayout {
            id: navigationRow
            anchors.left: parent.left
            height: parent.height
            spacing: 0
        }
    }

    Item {
        objectName: "titleGroup"
        x: headerBar.placement.titleGroup.x
        y: headerBar.placement.titleGroup.y
        width: headerBar.placement.titleGroup.width
        height: headerBar.placement.titleGroup.height
        visible: headerBar.placement.titleGroup.visible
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
        text: headerBar.title
        titleAlign: headerBar.titleAlign
        x: headerBar.placement.titleText.x
        y: headerBar.placement.titleText.y
        width: headerBar.placement.titleText.width
        height: headerBar.placement.titleText.height
        visible: headerBar.placement.titleText.visible && width > 0
    }

    Item {
        objectName: "actionGroup"
        x: headerBar.placement.action.x
        y: headerBar.placement.action.y
        width: headerBar.placement.action.width
        height: headerBar.placement.action.height
        visible: headerBar.placement.action.visible
        RowLayout {
            id: actionRow
            anchors.right: parent.right
            height: parent.height
            spacing: 0
        }
    }
}
