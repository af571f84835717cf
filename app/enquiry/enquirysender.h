#pragma once
// The enquiry to the maker on the wire: one form post per send, and what came of it.
//
// The status fields that the report screens show are Main's; the sender only says when a send
// starts and how it ended, and Main writes the fields. One QNetworkAccessManager serves the
// app's whole life, so connections to the maker's server are reused from one send to the next.
// A send started while another still waits abandons the earlier one: only the latest send may
// report an outcome.

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

class EnquirySender : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit EnquirySender(QObject *parent = nullptr);
    ~EnquirySender() override;

    // Posts the form {email: eml, message: msg} to endpoint and returns at once. timeoutMs is
    // how long the whole send may take before it counts as failed (0: no limit).
    void enqx(const QString &msg, const QString &eml, const QUrl &endpoint, int timeoutMs = kDefaultTimeoutMs);
    bool isWaiting() const { return !m_pending.isNull(); }

signals:
    // At every enqx, before anything goes out.
    void sendStarted();
    // Once per send that was not abandoned: success as the reply's body says, false for every
    // other body and for a send that got no reply at all (refused, unreachable, timed out).
    void sendSettled(bool success);
    // Just before a failed sendSettled, when the server answered in full and in order (a 2xx
    // status) but not with a success: it read the enquiry and turned it down, which sending
    // the same again will not mend.
    void sendRefused();

private:
    void settle(QNetworkReply *reply);
    void onDownloadComplete(const QByteArray &body, int status);
    // The failures without a reply. Each ends the send like a failed reply, so the wait text
    // never outlives a request that can no longer answer.
    void onError(QNetworkReply::NetworkError code);
    void ioErrorHandler(QNetworkReply::NetworkError code);
    void securityErrorHandler(QNetworkReply::NetworkError code);
    // The reply's status arrives before its body; the body alone decides the outcome.
    void httpStatusHandler(int status);
    void abandonPending();

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_pending;
};
