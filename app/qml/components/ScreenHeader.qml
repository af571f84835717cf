import QtQuick
import Korvane.App

// A screen's header: the navigation area on the left, the title area in the middle, the action
// area on the right. A screen fills the areas it uses; the title area shows `title` unless the
// screen gives it a group of its own. Every screen's header goes through here, so the look of
// all of them changes in one place.
HeaderBarSkin {
    Accessible.role: Accessible.TitleBar
    Accessible.name: title
}
