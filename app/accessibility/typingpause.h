#pragma once
// TypingPause: what a line that changes while the user types (StatusText) last told a screen
// reader, and the pause it waits for before it tells again. Every change of the target's text
// starts the wait again; once the text has held still for `interval`, told becomes the spoken
// form with the text in it, and notifies only if that differs from what was told before.
//
// The wait is restarted in C++, straight from the target's notify signal, so a keystroke that
// changes the line runs no script for it, and the spoken text is worked out once per pause.

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QTimer>

class TypingPause : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The item whose `text` property is watched and told.
    Q_PROPERTY(QObject *target READ target WRITE setTarget NOTIFY targetChanged FINAL)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged FINAL)
    // What is told, %1 standing for the text ("Grand total %1"); the text alone by default. A
    // new form waits for a pause as a new text does.
    Q_PROPERTY(QString form READ form WRITE setForm NOTIFY formChanged FINAL)
    // What was told last: the form with the text as it stood at the end of the last pause, or
    // when the line was made.
    Q_PROPERTY(QString told READ told NOTIFY toldChanged FINAL)
    // True from a change until the pause after it ends.
    Q_PROPERTY(bool settling READ settling NOTIFY settlingChanged FINAL)

public:
    explicit TypingPause(QObject *parent = nullptr);

    QObject *target() const { return m_target; }
    void setTarget(QObject *target);
    int interval() const { return m_timer.interval(); }
    void setInterval(int ms);
    QString form() const { return m_form; }
    void setForm(const QString &form);
    QString told() const { return m_told; }
    bool settling() const { return m_timer.isActive(); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void targetChanged();
    void intervalChanged();
    void formChanged();
    void toldChanged();
    void settlingChanged();

private slots:
    void restart();

private:
    void tell();
    void end();

    QPointer<QObject> m_target;
    QMetaObject::Connection m_watch;
    QTimer m_timer;
    QString m_form = QStringLiteral("%1");
    QString m_told;
    bool m_complete = false;
};
