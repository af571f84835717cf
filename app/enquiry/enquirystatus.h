#pragma once
// EnquiryStatus: the enquiry part of Main, what the report screens show of the latest send.
//
// Its state is two values: whether a send waits for its answer, and the outcome of the last one
// that ended. The four fields the screens bind (sentx, sentxviz, sentxmsg, sentxstatus) are
// read from them; each notifies alone, when it changed. A result stays in view while a second
// send waits, as the panel shows it, until the user dismisses it or leaves the screen.

#include <QObject>
#include <QString>

class AppSettings;
class EnquirySender;
namespace korvane {
class Estimate;
}

class EnquiryStatus : public QObject {
    Q_OBJECT
public:
    // Refused: the server answered and turned the enquiry down, which sending again will not mend.
    enum class Outcome { None, Sent, Failed, Refused };
    Q_ENUM(Outcome)

private:
    // Writable, so that a test can show the panel in each state without a server.
    Q_PROPERTY(Outcome outcome READ outcome WRITE setOutcome NOTIFY outcomeChanged FINAL)
    Q_PROPERTY(bool waiting READ waiting WRITE setWaiting NOTIFY waitingChanged FINAL)
    // The last send ended well and none waits.
    Q_PROPERTY(bool sentx READ sentx NOTIFY sentxChanged FINAL)
    // A result is on show.
    Q_PROPERTY(bool sentxviz READ sentxviz NOTIFY sentxvizChanged FINAL)
    // The result's sentence, the engine's; empty while there is none.
    Q_PROPERTY(QString sentxmsg READ sentxmsg NOTIFY sentxmsgChanged FINAL)
    // The wait text while a send waits; else empty.
    Q_PROPERTY(QString sentxstatus READ sentxstatus NOTIFY sentxstatusChanged FINAL)

public:
    // The enquiry tells of estimate's rooms and goes to the settings' endpoint.
    EnquiryStatus(const korvane::Estimate &estimate, const AppSettings &settings, QObject *parent = nullptr);

    Outcome outcome() const { return m_outcome; }
    bool waiting() const { return m_waiting; }
    void setOutcome(Outcome outcome) { change(m_waiting, outcome); }
    void setWaiting(bool waiting) { change(waiting, m_outcome); }

    bool sentx() const { return m_outcome == Outcome::Sent && !m_waiting; }
    bool sentxviz() const { return m_outcome != Outcome::None; }
    QString sentxmsg() const;
    QString sentxstatus() const;

    // Sends one enquiry to the settings' endpoint; the fields follow as it goes.
    Q_INVOKABLE void enqx(const QString &msg, const QString &eml);
    // Builds the room schedule from the worksheet and sends it with this address (enqx). The
    // person's own question, when given, follows the schedule after a blank line.
    Q_INVOKABLE void emailData(const QString &email, const QString &question = QString());
    // Why the address cannot be sent from (the server would refuse it), or "".
    Q_INVOKABLE QString emailError(const QString &email) const;
    // The result goes out of view; a send still waiting goes on.
    Q_INVOKABLE void dismissResult() { setOutcome(Outcome::None); }
    // The screen stops being the active one: nothing stays on show for the next report screen.
    // A send still waiting goes on, and its outcome still lands.
    Q_INVOKABLE void leave() { change(false, Outcome::None); }

signals:
    void outcomeChanged();
    void waitingChanged();
    void sentxChanged();
    void sentxvizChanged();
    void sentxmsgChanged();
    void sentxstatusChanged();

private:
    // Takes the new state and notifies each field whose value it moved.
    void change(bool waiting, Outcome outcome);

    const korvane::Estimate &m_estimate;
    const AppSettings &m_settings;
    EnquirySender *m_sender;
    bool m_waiting = false;
    Outcome m_outcome = Outcome::None;
    bool m_refused = false;  // the send under way was answered with a refusal
};
