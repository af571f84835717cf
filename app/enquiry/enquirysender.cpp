#include "enquiry/enquirysender.h"

#include "enquiry.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

// Never log the e-mail address or the message: both are the user's personal data.
Q_LOGGING_CATEGORY(lcEnquiry, "korvane.enquiry")

namespace {

bool isSecurityRefusal(QNetworkReply::NetworkError code)
{
    return code == QNetworkReply::SslHandshakeFailedError || code == QNetworkReply::InsecureRedirectError;
}

bool isConnectionFailure(QNetworkReply::NetworkError code)
{
    // Qt numbers the failures of the connection itself below 100 and those of proxies below
    // 200; a time-out is reported as a cancelled operation, which is among the former.
    return code > QNetworkReply::NoError && code < QNetworkReply::ContentAccessDenied;
}

}  // namespace

EnquirySender::EnquirySender(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

EnquirySender::~EnquirySender()
{
    abandonPending();
}

void EnquirySender::enqx(const QString &msg, const QString &eml, const QUrl &endpoint, int timeoutMs)
{
    abandonPending();
    emit sendStarted();

    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const std::string body = korvane::enquiryFormBody(eml.toStdString(), msg.toStdString());
    // A malformed or unsupported endpoint does not throw: Qt hands back a reply that fails on
    // the next turn of the event loop, which ends the send as failed below.
    QNetworkReply *reply = m_network->post(request, QByteArray(body.data(), qsizetype(body.size())));
    m_pending = reply;
    // One deadline for the whole send: a server that keeps sending a byte now and then must
    // not hold the wait text up for ever. Aborting ends the reply as one that never came.
    if (timeoutMs > 0) {
        auto *deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
        deadline->start(timeoutMs);
    }
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (reply == m_pending)
            httpStatusHandler(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { settle(reply); });
}

void EnquirySender::settle(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_pending)
        return;
    m_pending = nullptr;

    // Any whole HTTP reply counts as a reply, error pages included: its body decides. One cut
    // off after its headers (the connection lost, the deadline passed) is judged as no reply,
    // not on the part of its body that came.
    const QNetworkReply::NetworkError code = reply->error();
    const bool cutOff = isSecurityRefusal(code) || isConnectionFailure(code);
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() && !cutOff) {
        onDownloadComplete(reply->readAll());
        return;
    }
    qCInfo(lcEnquiry) << "enquiry got no reply:" << code;
    if (isSecurityRefusal(code))
        securityErrorHandler(code);
    else if (isConnectionFailure(code))
        ioErrorHandler(code);
    else
        onError(code);
}

void EnquirySender::onDownloadComplete(const QByteArray &body)
{
    emit sendSettled(korvane::isEnquirySuccess(std::string_view(body.constData(), std::size_t(body.size()))));
}

void EnquirySender::onError(QNetworkReply::NetworkError)
{
    emit sendSettled(false);
}

void EnquirySender::ioErrorHandler(QNetworkReply::NetworkError)
{
    emit sendSettled(false);
}

void EnquirySender::securityErrorHandler(QNetworkReply::NetworkError)
{
    emit sendSettled(false);
}

void EnquirySender::httpStatusHandler(int) {}

void EnquirySender::abandonPending()
{
    QNetworkReply *earlier = m_pending;
    if (!earlier)
        return;
    // Forget it before aborting: abort() reports finished at once, and that late outcome must
    // change nothing.
    m_pending = nullptr;
    earlier->disconnect(this);
    earlier->abort();
    earlier->deleteLater();
}
