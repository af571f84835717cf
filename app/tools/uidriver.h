#pragma once
// Driving the real app window the way a user does: find a control by its objectName, click it,
// type into it. The screenshot tool, the benchmark and the tests all go through here, so each
// of them exercises the same input path as a finger on the screen.

#include "appengine.h"

#include <QString>

#include <functional>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace uidriver {

// How long any wait of the driver lasts at most. Each wait ends as soon as its condition holds,
// so this only bounds a wait that would never end; it is long because a machine under load can
// take seconds for a frame, and a run that gives up early tells nothing about the app.
inline constexpr int kDeadlineMs = 60000;

// Waits until the condition holds, at most kDeadlineMs; false, naming what was awaited on stderr,
// if it never did.
bool waitFor(const std::function<bool()> &condition, const char *what);

// Makes AppWindow in the engine and waits until its first frame is on screen and the window has
// started (the application-complete handler has run, every home row is made). Null, with the
// reason on stderr, if it failed.
QQuickWindow *loadAppWindow(AppEngine &engine);

// The first item below root (root included) with this objectName, looking through both the
// visual and the object tree; null if none.
QQuickItem *find(QObject *root, const QString &objectName);
// The same, failing loudly: a missing control is a broken screen, not something to skip.
QQuickItem *get(QObject *root, const QString &objectName);

// Scrolls the nearest enclosing Flickable so that the item is in view.
void scrollIntoView(QQuickItem *item);
// A left click in the middle of the item.
void click(QQuickItem *item);
// Focuses the input with a click, moves to the end of its text and types the text key by key.
void type(QQuickItem *input, const QString &text);
// Focuses the input and presses Backspace this many times at the end of its text.
void backspace(QQuickItem *input, int times);
// Waits until the StackView has finished its transition and a frame shows the screen it
// left on top; false if either never came.
bool settle(QQuickItem *stackView);
// Waits until the window has drawn a frame, and with it laid out whatever changed before;
// false if none came.
bool nextFrame(QQuickWindow *window);

}  // namespace uidriver
