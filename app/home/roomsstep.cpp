#include "home/roomsstep.h"

#include "home/homeform.h"

namespace {

// Any number not used by another command type; typing steps share it, the rest merge with nothing.
constexpr int kTypingId = 1815;

}  // namespace

bool sameState(const RoomsState &a, const RoomsState &b)
{
    return a.hasTotal == b.hasTotal && a.billName == b.billName && korvane::sameRows(a.rows, b.rows);
}

RoomsStep::RoomsStep(HomeForm &form, Kind kind, int index, RoomsState before, RoomsState after, const QString &text,
                     bool mayMerge)
    : QUndoCommand(text), m_form(form), m_kind(kind), m_index(index), m_before(std::move(before)), m_after(std::move(after)),
      m_mayMerge(mayMerge)
{
    m_typing = typing(m_kind, m_index, m_before, m_after);
}

const std::string &RoomsStep::fieldText(Kind kind, int index, const RoomsState &s)
{
    const korvane::RoomRow &row = s.rows[std::size_t(index < 0 ? 0 : index)];
    return kind == Kind::TypeLength ? row.lengthText : row.widthText;
}

RoomsStep::Typing RoomsStep::typing(Kind kind, int index, const RoomsState &from, const RoomsState &to)
{
    if (index < 0 || (kind != Kind::TypeLength && kind != Kind::TypeWidth))
        return Typing::Replaces;
    const std::string &a = fieldText(kind, index, from), &b = fieldText(kind, index, to);
    if (b.size() > a.size() && b.compare(0, a.size(), a) == 0)
        return Typing::Adds;
    if (b.size() < a.size() && a.compare(0, b.size(), b) == 0)
        return Typing::Erases;
    return Typing::Replaces;
}

int RoomsStep::id() const { return m_kind == Kind::TypeLength || m_kind == Kind::TypeWidth ? kTypingId : -1; }

bool RoomsStep::runsOn(Kind kind, int index, Typing typing, const RoomsState &before) const
{
    // The same field typed on from where this step left it; a row changed from code in between
    // (a value given by a script, a tick from another path) ends the word.
    // A text typed over (a selection, a paste, a key in the middle) starts a step of its own:
    // undo then brings back the text that stood before it, rather than the field as it was
    // before the word that the new text replaced.
    return id() == kTypingId && kind == m_kind && index == m_index && typing != Typing::Replaces
           && korvane::sameRows(before.rows, m_after.rows);
}

bool RoomsStep::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const RoomsStep *>(other);
    if (!next->m_mayMerge || !runsOn(next->m_kind, next->m_index, next->m_typing, next->m_before))
        return false;
    m_typing = next->m_typing;
    m_after = next->m_after;
    // Typed and erased again: no step is left to undo.
    setObsolete(sameState(m_before, m_after));
    return true;
}

bool RoomsStep::runOn(Kind kind, int index, const RoomsState &before, RoomsState &after)
{
    const Typing next = typing(kind, index, before, after);
    if (!runsOn(kind, index, next, before))
        return false;
    m_typing = next;
    m_after = std::move(after);
    setObsolete(sameState(m_before, m_after));
    return true;
}

void RoomsStep::undo() { m_form.restore(m_before); }

void RoomsStep::redo()
{
    if (!m_pushed) {
        m_pushed = true;
        return;
    }
    m_form.restore(m_after);
}
