import QtQuick
import Korvane.App

// A button in a header's action area, labelled in words; the back button of the navigation
// area is HeaderBackButtonSkin. A word needs more room at its sides than the skin's square
// picture buttons, or it reads as the title running on rather than as a button.
HeaderActionButtonSkin {
    leftPadding: Theme.dp(14)
    rightPadding: Theme.dp(14)
}
