#pragma once
// HomeForm: the eighteen room rows of one home screen, as a list model for its Repeater.
//
// Each home screen makes its own; they all commit into the one estimate that Main owns, so two
// home screens write the same cells and the cells hold whatever was committed last.

#include "roomform.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqml.h>

class Main;

// The base class as a type QML tools can see, so that a HomeForm property is fully typed.
struct AbstractItemModelForeign {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

class HomeForm : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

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

    // The rows commit into Main::instance(), which must exist before the form.
    explicit HomeForm(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const korvane::RoomForm &form() const { return m_form; }

    // The user's edit of row index (0 for worksheet row 18): the box and both texts as they
    // stand, committed at once, the whole recalculation included.
    Q_INVOKABLE void edit(int index, bool ticked, const QString &length, const QString &width);

    // From code: what the row stores and shows changes, and no cell is written.
    Q_INVOKABLE void setLength(int index, double length);
    Q_INVOKABLE void setWidth(int index, double width);
    Q_INVOKABLE void setTicked(int index, bool ticked);
    Q_INVOKABLE double length(int index) const;
    Q_INVOKABLE double width(int index) const;
    Q_INVOKABLE bool ticked(int index) const;

    // The worksheet back to its start state first, then every row 0 by 0 and unticked; so the
    // rows, the total and the reports agree afterwards.
    Q_INVOKABLE void clear();

    // Writes the rows as the save called name; "" or why nothing was saved.
    Q_INVOKABLE QString save(const QString &name) const;
    // Fills the rows from the save file fname as far as it reaches and recalculates once; "" or
    // why not, and then no row changed and nothing was recalculated.
    Q_INVOKABLE QString load(const QString &fname);
    // Puts back the rows of an earlier run's kept work exactly as they stood, texts as typed,
    // and recalculates once, as a load does; name is the estimate's name they went by.
    void reopen(const korvane::RoomRows &rows, const QString &name);

signals:
    // A call with an index that names no row, in a sentence.
    void errorOccurred(const QString &message);

private:
    bool checkIndex(int index, const char *what);
    void rowChanged(int index);

    Main *m_main;
    korvane::RoomForm m_form;  // the rows' one owner; the command line holds the same class
};
