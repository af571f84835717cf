#pragma once
// The development enquiry server as a child process on a free port of 127.0.0.1, with a
// database in a temporary folder that the test can read back.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

class EnquiryServerProcess {
public:
    // reply: what the server answers a stored enquiry with.
    explicit EnquiryServerProcess(const QString &reply = QStringLiteral("1"));
    ~EnquiryServerProcess();

    // Empty when the server did not come up; error() then says why.
    QUrl endpoint() const { return m_endpoint; }
    QString error() const { return m_error; }
    QString databasePath() const { return m_dir.filePath(QStringLiteral("enquiries.sqlite")); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QUrl m_endpoint;
    QString m_error;
};
