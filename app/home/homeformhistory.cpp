// HomeForm's history of the user's changes: the steps it records and how it puts one back.
#include "home/homeform.h"

#include "catalogue.h"
#include "main.h"
#include "resetform.h"

#include <QKeySequence>

namespace {

// Each step keeps two copies of all eighteen rows; typing runs together into one step, so this
// is many an hour of work, and the memory stays bounded however long the screen lives.
constexpr int kHistorySteps = 500;

QString roomName(int index)
{
    const std::string_view name = korvane::kRooms[std::size_t(index)].name;
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

}  // namespace

HomeForm::~HomeForm() { m_history.disconnect(this); }

void HomeForm::startHistory()
{
    m_history.setUndoLimit(kHistorySteps);
    // Every push, merge, undo and redo moves the index; whatever moved it, the offer to take back
    // a clear is over (a clear sets it again after its own push).
    connect(&m_history, &QUndoStack::indexChanged, this, [this] {
        setClearUndoOffered(false);
        emit historyChanged();
    });
}

void HomeForm::startHistoryAt()
{
    m_history.clear();
    m_historyMoved = false;
    setClearUndoOffered(false);
}

RoomsState HomeForm::state(bool withName) const
{
    RoomsState s{m_form.rows(), m_main->hasValx(), std::nullopt};
    if (withName)
        s.billName = m_billName;
    return s;
}

void HomeForm::restore(const RoomsState &state)
{
    m_form.restore(state.rows);
    if (state.hasTotal) {
        m_main->changeEstimate([&](korvane::Estimate &e) { m_form.recalculate(e); });
    } else {
        m_main->riset()->resetMoney();
    }
    if (state.billName)
        m_billName = *state.billName;
    emit dataChanged(index(0), index(rowCount() - 1));
}

void HomeForm::record(RoomsStep::Kind kind, int index, const RoomsState &before)
{
    RoomsState after = state(before.billName.has_value());
    // A tick on a row and the same tick taken back by code leaves nothing to undo; neither
    // does an edit that gave the row what it held.
    if (sameState(before, after))
        return;
    const bool mayMerge = !m_historyMoved;
    m_historyMoved = false;
    // A keystroke of the word being typed runs on into its step in place, as the push would
    // merge it, without a step made and thrown away on every key. The step is the stack's own,
    // and nothing lies above it.
    if (mayMerge && m_history.count() > 0 && m_history.index() == m_history.count()) {
        auto *last = const_cast<RoomsStep *>(static_cast<const RoomsStep *>(m_history.command(m_history.index() - 1)));
        if (last->runOn(kind, index, before, after)) {
            // Typed and erased again: the stack drops an obsolete step on its undo, without
            // calling it.
            if (last->isObsolete()) {
                m_history.undo();
                return;
            }
            setClearUndoOffered(false);
            emit historyChanged();
            return;
        }
    }
    m_history.push(new RoomsStep(*this, kind, index, before, std::move(after), stepText(kind, index), mayMerge));
    if (kind == RoomsStep::Kind::Clear)
        setClearUndoOffered(true);
}

RoomsStep::Kind HomeForm::editKind(const korvane::RoomRow &before, bool ticked, const QString &length, const QString &width)
{
    const bool lengthTyped = before.lengthText != length.toStdString();
    const bool widthTyped = before.widthText != width.toStdString();
    if (ticked != before.ticked)
        return lengthTyped || widthTyped ? RoomsStep::Kind::Edit : RoomsStep::Kind::Tick;
    if (lengthTyped != widthTyped)
        return lengthTyped ? RoomsStep::Kind::TypeLength : RoomsStep::Kind::TypeWidth;
    return RoomsStep::Kind::Edit;
}

QString HomeForm::stepText(RoomsStep::Kind kind, int index) const
{
    switch (kind) {
    case RoomsStep::Kind::Tick: return tr("Tick of %1").arg(roomName(index));
    case RoomsStep::Kind::TypeLength: return tr("Typing in the length of %1").arg(roomName(index));
    case RoomsStep::Kind::TypeWidth: return tr("Typing in the width of %1").arg(roomName(index));
    case RoomsStep::Kind::Edit: return tr("Edit of %1").arg(roomName(index));
    case RoomsStep::Kind::Clear: return tr("Clear of all rooms");
    case RoomsStep::Kind::Load: return tr("Load of \u2018%1\u2019").arg(m_billName);
    }
    return {};
}

void HomeForm::undo()
{
    if (!m_history.canUndo())
        return;
    m_history.undo();
    m_historyMoved = true;
}

void HomeForm::redo()
{
    if (!m_history.canRedo())
        return;
    m_history.redo();
    m_historyMoved = true;
}

void HomeForm::setClearUndoOffered(bool offered)
{
    if (offered == m_clearUndoOffered)
        return;
    m_clearUndoOffered = offered;
    emit clearUndoOfferedChanged();
}

QStringList HomeForm::undoKeys()
{
    QStringList keys;
    for (const QKeySequence &k : QKeySequence::keyBindings(QKeySequence::Undo))
        keys << k.toString(QKeySequence::PortableText);
    return keys;
}

QStringList HomeForm::redoKeys()
{
    // Both of the usual pair on every platform, rather than the platform's own choice (some
    // offer only one). Listed by hand, as one shortcut holding a key twice would be ambiguous.
    return {QStringLiteral("Ctrl+Shift+Z"), QStringLiteral("Ctrl+Y")};
}

bool HomeForm::historyKey(int key, int modifiers)
{
    // Every keystroke in a size field asks, so the keys are read from their texts once: what is
    // left per keystroke is comparing numbers. A key of more than one chord is never one press.
    const auto chords = [](const QStringList &keys) {
        QList<QKeyCombination> out;
        for (const QString &k : keys)
            if (const QKeySequence s(k, QKeySequence::PortableText); s.count() == 1)
                out << s[0];
        return out;
    };
    static const QList<QKeyCombination> undoChords = chords(undoKeys()), redoChords = chords(redoKeys());
    // The keypad's flag says where the key is, not which it is.
    const QKeyCombination pressed(Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier, Qt::Key(key));
    if (undoChords.contains(pressed)) {
        undo();
        return true;
    }
    if (redoChords.contains(pressed)) {
        redo();
        return true;
    }
    return false;
}
