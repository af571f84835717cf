// The desktop platform's hand-offs: what reaches the system's address opener, the clipboard and
// the file system.

#include "desktopplatform.h"
#include "recordingplatform.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

// Stands in for the desktop's handlers of mailto:, sms: and web addresses.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class PlatformTest : public QObject {
    Q_OBJECT

    OpenedUrls m_opened;

    static QString queryValue(const QUrl &url, const QString &key)
    {
        return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
    }

private slots:
    void initTestCase()
    {
        for (const char *scheme : {"mailto", "sms", "https", "tel"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_opened, "open");
    }

    void cleanupTestCase()
    {
        for (const char *scheme : {"mailto", "sms", "https", "tel"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void init() { m_opened.urls.clear(); }

    // The text reaches the mail program whole: reserved characters are escaped, lines kept.
    void mailCarriesTitleAndText()
    {
        const QString title = QStringLiteral("Korvane Architectural \nSTAGE TOTALS\n");
        const QString text = QStringLiteral("\nSLAB Stage\n---\nStage Subtotal: \t$ 1.00 & more = 2 + 3 % ½?#\n\nlast");
        DesktopPlatform platform;
        platform.sendByMail(title, text);
        QCOMPARE(m_opened.urls.size(), 1);
        const QUrl url = m_opened.urls.first();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QString());
        // A header holds one line: the title's line breaks become blanks.
        QCOMPARE(queryValue(url, QStringLiteral("subject")), QStringLiteral("Korvane Architectural STAGE TOTALS"));
        QString expected = text;
        expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QCOMPARE(queryValue(url, QStringLiteral("body")), expected);
        QCOMPARE(QUrlQuery(url).queryItems().size(), 2);
    }

    void smsAndAddresses()
    {
        DesktopPlatform platform;
        platform.composeSms(QStringLiteral("Hi, plans & prices?"), QStringLiteral("+15555550123"));
        platform.openAddress(QStringLiteral("https://www.korvane.example/plans?a=1&b=2"));
        platform.openAddress(QStringLiteral("tel:+15555550123"));
        QCOMPARE(m_opened.urls.size(), 3);
        QCOMPARE(m_opened.urls[0].scheme(), QStringLiteral("sms"));
        QCOMPARE(m_opened.urls[0].path(), QStringLiteral("+15555550123"));
        QCOMPARE(queryValue(m_opened.urls[0], QStringLiteral("body")), QStringLiteral("Hi, plans & prices?"));
        QCOMPARE(m_opened.urls[1], QUrl(QStringLiteral("https://www.korvane.example/plans?a=1&b=2")));
        QCOMPARE(m_opened.urls[2].toString(), QStringLiteral("tel:+15555550123"));
    }

    // With a sheet listening, share raises it and opens nothing; with none, the text still
    // reaches the mail program rather than vanishing.
    void shareRaisesTheSheetOrFallsBackToMail()
    {
        DesktopPlatform platform;
        platform.share(QStringLiteral("T"), QStringLiteral("text"), QStringLiteral("Share:"));
        QCOMPARE(m_opened.urls.size(), 1);
        QCOMPARE(queryValue(m_opened.urls.first(), QStringLiteral("body")), QStringLiteral("text"));

        m_opened.urls.clear();
        QSignalSpy requested(&platform, &DesktopPlatform::shareRequested);
        platform.share(QStringLiteral("T"), QStringLiteral("text"), QStringLiteral("Share:"));
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.first(), (QVariantList{QStringLiteral("T"), QStringLiteral("text"), QStringLiteral("Share:")}));
        QVERIFY(m_opened.urls.isEmpty());
    }

    void copyReachesTheClipboard()
    {
        DesktopPlatform platform;
        const QString text = QStringLiteral("BILL OF QUANTITIES\n\tQuantity: 3 m³");
        platform.copyToClipboard(text);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    void saveWritesUtf8AndReplacesWhole()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("bill.txt"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(4096, 'x'));
        }
        DesktopPlatform platform;
        const QString text = QStringLiteral("Stage TOTAL:\t\t$ 12.50\nZoë ½");
        QCOMPARE(platform.saveTextFile(QUrl::fromLocalFile(path), text), QString());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), text.toUtf8());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bill.txt")});
    }

    void saveRefusalsSayWhy()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        DesktopPlatform platform;
        const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/bill.txt"));
        const QString error = platform.saveTextFile(QUrl::fromLocalFile(missingFolder), QStringLiteral("t"));
        QVERIFY(error.contains(QStringLiteral("bill.txt")));
        QVERIFY(!QFileInfo::exists(missingFolder));
        QVERIFY(!platform.saveTextFile(QUrl(QStringLiteral("https://example.org/bill.txt")), QStringLiteral("t")).isEmpty());
    }

    void suggestedFileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Korvane Architectural" << "Korvane Architectural.txt";
        QTest::newRow("line breaks") << "Korvane Architectural \nSTAGE TOTALS\n" << "Korvane Architectural STAGE TOTALS.txt";
        QTest::newRow("unsafe characters") << "a/b\\c:d*e?f\"g<h>i|j" << "a-b-c-d-e-f-g-h-i-j.txt";
        QTest::newRow("blank") << " \n " << "Shared text.txt";
    }

    void suggestedFileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(DesktopPlatform::suggestedFileName(title), name);
    }

    void recorderKeepsCallsInOrder()
    {
        RecordingPlatform recorder;
        QSignalSpy changed(&recorder, &RecordingPlatform::callsChanged);
        recorder.share(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("Share:"));
        recorder.composeSms(QStringLiteral("b"), QStringLiteral("+1"));
        recorder.openAddress(QStringLiteral("tel:+1"));
        QCOMPARE(changed.count(), 3);
        const QVariantList calls = recorder.calls();
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls[0].toMap(), (QVariantMap{{"kind", "share"}, {"title", "T"}, {"text", "x"}, {"chooserTitle", "Share:"}}));
        QCOMPARE(calls[1].toMap(), (QVariantMap{{"kind", "sms"}, {"body", "b"}, {"number", "+1"}}));
        QCOMPARE(calls[2].toMap(), (QVariantMap{{"kind", "open"}, {"url", "tel:+1"}}));
        recorder.clear();
        QVERIFY(recorder.calls().isEmpty());
    }
};

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
