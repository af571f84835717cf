#pragma once
// HomeForm: the eighteen room rows of one home screen, as a list model for its Repeater.
//
// Each home screen makes its own and hands it the Main it commits into (QML: `HomeForm { main:
// Main }`, C++: `HomeForm form(&main)`); two home screens write the same cells, and the cells
// hold whatever was committed last.

#include "roomform.h"
#include "home/loadstep.h"  // a Q_PROPERTY type must be complete for moc
#include "home/roomsstep.h"
#include "home/savestep.h"
#include "main.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QUndoStack>

class HomeForm : public QAbstractListModel {
    Q_OBJECT
    // The application whose estimate the rows commit into. Set once, before any edit; QML must
    // set it.
    Q_PROPERTY(Main *main READ main WRITE setMain NOTIFY mainChanged REQUIRED FINAL)
    // The history of the user's changes of these rows: every tick, each typed word, a clear, a
    // load. Each screen has its own, as it has its own rows.
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY historyChanged FINAL)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY historyChanged FINAL)
    Q_PROPERTY(QString undoText READ undoText NOTIFY historyChanged FINAL)
    Q_PROPERTY(QString redoText READ redoText NOTIFY historyChanged FINAL)
    // True from a clear until the next change of the rows, an undo or redo, or a dismissal: the
    // screen offers to take the clear back.
    Q_PROPERTY(bool clearUndoOffered READ clearUndoOffered NOTIFY clearUndoOfferedChanged FINAL)
    // The keys of undo and redo, for the screen's shortcuts (whose sequences are a variant list)
    // and the size fields alike.
    Q_PROPERTY(QStringList undoKeys READ undoKeys CONSTANT FINAL)
    Q_PROPERTY(QStringList redoKeys READ redoKeys CONSTANT FINAL)
    // The name these rows go by: the one they were last saved, loaded or reopened under (a
    // rename from the saved-estimates tab follows it); empty while they have none. The screen's
    // title shows it, its next save offers it, and the kept work keeps it.
    Q_PROPERTY(QString estimateName READ estimateName NOTIFY estimateNameChanged FINAL)
    // True once the user changed the rows since they took that name.
    Q_PROPERTY(bool unsaved READ unsaved NOTIFY unsavedChanged FINAL)
    // Saving the rows under a name, and loading a save into them, step by step.
    Q_PROPERTY(SaveStep *saving READ saving CONSTANT FINAL)
    Q_PROPERTY(LoadStep *loading READ loading CONSTANT FINAL)

public:
    enum Role {
        RowRole = Qt::UserRole + 1,  // worksheet row, 18 to 35
        RowIdRole,                   // "DE18T" to "DE35T"
        LabelRole,                   // the room's name as the worksheet holds it
        LengthTextRole,              // what the length input holds
        WidthTextRole,
        TickedRole,
        LengthRole,                  // the stored length: NaN until something sets it
        WidthRole,
        LengthErrorRole,             // why the length text is no usable size; empty when it is one
        WidthErrorRole,
        LengthNoteRole,              // a quiet question about a likely slip ("Is 400 m right?")
        WidthNoteRole,
        RoomNoteRole,                // said once for the row: sizes typed into an unticked room
        FormRole,                    // the form itself, for the delegate's edits
    };
    Q_ENUM(Role)

    // The rows commit into main, which must outlive the form.
    explicit HomeForm(Main *main, QObject *parent = nullptr);
    // For QML, which sets main before it uses the form.
    explicit HomeForm(QObject *parent = nullptr);
    Main *main() const { return m_main; }
    void setMain(Main *main);
    // The history's own clear, as it goes, tells nothing to a form that is going too.
    ~HomeForm() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const korvane::RoomForm &form() const { return m_form; }

    // The user's edit of row index (0 for worksheet row 18): the box and both texts as they
    // stand, committed at once, the whole recalculation included. A step of the history, or
    // part of the step of the word being typed into that field.
    // Each call returns what stood in its way, in a sentence (an index that names no row); empty
    // when it was done. The caller holds the answer: no signal tells it again.
    Q_INVOKABLE QString edit(int index, bool ticked, const QString &length, const QString &width);

    // From code: what the row stores and shows changes, and no cell is written.
    Q_INVOKABLE QString setLength(int index, double length);
    Q_INVOKABLE QString setWidth(int index, double width);
    Q_INVOKABLE QString setTicked(int index, bool ticked);
    Q_INVOKABLE double length(int index) const;
    Q_INVOKABLE double width(int index) const;
    Q_INVOKABLE bool ticked(int index) const;

    // The worksheet back to its start state first, then every row 0 by 0 and unticked, its
    // fields empty; so the rows, the total and the reports agree afterwards. One step of the
    // history.
    Q_INVOKABLE void clear();

    QString estimateName() const { return m_estimateName; }
    bool unsaved() const { return m_unsaved; }
    // What the full bill is headed with: the name of the save these rows were last saved or
    // loaded as (a file that is no save of the app's lends its own name), and nothing after a
    // clear, until the clear is undone.
    QString billName() const { return m_billName; }
    SaveStep *saving() { return &m_saving; }
    LoadStep *loading() { return &m_loading; }

    // Writes the rows as the save called name, which they then go by; "" or why nothing was
    // saved.
    [[nodiscard]] Q_INVOKABLE QString save(const QString &name);
    // Fills the rows from the save file fname and recalculates once; "" or why not, and then no
    // row changed and nothing was recalculated. A damaged save (cut short, run together, a flag
    // that is no flag) is refused with damageQuestion's sentence unless whatCanBeRead is given;
    // then every part the file does not reach is cleared, so no row keeps the house before. A
    // load is one step of the history; its undo brings back the rows and total from before it,
    // and the screen keeps the loaded name, marked as changed since.
    [[nodiscard]] Q_INVOKABLE QString load(const QString &fname, bool whatCanBeRead = false);
    // What to ask before fname is opened when it is damaged ("This file is damaged: 7 of 18 rooms
    // could be read. Open what can be read?"); "" for a whole save, or one load refuses anyway.
    Q_INVOKABLE QString damageQuestion(const QString &fname) const;
    // Puts back the rows of an earlier run's kept work exactly as they stood, texts as typed,
    // and recalculates once, as a load does; name is the estimate's name they went by and
    // unsaved its mark. The history starts there: the work is where the user left off, not a step
    // to take back.
    void reopen(const korvane::RoomRows &rows, const QString &name, bool unsaved);

    // Takes back the last step, or makes the one taken back again: the rows as they were,
    // recalculated once. Nothing to take back or to make again changes nothing.
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    QString undoText() const { return m_history.undoText(); }
    QString redoText() const { return m_history.redoText(); }
    bool clearUndoOffered() const { return m_clearUndoOffered; }
    Q_INVOKABLE void dismissClearUndo() { setClearUndoOffered(false); }
    static QStringList undoKeys();
    static QStringList redoKeys();
    // A key pressed in one of the rows' inputs: when it is an undo or redo key, does that and
    // says true, so the input leaves its own undo alone.
    Q_INVOKABLE bool historyKey(int key, int modifiers);

signals:
    void mainChanged();
    void historyChanged();
    void clearUndoOfferedChanged();
    void estimateNameChanged();
    void unsavedChanged();

private:
    friend class RoomsStep;
    // The rows and the estimate as a step keeps them; withName for a clear, which drops the name.
    RoomsState state(bool withName = false) const;
    // Puts back one side of a step: the rows, then the estimate they make.
    void restore(const RoomsState &state);
    // Empties the fields of the sizes that are 0.
    void showZeroSizesEmpty();
    // Pushes the change from before to now as one step, unless nothing changed.
    void record(RoomsStep::Kind kind, int index, const RoomsState &before);
    QString stepText(RoomsStep::Kind kind, int index) const;
    static RoomsStep::Kind editKind(const korvane::RoomRow &before, bool ticked, const QString &length, const QString &width);
    void setClearUndoOffered(bool offered);
    void startHistory();
    // The history begins again at the rows as they now stand: what came before them is gone.
    void startHistoryAt();

    // The rows take a name from a save, a load or a reopen; they are then no change of the user's.
    void takeName(const QString &name, const QString &billName, bool unsaved);
    void setEstimateName(const QString &name);
    void setUnsaved(bool unsaved);
    void renamed(const QString &from, const QString &to);

    // Why index names no row, for the call `what`; empty for a row.
    static QString rowError(int index, const char *what);
    // What one of a row's roles holds; data() of that row.
    static QVariant rowData(std::size_t k, const korvane::RoomRow &row, Role role);
    // Tells the views of row index, which held before, of the roles whose data moved, and of
    // nothing when none did: a keystroke has its row's delegate update its text and what
    // follows from it, not every property it has.
    void rowChanged(int index, const korvane::RoomRow &before);

    Main *m_main = nullptr;
    korvane::RoomForm m_form;  // the rows' one owner; the command line holds the same class
    QUndoStack m_history;
    // Set by an undo or redo: the next keystroke starts a step of its own.
    bool m_historyMoved = false;
    bool m_clearUndoOffered = false;
    QString m_estimateName;
    QString m_billName;
    bool m_unsaved = false;
    // True while the form itself fills the rows (a load, a reopen): no change by the user.
    bool m_settingRows = false;
    QMetaObject::Connection m_renames;
    SaveStep m_saving{*this};
    LoadStep m_loading{*this};
};
