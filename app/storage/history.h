#pragma once
// The saves folder as the screens see it: the list of saves, its rows' texts, and
// a save written whole. A home
// screen's rows save and load through its HomeForm.

#include <QDateTime>
#include <QObject>
#include <QString>

class History : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The list row's label and its second line (a line break, then the date and time).
    Q_INVOKABLE QString label(const QString &fname) const;
    Q_INVOKABLE QString message(const QDateTime &datem) const;

    // Why a typed name cannot be saved under, or "" when it can.
    Q_INVOKABLE QString nameError(const QString &name) const;
    Q_INVOKABLE QString fileNameFor(const QString &name) const;
    // True when a save file already goes by that name, so saving would replace it.
    Q_INVOKABLE bool exists(const QString &name) const;
    // The name a listed save file was saved under, or "" for another file.
    Q_INVOKABLE QString savedName(const QString &fname) const;

    // Replaces the save called name with text; gives "" or why it was not saved.
    [[nodiscard]] Q_INVOKABLE QString write(const QString &name, const QString &text) const;
};
