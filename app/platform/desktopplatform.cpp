#include "platform/desktopplatform.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// QSaveFile writes beside the target and renames at commit, so a full disk or a killed app
// leaves the old file whole instead of half of it.
QString writeWhole(const QString &path, const QByteArray &bytes)
{
    const QString name = QFileInfo(path).fileName();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return DesktopPlatform::tr("Could not save %1: %2").arg(name, out.errorString());
    if (out.write(bytes) != bytes.size()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return DesktopPlatform::tr("Could not save %1: %2").arg(name, why);
    }
    if (!out.commit())
        return DesktopPlatform::tr("Could not save %1: %2").arg(name, out.errorString());
    return {};
}

}  // namespace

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

void DesktopPlatform::shareFile(const QString &title, const QString &path, const QString &mimeType)
{
    Q_UNUSED(mimeType);
    // Without a sheet in the window, the mail program with the file attached is the nearest
    // thing; where there is none either, the file at least opens in the desktop's viewer.
    if (!isSignalConnected(QMetaMethod::fromSignal(&DesktopPlatform::fileShareRequested))) {
        if (!canMailFiles() || !mailFile(title, path).isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return;
    }
    emit fileShareRequested(title, path, mimeType);
}

QUrl DesktopPlatform::saveFolder() const
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return QUrl::fromLocalFile(documents);
    return QUrl::fromLocalFile(QDir::homePath());
}

bool DesktopPlatform::fileExists(const QUrl &file)
{
    return file.isLocalFile() && QFileInfo::exists(file.toLocalFile());
}

QString DesktopPlatform::saveFileAs(const QString &source, const QUrl &target)
{
    if (!target.isLocalFile())
        return tr("Only a file on this computer can be chosen.");
    const QString path = target.toLocalFile();
    const QString name = QFileInfo(path).fileName();
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return tr("Could not save %1: %2").arg(name, in.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return tr("Could not save %1: %2").arg(name, in.errorString());
    // A folder typed into the dialog that does not exist yet is made, as the user asked for it.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return tr("Could not save %1: the folder %2 could not be made").arg(name, folder);
    return writeWhole(path, bytes);
}

bool DesktopPlatform::canMailFiles() const
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty();
}

QString DesktopPlatform::mailFile(const QString &title, const QString &path)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return tr("This desktop has no program that attaches a file to a mail.");
    if (!QProcess::startDetached(program, {QStringLiteral("--subject"), title.simplified(), QStringLiteral("--attach"), path}))
        return tr("The mail program could not be started.");
    return {};
}

bool DesktopPlatform::composeSms(const QString &body, const QString &number)
{
    return QDesktopServices::openUrl(smsAddress(body, number));
}

bool DesktopPlatform::openAddress(const QString &url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

void DesktopPlatform::copyToClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString DesktopPlatform::saveTextFile(const QUrl &file, const QString &text)
{
    if (!file.isLocalFile())
        return tr("Only a file on this computer can be chosen.");
    return writeWhole(file.toLocalFile(), text.toUtf8());
}

QString DesktopPlatform::sendByMail(const QString &title, const QString &text)
{
    if (QDesktopServices::openUrl(mailtoAddress(title, text)))
        return {};
    return copyInstead(korvane::HandOff::MailText, text);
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
