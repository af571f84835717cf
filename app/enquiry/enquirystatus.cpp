/*
 * Turns what the sender reports and what the user does into a waiting flag and an outcome, and
 * derives the screens' texts from those two. emailData builds the message from the worksheet and
 * passes it to enqx, which gives it to the sender; the answer comes back through the signals
 * connected in the constructor. Both values are set only in change, which works out whom to
 * notify.
 */
#include "enquiry/enquirystatus.h"

#include "enquiry.h"
#include "estimate.h"
#include "reports.h"
#include "enquiry/enquirysender.h"
#include "settings/appsettings.h"

#include <QUrl>

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

// The estimate and the settings are kept as references, so both must outlive this object.
EnquiryStatus::EnquiryStatus(const korvane::Estimate &estimate, const AppSettings &settings, QObject *parent)
    : QObject(parent), m_estimate(estimate), m_settings(settings), m_sender(new EnquirySender(this))
{
    // A new send waits; the result of the one before stays in view until it is answered.
    connect(m_sender, &EnquirySender::sendStarted, this, [this] {
        m_refused = false;
        setWaiting(true);
    });
    // A refusal is said as one: "try again" would only bring the same answer.
    connect(m_sender, &EnquirySender::sendRefused, this, [this] { m_refused = true; });
    connect(m_sender, &EnquirySender::sendSettled, this, [this](bool success) {
        // Both values move in one call. Ending the wait first would, after an earlier Sent, make
        // sentx true for a moment even when this send failed.
        change(false, success ? Outcome::Sent : m_refused ? Outcome::Refused : Outcome::Failed);
    });
}

QString EnquiryStatus::sentxmsg() const
{
    switch (m_outcome) {
    case Outcome::Sent: return fromUtf8(korvane::kEnquirySuccessText);
    case Outcome::Failed: return fromUtf8(korvane::kEnquiryErrorText);
    case Outcome::Refused:
        return tr("Korvane Architectural's server did not accept this enquiry. Check your e-mail address; if it "
                  "is right, call or write to us from the Contact tab.");
    case Outcome::None: break;
    }
    return {};
}

QString EnquiryStatus::sentxstatus() const
{
    return m_waiting ? fromUtf8(korvane::kEnquiryWaitText) : QString();
}

void EnquiryStatus::enqx(const QString &msg, const QString &eml)
{
    // sendStarted fires inside this call, so waiting is already true when it returns; the outcome
    // comes later from the event loop.
    m_sender->enqx(msg, eml, QUrl(m_settings.enquiryEndpoint()), m_settings.enquiryTimeoutMs());
}

void EnquiryStatus::change(bool waiting, Outcome outcome)
{
    // The derived fields are read before the members are overwritten, to be compared afterwards. A
    // second send after a Sent, for example, moves waiting, sentxstatus and sentx, but leaves
    // sentxviz and sentxmsg alone.
    const bool sent = sentx(), viz = sentxviz();
    const QString msg = sentxmsg(), status = sentxstatus();
    const bool waitingMoved = waiting != m_waiting, outcomeMoved = outcome != m_outcome;
    m_waiting = waiting;
    m_outcome = outcome;
    // Signals go out only once both members are set, so a slot that reads any field sees the new
    // state.
    if (waitingMoved)
        emit waitingChanged();
    if (outcomeMoved)
        emit outcomeChanged();
    if (status != sentxstatus())
        emit sentxstatusChanged();
    if (viz != sentxviz())
        emit sentxvizChanged();
    if (msg != sentxmsg())
        emit sentxmsgChanged();
    if (sent != sentx())
        emit sentxChanged();
}

void EnquiryStatus::emailData(const QString &email, const QString &question)
{
    QString message = fromUtf8(korvane::enquiryMessage(m_estimate.sheet()));
    // A question of blanks alone counts as none.
    if (!question.trimmed().isEmpty())
        message += tr("\n\nQuestion:\n%1").arg(question.trimmed());
    enqx(message, email);
}

QString EnquiryStatus::emailError(const QString &email) const
{
    if (email.trimmed().isEmpty())
        return tr("Type your e-mail address, so that we can reply.");
    return korvane::isPlausibleEmail(email.toStdString()) ? QString() : tr("Type your whole e-mail address, e.g. jane@example.com");
}
