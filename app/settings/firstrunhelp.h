#pragma once
// The help of the first start: shown once, until it is put away, and on request after that.
//
// That it was put away is kept in the app's settings file, under helpShown. Where
// KORVANE_DATA_DIR moves the data folder (tests, tools, benchmarks) the mark is kept in a
// settings file of that folder instead, so that no run of those ever reads or writes the user's.

#include <QObject>
#include <QString>

class FirstRunHelp : public QObject {
    Q_OBJECT
    // true until the help has been put away once
    Q_PROPERTY(bool due READ due NOTIFY dueChanged FINAL)

public:
    explicit FirstRunHelp(QObject *parent = nullptr);

    bool due() const { return m_due; }
    // The help was put away: it is not shown by itself again, in this run or the next.
    Q_INVOKABLE void dismiss();
    // Asks for the help again (the report menu's Help); whoever shows it listens to requested.
    Q_INVOKABLE void request() { emit requested(); }

    // The settings file the mark is kept in: the user's, or the one in KORVANE_DATA_DIR.
    static QString settingsFile();

signals:
    void dueChanged();
    void requested();

private:
    bool m_due;
};
