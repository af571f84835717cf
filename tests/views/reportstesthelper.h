#pragma once
// What the screen tests need beside the screens: the engine's own texts for the worksheet the
// screens read, the recording platform, a desktop platform whose opener is watched, the
// clipboard, and the enquiries the development server stored.

#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantList>

#include <memory>

class DesktopPlatform;
class EnquiryServerProcess;
class RecordingPlatform;

class ReportsTestHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject *recorder READ recorder CONSTANT)
    Q_PROPERTY(QObject *desktop READ desktop CONSTANT)
    Q_PROPERTY(QString waitText READ waitText CONSTANT)
    Q_PROPERTY(QString successText READ successText CONSTANT)
    Q_PROPERTY(QString errorText READ errorText CONSTANT)
public:
    ReportsTestHelper(const EnquiryServerProcess &server, QObject *parent = nullptr);
    ~ReportsTestHelper() override;

    QObject *recorder() const;
    QObject *desktop() const;
    QString waitText() const;
    QString successText() const;
    QString errorText() const;

    Q_INVOKABLE QString engineBillText(int second) const;
    Q_INVOKABLE QString engineStageTotalsText() const;
    // The money text of one worksheet cell ("E213"), straight from the engine.
    Q_INVOKABLE QString engineMoneyText(const QString &cell) const;
    Q_INVOKABLE double cellNumber(const QString &cell) const;
    // A house of a few rooms, committed the way the room rows commit them.
    Q_INVOKABLE void fillRooms(double scale = 1.0);
    Q_INVOKABLE void clearRooms();

    Q_INVOKABLE QString clipboardText() const;
    // Fully encoded, as the mail program receives them.
    Q_INVOKABLE QStringList openedUrls() const { return m_opened; }
    Q_INVOKABLE void clearOpenedUrls() { m_opened.clear(); }
    Q_INVOKABLE QStringList storedEmails() const;

    // A folder of the test's own, removed when the tests end.
    Q_INVOKABLE QString tempFolder();
    Q_INVOKABLE bool writeText(const QString &path, const QString &text) const;
    // The first bytes of a file as Latin-1 ("%PDF-", "PK"), or empty when it cannot be read.
    Q_INVOKABLE QString fileHead(const QString &path, int bytes) const;

public slots:
    void open(const QUrl &url) { m_opened.append(QString::fromLatin1(url.toEncoded())); }

private:
    const EnquiryServerProcess &m_server;
    RecordingPlatform *m_recorder;
    DesktopPlatform *m_desktop;
    QStringList m_opened;
    std::unique_ptr<QTemporaryDir> m_temp;
};
