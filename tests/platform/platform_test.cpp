// The desktop platform's hand-offs: what reaches the system's address opener, the clipboard and
// the file system.

#include "platform/desktopplatform.h"
#include "platform/recordingplatform.h"
#include "desktophandlers.h"

#include "specialfiles.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QUrlQuery>

#include <filesystem>

// Stands in for the desktop's handlers of mailto:, sms: and web addresses.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Kept in the order of arrival, which the tests rely on when they index it. Qt delivers to
    // this object as long as it is registered, so the list must be emptied between cases that
    // count its entries.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by its name, given as the string "open" in initTestCase,
    // with the address as its one argument. Renaming it or changing its parameter would still
    // compile, but no address would arrive here.
    void open(const QUrl &url) { urls.append(url); }
};

// True only when the file opened and write() took every byte. WriteOnly truncates, so an existing
// file is replaced, and the QFile closes on return, before the caller reads the path again.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Qt Test runs the private slots as test functions, apart from the reserved names: initTestCase
// and cleanupTestCase run once around them all, init before each one. Every test shares m_opened,
// which receives what would otherwise start a program on the machine running the tests.
class PlatformTest : public QObject {
    Q_OBJECT

    OpenedUrls m_opened;

    // QUrlQuery splits the query at its & signs before it decodes, so text that was not escaped
    // comes back cut short and the comparison fails. Escaped text comes back as typed: %26 reads
    // as &. A missing key gives an empty string.
    static QString queryValue(const QUrl &url, const QString &key)
    {
        return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
    }

private slots:
    void initTestCase()
    {
        // Handlers are process-wide and go by scheme. A test that opens an address of another
        // scheme needs that scheme added here and in cleanupTestCase, or the address goes to the
        // real desktop.
        for (const char *scheme : {"mailto", "sms", "https", "tel"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_opened, "open");
    }

    void cleanupTestCase()
    {
        // The registrations are global while m_opened belongs to this object, so they are taken
        // back before it goes.
        for (const char *scheme : {"mailto", "sms", "https", "tel"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void init() { m_opened.urls.clear(); }

    // The text reaches the mail program whole: reserved characters are escaped, lines kept.
    void mailCarriesTitleAndText()
    {
        // The title has a blank before its inner line break and another break at its end. The
        // expected subject has one blank in the first place and none in the second, so replacing
        // each break by a blank would not be enough.
        const QString title = QStringLiteral("Korvane Architectural \nSTAGE TOTALS\n");
        // Holds the characters that have a meaning of their own in a query (&, =, +, %, # and ?),
        // along with tabs, blank lines and a character outside ASCII.
        const QString text = QStringLiteral("\nSLAB Stage\n---\nStage Subtotal: \t$ 1.00 & more = 2 + 3 % ½?#\n\nlast");
        DesktopPlatform platform;
        platform.sendByMail(title, text);
        QCOMPARE(m_opened.urls.size(), 1);
        const QUrl url = m_opened.urls.first();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        // The path of a mailto: address is the recipient; it stays empty so that the user picks
        // one.
        QCOMPARE(url.path(), QString());
        // A header holds one line: the title's line breaks become blanks.
        QCOMPARE(queryValue(url, QStringLiteral("subject")), QStringLiteral("Korvane Architectural STAGE TOTALS"));
        // Line breaks in a mailto: body are written as CR LF, so each \n of the text is expected
        // back as \r\n.
        QString expected = text;
        expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QCOMPARE(queryValue(url, QStringLiteral("body")), expected);
        // Subject and body and nothing else: an & that slipped through unescaped would show up as
        // a third item.
        QCOMPARE(QUrlQuery(url).queryItems().size(), 2);
    }

    void smsAndAddresses()
    {
        // A desktop with a program for tel: and sms:, as a phone program installs one; the
        // desktop platform hands those on only where one is.
        DesktopHandlers handlers({QStringLiteral("tel"), QStringLiteral("sms")});
        QVERIFY(handlers.isValid());
        DesktopPlatform platform;
        // The message comes first and the number second, both strings, so a swap would compile.
        // The checks below tell them apart: the number is the path, the message the body.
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
        // Nothing is connected to shareRequested yet, so this first call takes the way through
        // mail.
        QCOMPARE(m_opened.urls.size(), 1);
        QCOMPARE(queryValue(m_opened.urls.first(), QStringLiteral("body")), QStringLiteral("text"));

        m_opened.urls.clear();
        // The spy is itself a connection to the signal, and that is all it takes to count as a
        // listening sheet. It must be made after the mail half of the test.
        QSignalSpy requested(&platform, &DesktopPlatform::shareRequested);
        platform.share(QStringLiteral("T"), QStringLiteral("text"), QStringLiteral("Share:"));
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.first(), (QVariantList{QStringLiteral("T"), QStringLiteral("text"), QStringLiteral("Share:")}));
        QVERIFY(m_opened.urls.isEmpty());
    }

    void copyReachesTheClipboard()
    {
        DesktopPlatform platform;
        // A line break, a tab and a character outside ASCII must all come back unchanged.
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
            // The old file is 4096 bytes, far longer than the new text, so writing over it without
            // shortening it would leave a tail of x in the comparison. The block closes the file
            // before the save.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(4096, 'x'));
        }
        DesktopPlatform platform;
        const QString text = QStringLiteral("Stage TOTAL:\t\t$ 12.50\nZoë ½");
        // The save methods return the reason for a failure, so an empty string means success.
        QCOMPARE(platform.saveTextFile(QUrl::fromLocalFile(path), text), QString());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), text.toUtf8());
        // The folder holds the one file: a save that works through a temporary file must not leave
        // it behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bill.txt")});
    }

    void saveRefusalsSayWhy()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        DesktopPlatform platform;
        // Three folder levels are missing. Unlike saveFileAs, which makes the folder, saveTextFile
        // refuses, and the error names the file.
        const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/bill.txt"));
        const QString error = platform.saveTextFile(QUrl::fromLocalFile(missingFolder), QStringLiteral("t"));
        QVERIFY(error.contains(QStringLiteral("bill.txt")));
        QVERIFY(!QFileInfo::exists(missingFolder));
        // Only a local file can be written; a web address has to give a reason too.
        QVERIFY(!platform.saveTextFile(QUrl(QStringLiteral("https://example.org/bill.txt")), QStringLiteral("t")).isEmpty());
    }

    // A file handed on by the full bill: copied whole into the folder the user chose, which is
    // made when the chooser was given one that does not exist yet.
    void saveFileAsMakesTheFolderAndCopiesWhole()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = dir.filePath(QStringLiteral("exported.pdf"));
        // 70014 bytes, nearly all of them zero: a copy that treats the content as text or stops at
        // the first zero byte would come out different.
        const QByteArray bytes = QByteArray("%PDF-1.4\n") + QByteArray(70000, '\0') + QByteArray("%%EOF");
        QVERIFY(writeBytes(source, bytes));
        DesktopPlatform platform;
        // Two levels to make, one with a blank in its name, which has to survive the way through
        // the URL.
        const QString target = dir.filePath(QStringLiteral("new/sub folder/bill.pdf"));
        QCOMPARE(platform.saveFileAs(source, QUrl::fromLocalFile(target)), QString());
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("new/sub folder"))).entryList(QDir::Files), QStringList{QStringLiteral("bill.pdf")});
        QVERIFY(DesktopPlatform::fileExists(QUrl::fromLocalFile(target)));
    }

    // The file the user chose in the dialog is judged by the one rule of write targets: a device,
    // FIFO, socket or folder is refused with the reason and left; a link stays a link to the
    // file it names, which keeps its mode.
    void savesFollowTheOneRuleOfWriteTargets()
    {
        using namespace korvane::testing_support;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = dir.filePath(QStringLiteral("exported.csv"));
        QVERIFY(writeBytes(source, "a,b\r\n"));
        DesktopPlatform platform;
        const QString target = dir.filePath(QStringLiteral("chosen.csv"));
        // The helpers take the path as the file system's own bytes, so the name is encoded as
        // QFile would encode it.
        const std::string name = QFile::encodeName(target).toStdString();
        for (const Special s : kEverySpecial) {
            QVERIFY2(makeSpecial(s, name), specialName(s));
            // Both saves run while the list is being built, before either error is looked at, so
            // the type check after the loop covers the two attempts together.
            for (const QString &error : {platform.saveFileAs(source, QUrl::fromLocalFile(target)),
                                         platform.saveTextFile(QUrl::fromLocalFile(target), QStringLiteral("t"))}) {
                QVERIFY2(error.startsWith(QStringLiteral("Could not save chosen.csv: it is a")) && error.contains(QStringLiteral("not a file")),
                         qPrintable(error));
            }
            // The refusals must leave the special file in place, not replace it with a regular
            // one.
            QCOMPARE(typeAt(name), typeOf(s));
            // Frees the name for the next kind, and after the last one for the link below, which
            // cannot be made over an existing entry. remove_all also takes a folder with content.
            std::filesystem::remove_all(name);
        }
        const QString real = dir.filePath(QStringLiteral("real.csv"));
        QVERIFY(writeBytes(real, "old"));
        // Owner read and write is 0600, tighter than a new file commonly gets, so a save that
        // swapped in a fresh file without carrying the mode over would be noticed at the end.
        QVERIFY(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(QFile::link(real, target));
        QCOMPARE(platform.saveFileAs(source, QUrl::fromLocalFile(target)), QString());
        // The chosen name must still be the link itself; a save that renamed a new file over it
        // would leave a regular file here and the old content in real.csv.
        QCOMPARE(typeAt(name), mode_t(S_IFLNK));
        QFile saved(real);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("a,b\r\n"));
        QCOMPARE(permissionsOf(QFile::encodeName(real).toStdString()), mode_t(0600));
    }

    void saveFileAsRefusalsLeaveTheTargetAsItWas()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("bill.csv"));
        QVERIFY(writeBytes(target, "old"));
        DesktopPlatform platform;
        // The source does not exist, yet the error has to name the target, which is the file the
        // user knows.
        const QString error = platform.saveFileAs(dir.filePath(QStringLiteral("gone.csv")), QUrl::fromLocalFile(target));
        QVERIFY2(error.contains(QStringLiteral("bill.csv")), qPrintable(error));
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old"));
        // The target now serves as a source that does exist, so the web address is the only ground
        // left for refusing.
        QVERIFY(!platform.saveFileAs(target, QUrl(QStringLiteral("https://example.org/bill.csv"))).isEmpty());
    }

    // A fresh account has no Documents folder; the chooser must not start in one that is missing.
    void saveFolderIsMadeWhenMissing()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // Qt finds the Documents folder through these two variables, so both are pointed into the
        // empty home for the one call.
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
        const QUrl folder = DesktopPlatform().saveFolder();
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the later tests in a deleted home.
        qputenv("HOME", oldHome);
        // A null value means the variable was not set, so it is removed again instead of being set
        // to nothing.
        oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
        QVERIFY2(folder.toLocalFile().startsWith(home.path()), qPrintable(folder.toString()));
        QVERIFY(QFileInfo(folder.toLocalFile()).isDir());
    }

    void fileShareRaisesTheSheetOrIsRecorded()
    {
        DesktopPlatform desktop;
        // Stands in for the sheet, as in the text share: a connection to the signal makes a
        // listener.
        QSignalSpy raised(&desktop, &DesktopPlatform::fileShareRequested);
        desktop.shareFile(QStringLiteral("Full bill"), QStringLiteral("/tmp/b.pdf"), QStringLiteral("application/pdf"));
        QCOMPARE(raised.count(), 1);
        QCOMPARE(raised[0][1].toString(), QStringLiteral("/tmp/b.pdf"));

        RecordingPlatform recorder;
        recorder.shareFile(QStringLiteral("Full bill"), QStringLiteral("/tmp/b.csv"), QStringLiteral("text/csv"));
        QCOMPARE(recorder.calls().size(), 1u);
        // Fields left out of the initializer keep their defaults, so the expected call has just
        // these four filled.
        QVERIFY(recorder.calls()[0] == (PlatformCall{.kind = "file", .title = "Full bill", .path = "/tmp/b.csv", .mimeType = "text/csv"}));
    }

    // Qt Test pairs this with suggestedFileNames by the _data ending and runs that test once for
    // each row; the column names must match its QFETCH lines.
    void suggestedFileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Korvane Architectural" << "Korvane Architectural.txt";
        QTest::newRow("line breaks") << "Korvane Architectural \nSTAGE TOTALS\n" << "Korvane Architectural STAGE TOTALS.txt";
        // Nine characters that file systems refuse or treat specially, each replaced by one dash,
        // so the letters keep their places.
        QTest::newRow("unsafe characters") << "a/b\\c:d*e?f\"g<h>i|j" << "a-b-c-d-e-f-g-h-i-j.txt";
        // With nothing left after trimming, a stock name is used, so the suggestion is never just
        // an ending.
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
        QSignalSpy changed(recorder.callModel(), &RecordList::countChanged);
        QSignalSpy inserted(recorder.callModel(), &QAbstractItemModel::rowsInserted);
        recorder.share(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("Share:"));
        recorder.composeSms(QStringLiteral("b"), QStringLiteral("+1"));
        recorder.openAddress(QStringLiteral("tel:+1"));
        // One insertion and one count change per call: three calls give three of each, so a view
        // can follow row by row.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(inserted.count(), 3);
        const std::vector<PlatformCall> &calls = recorder.calls();
        QCOMPARE(calls.size(), 3u);
        QVERIFY(calls[0] == (PlatformCall{.kind = "share", .title = "T", .text = "x", .chooserTitle = "Share:"}));
        QVERIFY(calls[1] == (PlatformCall{.kind = "sms", .body = "b", .number = "+1"}));
        QVERIFY(calls[2] == (PlatformCall{.kind = "open", .url = "tel:+1"}));
        // The list model reads the same calls as roles.
        const QAbstractItemModel &model = *recorder.callModel();
        QCOMPARE(model.rowCount(), 3);
        // Looks the role numbers up by name, as QML does, so the test does not depend on their
        // values.
        const int kind = model.roleNames().key("kind"), url = model.roleNames().key("url");
        QCOMPARE(model.data(model.index(1, 0), kind).toString(), QStringLiteral("sms"));
        QCOMPARE(model.data(model.index(2, 0), url).toString(), QStringLiteral("tel:+1"));
        // Three calls have indexes 0 to 2; asking for one past the end gives an empty call.
        QCOMPARE(recorder.call(3).kind, QString());
        recorder.clear();
        QVERIFY(recorder.calls().empty());
        // Clearing adds a single change of the count, 3 + 1 = 4, not one for each row removed.
        QCOMPARE(changed.count(), 4);
    }
};

// The clipboard needs a GUI application object, which this macro creates. The moc file is included
// afterwards because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
