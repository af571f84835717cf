// The enquiry, from Main's send to its status fields, against the development server on
// 127.0.0.1 and against servers that refuse, never answer or answer when told.

#include "enquiryserverprocess.h"

#include "enquiry.h"
#include "enquiry/enquirysender.h"
#include "home/homeform.h"
#include "enquirystore.h"
#include "main.h"
#include "reports.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

const QString kWait = fromUtf8(korvane::kEnquiryWaitText);
const QString kSuccess = fromUtf8(korvane::kEnquirySuccessText);
const QString kError = fromUtf8(korvane::kEnquiryErrorText);
const QString kAddress = QStringLiteral("builder@example.org");

// Accepts every connection, answers none until told, and notes which ones the client closed.
class HeldServer : public QTcpServer {
public:
    HeldServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                const int index = int(m_sockets.size());
                connect(socket, &QTcpSocket::disconnected, this, [this, index] { m_closed.push_back(index); });
                m_sockets.push_back(socket);
            }
        });
    }
    int accepted() const { return int(m_sockets.size()); }
    bool closedByClient(int index) const { return std::find(m_closed.begin(), m_closed.end(), index) != m_closed.end(); }
    QUrl endpoint() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/app.php").arg(serverPort())); }

    void answer(int index, const QByteArray &body)
    {
        QTcpSocket *socket = m_sockets.at(std::size_t(index));
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->flush();
    }

    // The status line and headers of a reply whose body is declaredLength long, and only these
    // first bytes of it; the rest may follow, or never.
    void answerStart(int index, qsizetype declaredLength, const QByteArray &firstBytes)
    {
        QTcpSocket *socket = m_sockets.at(std::size_t(index));
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                      + QByteArray::number(declaredLength) + "\r\n\r\n" + firstBytes);
        socket->flush();
    }
    void hangUp(int index) { m_sockets.at(std::size_t(index))->disconnectFromHost(); }
    void send(int index, const QByteArray &bytes)
    {
        m_sockets.at(std::size_t(index))->write(bytes);
        m_sockets.at(std::size_t(index))->flush();
    }

private:
    std::vector<QTcpSocket *> m_sockets;
    std::vector<int> m_closed;
};

struct Fields {
    QString status;
    bool viz;
    QString msg;
    bool sent;
    bool operator==(const Fields &) const = default;
};

char *toString(const Fields &f)
{
    return QTest::toString(QStringLiteral("{status \"%1\", viz %2, msg \"%3\", sent %4}")
                               .arg(f.status).arg(f.viz).arg(f.msg).arg(f.sent));
}

Fields fieldsOf(const Main &m)
{
    return {m.enquiry()->sentxstatus(), m.enquiry()->sentxviz(), m.enquiry()->sentxmsg(), m.enquiry()->sentx()};
}

const Fields kEndedWithSuccess{QString(), true, kSuccess, true};
const Fields kEndedWithError{QString(), true, kError, false};

// Everything logged while the tests run, to show that no address ever reaches a log.
QStringList g_logged;
QtMessageHandler g_previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_logged.append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// A Main whose settings point the enquiry at this endpoint, the way a user points the app at
// another server: through the environment.
std::unique_ptr<Main> mainFor(const QUrl &endpoint, int timeoutMs = 0)
{
    qputenv("KORVANE_ENQUIRY_ENDPOINT", endpoint.toEncoded());
    qputenv("KORVANE_ENQUIRY_TIMEOUT_MS", QByteArray::number(timeoutMs));
    return std::make_unique<Main>();
}

// Starts a send and waits until its outcome is in the fields.
bool sendAndWait(Main &main, const QString &message, const QString &address)
{
    main.enquiry()->enqx(message, address);
    return QTest::qWaitFor([&] { return main.enquiry()->sentxstatus().isEmpty() && main.enquiry()->sentxviz(); }, 20000);
}

std::vector<korvane::Enquiry> storedIn(const EnquiryServerProcess &server)
{
    return korvane::EnquiryStore(server.databasePath().toStdString(), korvane::EnquiryStore::Open::ExistingOnly).all();
}

}  // namespace

class EnquirySenderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("korvane.*=true"));
        g_previousHandler = qInstallMessageHandler(captureMessage);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previousHandler);
        for (const QString &line : std::as_const(g_logged))
            QVERIFY2(!line.contains(QLatin1Char('@')), qPrintable(line));
    }

    void replyBodyDecides_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("outcome");  // success, refused (read and turned down) or error
        QTest::newRow("one") << "1" << "/app.php" << kAddress << "success";
        QTest::newRow("one and a line end") << "1\n" << "/app.php" << kAddress << "success";
        QTest::newRow("zero") << "0" << "/app.php" << kAddress << "refused";
        QTest::newRow("empty body") << "" << "/app.php" << kAddress << "refused";
        // The server's own answer to an address it finds implausible.
        QTest::newRow("refused address") << "1" << "/app.php" << "not an address" << "refused";
        QTest::newRow("error page") << "1" << "/missing.php" << kAddress << "error";
    }

    void replyBodyDecides()
    {
        QFETCH(QString, reply);
        QFETCH(QString, path);
        QFETCH(QString, address);
        QFETCH(QString, outcome);
        EnquiryServerProcess server(reply);
        QVERIFY2(server.endpoint().isValid(), qPrintable(server.error()));
        QUrl endpoint = server.endpoint();
        endpoint.setPath(path);
        const auto main = mainFor(endpoint);

        main->enquiry()->enqx(QStringLiteral("<b>KITCHEN</b>"), address);
        // Until the reply only the wait text shows and the success flag is down.
        QCOMPARE(fieldsOf(*main), (Fields{kWait, false, QString(), false}));
        QVERIFY(QTest::qWaitFor([&] { return main->enquiry()->sentxviz(); }, 20000));
        if (outcome == QStringLiteral("refused")) {
            // Said as a refusal, never as the network fault that sending again would mend.
            QCOMPARE(main->enquiry()->sentxviz(), true);
            QCOMPARE(main->enquiry()->sentx(), false);
            QVERIFY2(main->enquiry()->sentxmsg().startsWith(QStringLiteral("Korvane Architectural's server did not accept this enquiry.")),
                     qPrintable(main->enquiry()->sentxmsg()));
        } else {
            QCOMPARE(fieldsOf(*main), outcome == QStringLiteral("success") ? kEndedWithSuccess : kEndedWithError);
        }
    }

    // emailData posts the engine's room schedule and the address, both arriving unchanged
    // through the form encoding.
    void fieldsArriveUnchanged()
    {
        EnquiryServerProcess server;
        QVERIFY2(server.endpoint().isValid(), qPrintable(server.error()));
        const auto main = mainFor(server.endpoint());

        // Every character the form encoding must escape, and text beyond ASCII.
        const QString address = QStringLiteral("o'neil+tag&x=1%20y@bücher.example");
        const QString message = QStringLiteral("<b>MAIN  LOUNGE</b>&nbsp;L : 4.5m   x = 3 + 2 ½ €, Zoë 日本%41");
        QVERIFY(sendAndWait(*main, message, address));
        QCOMPARE(fieldsOf(*main), kEndedWithSuccess);

        HomeForm rooms(main.get());  // rows 18 to 35 as 0 to 17
        rooms.edit(20 - 18, true, QStringLiteral("4"), QStringLiteral("3.5"));
        rooms.edit(33 - 18, true, QStringLiteral("6.25"), QStringLiteral("2"));
        // Nothing typed: the post still goes out, and the server turns the address down, which
        // is said as a refusal.
        QVERIFY(sendAndWait(*main, QString(), QString()));
        QVERIFY(!main->enquiry()->sentx() && main->enquiry()->sentxmsg() != kError);
        main->enquiry()->emailData(address);
        QVERIFY(QTest::qWaitFor([&] { return main->enquiry()->sentxviz() && main->enquiry()->sentxstatus().isEmpty(); }, 20000));
        QCOMPARE(fieldsOf(*main), kEndedWithSuccess);

        const auto stored = storedIn(server);
        QCOMPARE(stored.size(), std::size_t(2));  // the empty address was refused, not stored
        QCOMPARE(QString::fromStdString(stored[0].email), address);
        QCOMPARE(QString::fromStdString(stored[0].message), message);
        QCOMPARE(QString::fromStdString(stored[1].email), address);
        QCOMPARE(stored[1].message, korvane::enquiryMessage(main->estimate().sheet()));
        QVERIFY(stored[1].message.find("MAIN BEDROOM") != std::string::npos);
        QCOMPARE(QString::fromStdString(stored[1].clientAddress), QStringLiteral("127.0.0.1"));
    }

    // The person's own question follows the schedule after a blank line; without one the
    // message is the schedule alone (as above).
    void aQuestionFollowsTheSchedule()
    {
        EnquiryServerProcess server;
        QVERIFY2(server.endpoint().isValid(), qPrintable(server.error()));
        const auto main = mainFor(server.endpoint());
        HomeForm rooms(main.get());
        rooms.edit(20 - 18, true, QStringLiteral("4"), QStringLiteral("3.5"));
        main->enquiry()->emailData(kAddress, QStringLiteral("  Could you build this by June?\n"));
        QVERIFY(QTest::qWaitFor([&] { return main->enquiry()->sentxviz() && main->enquiry()->sentxstatus().isEmpty(); }, 20000));
        QCOMPARE(fieldsOf(*main), kEndedWithSuccess);
        const auto stored = storedIn(server);
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored[0].message, korvane::enquiryMessage(main->estimate().sheet()) + "\n\nQuestion:\nCould you build this by June?");
        QCOMPARE(main->enquiry()->emailError(QStringLiteral("jane@")), QStringLiteral("Type your whole e-mail address, e.g. jane@example.com"));
        QCOMPARE(main->enquiry()->emailError(kAddress), QString());
    }

    void noRoomsStillPostsAnEmptyMessage()
    {
        EnquiryServerProcess server;
        QVERIFY2(server.endpoint().isValid(), qPrintable(server.error()));
        const auto main = mainFor(server.endpoint());
        main->enquiry()->emailData(kAddress);
        QVERIFY(QTest::qWaitFor([&] { return main->enquiry()->sentxviz(); }, 20000));
        QCOMPARE(fieldsOf(*main), kEndedWithSuccess);
        const auto stored = storedIn(server);
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored[0].message, std::string());
    }

    // Failures without any reply end like a failed reply instead of leaving the wait text up.
    void closedPortEndsAsFailed()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();

        const auto main = mainFor(QUrl(QStringLiteral("http://127.0.0.1:%1/app.php").arg(port)));
        QVERIFY(sendAndWait(*main, QStringLiteral("m"), kAddress));
        QCOMPARE(fieldsOf(*main), kEndedWithError);
    }

    void unusableEndpointEndsAsFailed_data()
    {
        QTest::addColumn<QUrl>("endpoint");
        QTest::newRow("unknown scheme") << QUrl(QStringLiteral("gopher://127.0.0.1/app.php"));
        QTest::newRow("no host") << QUrl(QStringLiteral("http:///app.php"));
        QTest::newRow("not an address") << QUrl(QStringLiteral("app.php"));
    }

    void unusableEndpointEndsAsFailed()
    {
        QFETCH(QUrl, endpoint);
        const auto main = mainFor(endpoint);
        QVERIFY(sendAndWait(*main, QStringLiteral("m"), kAddress));
        QCOMPARE(fieldsOf(*main), kEndedWithError);
    }

    void silentServerTimesOut()
    {
        HeldServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const auto main = mainFor(silent.endpoint(), 300);
        QVERIFY(sendAndWait(*main, QStringLiteral("m"), kAddress));
        QCOMPARE(silent.accepted(), 1);
        QCOMPARE(fieldsOf(*main), kEndedWithError);
    }

    // A reply cut off after its first byte (the server hung up) is no reply, even when that
    // byte alone would read "1".
    void cutOffReplyEndsAsFailed()
    {
        HeldServer held;
        QVERIFY(held.listen(QHostAddress::LocalHost));
        const auto main = mainFor(held.endpoint(), 300);
        main->enquiry()->enqx(QStringLiteral("m"), kAddress);
        QTRY_COMPARE_WITH_TIMEOUT(held.accepted(), 1, 10000);
        held.answerStart(0, 5, "1");
        held.hangUp(0);
        QVERIFY(QTest::qWaitFor([&] { return main->enquiry()->sentxviz(); }, 20000));
        QCOMPARE(fieldsOf(*main), kEndedWithError);
    }

    // The time-out covers the whole send: a server that keeps a byte coming now and then does
    // not hold the wait text up.
    void drippingServerStillTimesOut()
    {
        HeldServer held;
        QVERIFY(held.listen(QHostAddress::LocalHost));
        const auto main = mainFor(held.endpoint(), 500);
        main->enquiry()->enqx(QStringLiteral("m"), kAddress);
        QTRY_COMPARE_WITH_TIMEOUT(held.accepted(), 1, 10000);
        held.answerStart(0, 100000, " ");
        QTimer drip;
        connect(&drip, &QTimer::timeout, &held, [&held] { held.send(0, " "); });
        drip.start(100);
        QVERIFY(QTest::qWaitFor([&] { return main->enquiry()->sentxviz(); }, 20000));
        QCOMPARE(fieldsOf(*main), kEndedWithError);
    }

    // A new send abandons the one still waiting: its connection is closed and nothing it could
    // still say reaches the fields.
    void newSendAbandonsTheWaitingOne()
    {
        HeldServer held;
        QVERIFY(held.listen(QHostAddress::LocalHost));
        const auto main = mainFor(held.endpoint());
        QSignalSpy msgChanges(main->enquiry(), &EnquiryStatus::sentxmsgChanged);

        main->enquiry()->enqx(QStringLiteral("first"), kAddress);
        QTRY_COMPARE_WITH_TIMEOUT(held.accepted(), 1, 10000);
        main->enquiry()->enqx(QStringLiteral("second"), kAddress);
        QTRY_VERIFY_WITH_TIMEOUT(held.closedByClient(0), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(held.accepted(), 2, 10000);
        QCOMPARE(fieldsOf(*main), (Fields{kWait, false, QString(), false}));

        held.answer(1, "1");
        QTRY_COMPARE_WITH_TIMEOUT(fieldsOf(*main), kEndedWithSuccess, 10000);
        QCOMPARE(msgChanges.count(), 1);
    }

    // The earlier result stays beside the wait text until the new reply replaces it.
    void resultStaysWhileTheNextSendWaits()
    {
        HeldServer held;
        QVERIFY(held.listen(QHostAddress::LocalHost));
        const auto main = mainFor(held.endpoint());

        main->enquiry()->enqx(QStringLiteral("m"), kAddress);
        QTRY_COMPARE_WITH_TIMEOUT(held.accepted(), 1, 10000);
        held.answer(0, "1");
        QTRY_COMPARE_WITH_TIMEOUT(fieldsOf(*main), kEndedWithSuccess, 10000);

        main->enquiry()->enqx(QStringLiteral("m"), kAddress);
        QCOMPARE(fieldsOf(*main), (Fields{kWait, true, kSuccess, false}));
        QTRY_COMPARE_WITH_TIMEOUT(held.accepted(), 2, 10000);
        held.answer(1, "0");
        QTRY_VERIFY_WITH_TIMEOUT(main->enquiry()->sentxviz() && main->enquiry()->sentxstatus().isEmpty() && main->enquiry()->sentxmsg() != kSuccess, 10000);
        QVERIFY(!main->enquiry()->sentx());
    }

    // The sender on its own: one outcome per send, none for an abandoned one.
    void senderSettlesOncePerSend()
    {
        HeldServer held;
        QVERIFY(held.listen(QHostAddress::LocalHost));
        EnquirySender sender;
        QSignalSpy started(&sender, &EnquirySender::sendStarted);
        QSignalSpy settled(&sender, &EnquirySender::sendSettled);
        sender.enqx(QStringLiteral("a"), kAddress, held.endpoint());
        QTRY_COMPARE_WITH_TIMEOUT(held.accepted(), 1, 10000);
        sender.enqx(QStringLiteral("b"), kAddress, held.endpoint());
        QCOMPARE(started.count(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(held.accepted(), 2, 10000);
        QVERIFY(sender.isWaiting());
        held.answer(1, " 1 ");
        QVERIFY(settled.wait(10000));
        QCOMPARE(settled.count(), 1);
        QCOMPARE(settled.first().first().toBool(), true);
        QVERIFY(!sender.isWaiting());
    }
};

QTEST_GUILESS_MAIN(EnquirySenderTest)
#include "enquirysender_test.moc"
