#pragma once
// One step of a home screen's undo history: the rows before and after one change by the user (a
// tick, a typed word, a clear, a load), and what the estimate made of each side.
//
// The form makes the change itself, at once and the way it always has, and then pushes the step;
// QUndoStack::push calls redo() straight away, which must not make the change a second time.

#include "roomrow.h"

#include <QString>
#include <QUndoCommand>

#include <optional>

class HomeForm;

// All that a step puts back.
struct RoomsState {
    korvane::RoomRows rows;  // texts as typed, boxes and stored sizes
    // Whether the worksheet had a total. A clear leaves it in its start state, which no
    // recalculation reaches, so that side is put back by a reset instead.
    bool hasTotal = false;
    // The name the full bill is headed with; only a clear changes it, so only a clear keeps it,
    // and a save made since an edit keeps its name when the edit is undone.
    std::optional<QString> billName;
};

bool sameState(const RoomsState &a, const RoomsState &b);

class RoomsStep : public QUndoCommand {
public:
    // What the user did; keystrokes in one field of one row run together into one step.
    enum class Kind { Tick, TypeLength, TypeWidth, Edit, Clear, Load };

    // mayMerge is false for the first change after an undo or a redo: it starts a step of its
    // own rather than running on into the step that now lies before it.
    RoomsStep(HomeForm &form, Kind kind, int index, RoomsState before, RoomsState after, const QString &text,
              bool mayMerge);

    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;
    // A later change, from before to after, run on into this step as mergeWith would run its
    // step on, without a step of its own being made first; false, and nothing changed, where it
    // would not run on. It takes after when it runs on. A step left with nothing to undo is
    // marked obsolete.
    bool runOn(Kind kind, int index, const RoomsState &before, RoomsState &after);
    void undo() override;
    void redo() override;

private:
    HomeForm &m_form;
    Kind m_kind;
    int m_index;  // the row, 0 for worksheet row 18; -1 for a step over every row
    RoomsState m_before;
    RoomsState m_after;
    bool m_mayMerge;
    bool m_pushed = false;  // false until the push's own call of redo(), which finds the change made
    // How the typed field's text went: keys added at its end, keys taken off its end, or the
    // text replaced (a selection typed over, a paste, a key in the middle).
    enum class Typing { Adds, Erases, Replaces };
    Typing m_typing = Typing::Replaces;
    static Typing typing(Kind kind, int index, const RoomsState &from, const RoomsState &to);
    // Whether a change of that kind, index and typing, from before, runs on from this step.
    bool runsOn(Kind kind, int index, Typing typing, const RoomsState &before) const;
    // The text of the field a step of kind typed in (the length or the width of row index).
    static const std::string &fieldText(Kind kind, int index, const RoomsState &s);
};
