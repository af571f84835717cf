#pragma once
// Accessible interfaces of our own where Qt Quick 6.4's fall short of what a screen reader needs:
// - a text field is editable (the state and the editable-text interface, neither of which Qt's
//   gives), and one that declares `property string accessibleError` reports the invalid state
//   while that is not empty, so that a screen reader says the text is not acceptable, and why
//   (the description);
// - a check box says it is checkable, and a menu item can be pressed.
//
// Qt's own interface for an item is a private class that cannot be extended, and its cache keeps
// one interface per item, so these replace Qt's for such items rather than wrapping it. They read
// the item's Accessible name and description as Qt's does, and offer what Qt's offers: the text,
// the cursor and selection, and the actions.

// Installs the factory for that interface; call before the first window is created. Safe to
// call again.
void installQuickAccessibleFactory();
