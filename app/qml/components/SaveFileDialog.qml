import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts

// The chooser of the file a sheet saves to. Qt Quick's own chooser, which stands in where the
// desktop has none, sets its name field in one grid with the filter and the buttons, and at phone
// width the buttons' column left the field a few characters wide; spanning that column too, the
// field takes the width of the dialog beside its label.
FileDialog {
    id: chooser
    fileMode: FileDialog.SaveFile

    // The overlay of the window the chooser opens in, where its popup lies.
    property Item overlay: null

    // What a sheet says once the file is written: its name and the folder it went to.
    function savedText(file: url): string {
        const text = String(file)
        const path = decodeURIComponent(text.startsWith("file://") ? text.substring(7) : text)
        const slash = path.lastIndexOf("/")
        return qsTr("Saved as %1 in %2.").arg(path.substring(slash + 1)).arg(slash > 0 ? path.substring(0, slash) : "/")
    }

    onVisibleChanged: if (visible) widenNameField()
    function widenNameField(): void {
        const field = chooser.overlay ? chooser.find(chooser.overlay, "fileNameTextField") : null
        // The linter of Qt 6.4 cannot type an attached object reached through an expression; the
        // import of the layouts names that attached object.
        // qmllint disable
        if (field)
            field.Layout.columnSpan = 2
        // qmllint enable
    }
    function find(item: Item, name: string): Item {
        if (item.objectName === name)
            return item
        var children = item.children
        for (var i = 0; i < children.length; ++i) {
            var found = find(children[i], name)
            if (found)
                return found
        }
        return null
    }
}
