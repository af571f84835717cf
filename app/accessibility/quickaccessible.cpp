#include "accessibility/quickaccessible.h"

#include <QAccessible>
#include <algorithm>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace {

// The Accessible attached object that QML made for the item, or null when the item has none
// (and so is not in the accessible tree at all). Its properties are public meta-properties.
QObject *accessibleProperties(QObject *item)
{
    for (QObject *child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    return nullptr;
}

// What an item of ours shares with Qt's own interface for an item: its place in the tree, its
// geometry, its Accessible name and description.
class QuickItemAccessible : public QAccessibleObject {
public:
    explicit QuickItemAccessible(QQuickItem *item) : QAccessibleObject(item) {}

    QQuickItem *item() const { return static_cast<QQuickItem *>(object()); }
    QWindow *window() const override { return item()->window(); }

    // The nearest ancestor that is in the tree; the window above the content item.
    QAccessibleInterface *parent() const override
    {
        QQuickWindow *w = item()->window();
        for (QQuickItem *p = item()->parentItem(); p; p = p->parentItem()) {
            if (w && p == w->contentItem())
                return QAccessible::queryAccessibleInterface(w);
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(p))
                return iface;
        }
        return nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QRect rect() const override
    {
        if (!item()->window() || !item()->isVisible())
            return {};
        const QPointF topLeft = item()->mapToGlobal(QPointF(0, 0));
        return QRectF(topLeft, QSizeF(item()->width(), item()->height())).toAlignedRect();
    }

    QString text(QAccessible::Text t) const override
    {
        QObject *properties = accessibleProperties(item());
        if (!properties)
            return {};
        switch (t) {
        case QAccessible::Name: return properties->property("name").toString();
        case QAccessible::Description: return properties->property("description").toString();
        default: return {};
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        QQuickWindow *w = item()->window();
        s.invisible = !w || !w->isVisible() || !item()->isVisible() || qFuzzyIsNull(item()->opacity());
        const QRect view = w ? QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) : QRect();
        s.offscreen = !view.intersects(rect());
        s.disabled = !item()->isEnabled();
        return s;
    }
};

// A one-line input; where it declares accessibleError, its text may be unacceptable, and that
// says why. A screen reader edits it through the editable-text interface, which Qt Quick's own
// interface for a field lacks, and reads it as editable unless it is read-only.
class EntryAccessible : public QuickItemAccessible,
                        public QAccessibleActionInterface,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    using QuickItemAccessible::QuickItemAccessible;

    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QuickItemAccessible::state();
        s.focusable = true;
        s.focused = item()->hasActiveFocus();
        s.readOnly = item()->property("readOnly").toBool();
        s.editable = !s.readOnly;
        s.invalid = !item()->property("accessibleError").toString().isEmpty();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? value() : QuickItemAccessible::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QuickItemAccessible::interface_cast(t);
    }

    // Edits go through the item's text, so the field's own change handlers (the form's, which
    // recalculate) see them as they see typing.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        if (item()->property("readOnly").toBool())
            return;
        QString value = this->value();
        start = std::clamp(start, 0, int(value.size()));
        end = std::clamp(end, start, int(value.size()));
        value.replace(start, end - start, text);
        item()->setProperty("text", value);
        item()->setProperty("cursorPosition", start + int(text.size()));
    }

    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString &name) override
    {
        if (name == setFocusAction())
            item()->forceActiveFocus();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void selection(int index, int *start, int *end) const override
    {
        *start = index == 0 ? item()->property("selectionStart").toInt() : 0;
        *end = index == 0 ? item()->property("selectionEnd").toInt() : 0;
    }
    int selectionCount() const override
    {
        return item()->property("selectionStart").toInt() != item()->property("selectionEnd").toInt() ? 1 : 0;
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { QMetaObject::invokeMethod(item(), "deselect"); }
    void setSelection(int, int start, int end) override { QMetaObject::invokeMethod(item(), "select", Q_ARG(int, start), Q_ARG(int, end)); }
    int cursorPosition() const override { return item()->property("cursorPosition").toInt(); }
    void setCursorPosition(int position) override { item()->setProperty("cursorPosition", position); }
    QString text(int start, int end) const override { return value().mid(start, end - start); }
    int characterCount() const override { return int(value().size()); }
    QRect characterRect(int offset) const override
    {
        QRectF r;
        QMetaObject::invokeMethod(item(), "positionToRectangle", Q_RETURN_ARG(QRectF, r), Q_ARG(int, offset));
        return QRectF(item()->mapToGlobal(r.topLeft()), r.size()).toAlignedRect();
    }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = offset;
        *end = offset;
        return {};
    }

private:
    QString value() const { return item()->property("text").toString(); }
};

// A button that Qt Quick's own interface tells too little of: a check box, which it never says is
// checkable, so a screen reader would not announce a box to tick; a menu item, which it gives no
// press action, so a screen reader cannot choose it. Press (and toggle) do what a tap does: a
// checkable button changes and says it toggled, then the button says it was clicked, which is
// what the form and the menu listen to.
class ButtonAccessible : public QuickItemAccessible, public QAccessibleActionInterface {
public:
    ButtonAccessible(QQuickItem *item, QAccessible::Role role) : QuickItemAccessible(item), m_role(role) {}

    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QuickItemAccessible::state();
        s.focusable = true;
        s.focused = item()->hasActiveFocus();
        s.checkable = checkable();
        s.checked = s.checkable && item()->property("checked").toBool();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        const QString own = QuickItemAccessible::text(t);
        return t == QAccessible::Name && own.isEmpty() ? item()->property("text").toString() : own;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return QuickItemAccessible::interface_cast(t);
    }

    QStringList actionNames() const override
    {
        if (checkable())
            return {toggleAction(), pressAction(), setFocusAction()};
        return {pressAction(), setFocusAction()};
    }
    void doAction(const QString &name) override
    {
        if (!item()->isEnabled())
            return;
        if (name == toggleAction() || name == pressAction()) {
            if (checkable()) {
                QMetaObject::invokeMethod(item(), "toggle");
                QMetaObject::invokeMethod(item(), "toggled");
            }
            QMetaObject::invokeMethod(item(), "clicked");
        } else if (name == setFocusAction()) {
            item()->forceActiveFocus();
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool checkable() const { return m_role == QAccessible::CheckBox || item()->property("checkable").toBool(); }

    QAccessible::Role m_role;
};

// Until an assistive technology is active, Qt 6.4 still asks for an object's interface each time
// it would announce something about it (QAccessible::updateAccessibility asks before it checks
// whether anyone listens), and Qt Quick announces every Accessible attached object as it is made:
// at start-up that built and cached a full interface for each of some 200 items nobody reads.
// Before activation each object gets this stand-in instead, which is cheap to make and invalid,
// so the announcement goes nowhere; activation drops them all from Qt's cache, and from then on
// every asking builds the object's real interface, as it would have from the start.
class DormantAccessible : public QAccessibleInterface {
public:
    explicit DormantAccessible(QObject *object) : m_object(object) { all().insert(this); }
    ~DormantAccessible() override { all().remove(this); }

    // Activation, told once: no more stand-ins, and those handed out leave Qt's cache.
    static void wake()
    {
        s_awake = true;
        const QSet<DormantAccessible *> dormant = all();
        for (DormantAccessible *iface : dormant)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
    static bool awake() { return s_awake; }

    bool isValid() const override { return false; }
    QObject *object() const override { return m_object; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override { return {}; }

private:
    static QSet<DormantAccessible *> &all()
    {
        static QSet<DormantAccessible *> set;
        return set;
    }
    static inline bool s_awake = false;

    QObject *m_object;
};

class WakeOnActivation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active && !DormantAccessible::awake())
            DormantAccessible::wake();
    }
};

QAccessibleInterface *quickAccessibleFactory(const QString &className, QObject *object)
{
    // Asked before Qt's own factories, with the most derived class first.
    if (!DormantAccessible::awake()) {
        if (QAccessible::isActive())
            DormantAccessible::wake();
        else
            return new DormantAccessible(object);
    }

    // Asked once per class of the item's ancestry, most derived first, and Qt Quick's own factory
    // answers the first class it is asked about; so the item's kind is told by inheritance, on
    // the first asking. An item without Accessible properties is not in the tree at all.
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || className != QLatin1String(item->metaObject()->className()) || !accessibleProperties(item))
        return nullptr;
    if (item->inherits("QQuickTextInput"))
        return new EntryAccessible(item);
    if (item->inherits("QQuickCheckBox"))
        return new ButtonAccessible(item, QAccessible::CheckBox);
    if (item->inherits("QQuickMenuItem"))
        return new ButtonAccessible(item, QAccessible::MenuItem);
    return nullptr;
}

}  // namespace

void installQuickAccessibleFactory()
{
    // First among the observers, so that the controls' own set-up on activation, which announces
    // their attached objects, already gets real interfaces.
    static WakeOnActivation observer;
    static const bool installed = [] {
        QAccessible::installActivationObserver(&observer);
        QAccessible::installFactory(quickAccessibleFactory);
        return true;
    }();
    (void)installed;
}
