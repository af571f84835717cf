#include "desktopplatform.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSaveFile>

void DesktopPlatform::share(const QString &title, const QString &text, const QString &chooserTitle)
{
    // Without a sheet in the window (a bare QML engine) the mail program is the nearest thing
    // a desktop has to a share sheet, and the text is not dropped on the floor.
    if (!isSignalConnected(QMetaMethod::fromSignal(&DesktopPlatform::shareRequested))) {
        sendByMail(title, text);
        return;
    }
    emit shareRequested(title, text, chooserTitle);
}

void DesktopPlatform::composeSms(const QString &body, const QString &number)
{
    QDesktopServices::openUrl(smsAddress(body, number));
}

void DesktopPlatform::openAddress(const QString &url)
{
    QDesktopServices::openUrl(QUrl(url));
}

void DesktopPlatform::copyToClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString DesktopPlatform::saveTextFile(const QUrl &file, const QString &text)
{
    if (!file.isLocalFile())
        return tr("Only a file on this computer can be chosen.");
    const QString path = file.toLocalFile();
    const QString name = QFileInfo(path).fileName();
    // QSaveFile writes beside the target and renames at commit, so a full disk or a killed app
    // leaves the old file whole instead of half a text.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return tr("Could not save %1: %2").arg(name, out.errorString());
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return tr("Could not save %1: %2").arg(name, why);
    }
    if (!out.commit())
        return tr("Could not save %1: %2").arg(name, out.errorString());
    return {};
}

void DesktopPlatform::sendByMail(const QString &title, const QString &text)
{
    QDesktopServices::openUrl(mailtoAddress(title, text));
}

QString DesktopPlatform::suggestedFileName(const QString &title)
{
    static const QRegularExpression unsafe(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    QString name = title.simplified().replace(unsafe, QStringLiteral("-"));
    if (name.isEmpty())
        name = QStringLiteral("Shared text");
    return name + QStringLiteral(".txt");
}

QUrl DesktopPlatform::mailtoAddress(const QString &title, const QString &text)
{
    // A mail header holds one line, so the title's line breaks become blanks; the body keeps
    // its lines, written as CRLF the way mailto: bodies carry them.
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray encoded = "mailto:?subject=" + QUrl::toPercentEncoding(title.simplified())
                               + "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QUrl DesktopPlatform::smsAddress(const QString &body, const QString &number)
{
    const QByteArray encoded = "sms:" + QUrl::toPercentEncoding(number, "+") + "?body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}
