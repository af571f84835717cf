import QtQuick

// A button in the header's action area: only its up and down pictures, over the bar itself.
HeaderButtonSkin {
    fillColor: "transparent"
    groovesLeft: true
}
