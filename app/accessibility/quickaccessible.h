#pragma once
// An accessible interface of our own for a Qt Quick text input that declares
// `property string accessibleError`: while that is not empty, the field reports the invalid
// state, so that a screen reader says the text is not acceptable, and why (the description).
//
// Qt Quick 6.4's Accessible attached type has no invalid state, and its own interface for an item
// is a private class that cannot be extended; its cache keeps one interface per item, so this one
// replaces Qt's for such fields rather than wrapping it. It reads the item's Accessible name and
// description as Qt's does, and offers what Qt's offers a text field: the text, the cursor and
// selection, and the set-focus action.

// Installs the factory for that interface; call before the first window is created. Safe to
// call again.
void installQuickAccessibleFactory();
