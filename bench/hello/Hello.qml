import QtQuick

Window {
    width: 360
    height: 640
    visible: true
    title: "Hello"

    Column {
        anchors.centerIn: parent
        spacing: 8
        Text { text: "Hello, world" }
        TextInput {
            id: input
            objectName: "input"
            width: 200
            text: "4"
            focus: true
        }
        Text {
            objectName: "echo"
            text: input.text
        }
    }
}
