#pragma once
// LoadStep: loading a save into a home screen's rows: the list to choose from while it is open,
// why the last choice could not be loaded, and the question a damaged file asks before it is
// opened. The screen shows what the step says; the form reads the file.

#include <QObject>
#include <QString>

class HomeForm;

class LoadStep : public QObject {
    Q_OBJECT
    // True while the screen offers the saves to choose from.
    Q_PROPERTY(bool choosing READ choosing NOTIFY changed FINAL)
    // Why the last file chosen was not loaded; empty once one is, or the list opens again.
    Q_PROPERTY(QString error READ error NOTIFY changed FINAL)
    // The damaged file the question is about, and the question ("This file is damaged: 7 of 18
    // rooms could be read. Open what can be read?").
    Q_PROPERTY(QString damagedFile READ damagedFile NOTIFY changed FINAL)
    Q_PROPERTY(QString damageQuestion READ damageQuestion NOTIFY changed FINAL)

public:
    // The step loads into form's rows; the form owns it.
    explicit LoadStep(HomeForm &form);

    bool choosing() const { return m_choosing; }
    QString error() const { return m_error; }
    QString damagedFile() const { return m_damagedFile; }
    QString damageQuestion() const { return m_damageQuestion; }

    // The list opens, and the last failure is forgotten.
    Q_INVOKABLE void begin();
    // The list closes with nothing loaded.
    Q_INVOKABLE void cancel();
    // Loads fname into the rows: true when loaded. A file that cannot be read changes no row
    // (error says why); a damaged one waits on the user's answer (damageAsked), and is false
    // until then.
    Q_INVOKABLE bool open(const QString &fname);
    // open, from the list: a file loaded closes it.
    Q_INVOKABLE void choose(const QString &fname);
    // The user's yes to the damaged file: what can be read, the rest of the rows cleared.
    Q_INVOKABLE bool openWhatCanBeRead();

signals:
    void changed();
    void damageAsked();
    // The list closed, by a load or by cancel.
    void ended();

private:
    bool fill(const QString &fname, bool whatCanBeRead);
    void end();

    HomeForm &m_form;
    bool m_choosing = false;
    QString m_error;
    QString m_damagedFile;
    QString m_damageQuestion;
};
