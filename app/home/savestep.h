#pragma once
// SaveStep: saving a home screen's rows under a name, in its two steps (Save, then the name and
// Save again) and the question between them when another save already goes by that name. The
// screen shows what the step says and hands it what is typed; the form writes the file.

#include <QObject>
#include <QString>

class HomeForm;

class SaveStep : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY changed FINAL)
    // True from the first press of Save until a save has been written.
    Q_PROPERTY(bool naming READ naming NOTIFY changed FINAL)
    // What the name field holds. The field writes it as it is typed; the step writes it when it
    // offers the estimate's own name, so the screen's field follows it both ways.
    Q_PROPERTY(QString typedName READ typedName WRITE setTypedName NOTIFY typedNameChanged FINAL)
    // The name the question waits on ("Replace 'Beach cottage'?").
    Q_PROPERTY(QString pendingReplace READ pendingReplace NOTIFY changed FINAL)
    // Why the last press did not save; else, while naming, why the name as typed would not; else
    // empty.
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)

public:
    enum class State {
        Closed,           // the Save button alone
        Naming,           // the name field and its Save
        AskingToReplace,  // another save has the typed name: replace it, or keep naming
    };
    Q_ENUM(State)

    // The step saves form's rows; the form owns it.
    explicit SaveStep(HomeForm &form);

    State state() const { return m_state; }
    bool naming() const { return m_state != State::Closed; }
    QString typedName() const { return m_typedName; }
    void setTypedName(const QString &name);
    QString pendingReplace() const { return m_pendingReplace; }
    QString message() const;

    // The first press: the name field opens, offering the estimate's own name when none is typed.
    Q_INVOKABLE void begin();
    // The second press (or Enter): saves under the typed name, or asks first (replaceAsked) when
    // another save has it. The estimate's own name is its own to save over.
    Q_INVOKABLE void save();
    // The user's answer to the question.
    Q_INVOKABLE void replace();
    Q_INVOKABLE void keepOther();

signals:
    void changed();
    void typedNameChanged();
    void replaceAsked();
    // A save was written; the naming step is closed.
    void saved();

private:
    void write(const QString &name);
    void setState(State state);

    HomeForm &m_form;
    State m_state = State::Closed;
    QString m_typedName;
    QString m_pendingReplace;
    QString m_error;  // why the last press did not save; empty once the name changes
};
