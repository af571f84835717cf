import QtQuick

// Magenta stripes, for a screen that should stand apart from the others.
ScreenBackgroundSkin {
    objectName: "callscr"
    picture: "qrc:/Korvane/App/assets/skins/stripesMagenta.svg"
}
