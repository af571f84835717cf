#include "tools/uidriver.h"
#include "appsetup.h"

#include "main.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

namespace uidriver {

namespace {

QQuickItem *findBelow(QObject *node, const QString &name)
{
    auto *item = qobject_cast<QQuickItem *>(node);
    if (item) {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findBelow(child, name))
                return found;
    }
    // An item is most often its visual children's parent object too: each is walked once, as a
    // visual child, or every level of the tree would double the walk.
    for (QObject *child : node->children()) {
        auto *childItem = qobject_cast<QQuickItem *>(child);
        if (item && childItem && childItem->parentItem() == item)
            continue;
        if (QQuickItem *found = findBelow(child, name))
            return found;
    }
    return nullptr;
}

void focusAtEnd(QQuickItem *input)
{
    click(input);
    QTest::keyClick(input->window(), Qt::Key_End);
}

}  // namespace

QQuickWindow *loadAppWindow(AppEngine &engine)
{
    QQuickWindow *window = engine.load();
    if (!window) {
        std::fprintf(stderr, "AppWindow did not load\n");
        return nullptr;
    }
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    if (!waitFor([window] { return window->isExposed(); }, "AppWindow to be exposed")
        || !waitFor([&frames] { return !frames.isEmpty(); }, "AppWindow's first frame")
        || !waitFor([window] { return window->property("started").toBool(); },
                    "AppWindow to start (the work that waits for its first frame)"))
        return nullptr;
    // Key presses reach the focused input only in the active window.
    window->requestActivate();
    if (!waitFor([window] { return window->isActive(); },
                 "AppWindow to become active (no key press reaches an inactive window)"))
        return nullptr;
    // The splash lies over everything and takes the first tap to close; it closes itself on a
    // frame after it was shown, which may come after the first. A user's first tap comes later.
    if (QQuickItem *splash = find(window, QStringLiteral("splashScreen"));
        splash && !waitFor([splash] { return !splash->isVisible(); }, "the splash screen to close"))
        return nullptr;
    return window;
}

QQuickItem *find(QObject *root, const QString &objectName) { return root ? findBelow(root, objectName) : nullptr; }

QQuickItem *get(QObject *root, const QString &objectName)
{
    QQuickItem *item = find(root, objectName);
    if (!item)
        qFatal("No item named %s", qPrintable(objectName));
    return item;
}

void scrollIntoView(QQuickItem *item)
{
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto *content = p->property("contentItem").value<QQuickItem *>();
        const QRectF box = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const double top = p->property("contentY").toDouble();
        const double maxY = std::max(0.0, p->property("contentHeight").toDouble() - p->height());
        if (box.top() < top)
            p->setProperty("contentY", std::clamp(box.top(), 0.0, maxY));
        else if (box.bottom() > top + p->height())
            p->setProperty("contentY", std::clamp(box.bottom() - p->height(), 0.0, maxY));
        return;
    }
}

void click(QQuickItem *item)
{
    scrollIntoView(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void type(QQuickItem *input, const QString &text)
{
    focusAtEnd(input);
    for (const QChar c : text)
        QTest::keyClick(input->window(), c.toLatin1());
}

void backspace(QQuickItem *input, int times)
{
    focusAtEnd(input);
    for (int i = 0; i < times; ++i)
        QTest::keyClick(input->window(), Qt::Key_Backspace);
}

bool waitFor(const std::function<bool()> &condition, const char *what)
{
    if (QTest::qWaitFor(condition, kDeadlineMs))
        return true;
    std::fprintf(stderr, "Gave up after %d s waiting for %s\n", kDeadlineMs / 1000, what);
    return false;
}

bool settle(QQuickItem *stackView)
{
    if (!waitFor([stackView] { return !stackView->property("busy").toBool(); },
                 "a StackView to finish its transition"))
        return false;
    // The new screen's layout is done only once a frame has been drawn with it; clicking
    // before that would aim at where its controls were not yet placed.
    return nextFrame(stackView->window());
}

bool nextFrame(QQuickWindow *window)
{
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    // update(), not QWindow::requestUpdate(): the scene graph swaps, and says so, only for an
    // update it was asked for, and a grab in between takes a pending one for itself; so ask again
    // until a frame comes.
    return waitFor([window, &frames] {
        if (!frames.isEmpty())
            return true;
        window->update();
        return false;
    }, "the window's next frame");
}

}  // namespace uidriver
