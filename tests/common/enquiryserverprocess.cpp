/*
 * Runs the server for the life of the object. The constructor returns only when the address is
 * known or an error is set, so a caller checks endpoint() before posting. The destructor stops the
 * process after either outcome.
 */
#include "enquiryserverprocess.h"

#include <QRegularExpression>

EnquiryServerProcess::EnquiryServerProcess(const QString &reply)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(KORVANE_ENQUIRY_SERVER),
                    {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--db"), databasePath(),
                     QStringLiteral("--reply"), reply});
    if (!m_process.waitForStarted()) {
        m_error = m_process.errorString();
        return;
    }
    // The server says where it listens once the port is bound; nothing is posted before that.
    static const QRegularExpression listening(QStringLiteral(R"(^Listening on (http://\S+)$)"));
    while (!m_process.canReadLine()) {
        // The ten seconds apply to each wait for more output, not to the whole start. A partial
        // line loops round again, because only a full line can be matched.
        if (!m_process.waitForReadyRead(10000)) {
            m_error = QStringLiteral("the server printed no address: ") + m_process.errorString();
            return;
        }
    }
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    const QRegularExpressionMatch match = listening.match(line);
    if (!match.hasMatch()) {
        m_error = QStringLiteral("unexpected first line: ") + line;
        return;
    }
    m_endpoint = QUrl(match.captured(1));
}

EnquiryServerProcess::~EnquiryServerProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // A server that ignores the polite request is killed after five seconds.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}
