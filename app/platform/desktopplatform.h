#pragma once
// The platform on a desktop. There is no system share sheet for text there, so share() raises
// the app's own sheet (qml/components/ShareSheet.qml), which offers what a desktop user expects:
// copy to the clipboard, save as a text file, or hand the text to the mail program.

#include "platform/platform.h"

#include <QUrl>

class DesktopPlatform : public Platform {
    Q_OBJECT
public:
    using Platform::Platform;

    void share(const QString &title, const QString &text, const QString &chooserTitle) override;
    // QDesktopServices says whether a program took it: false where no handler, xdg-open or
    // browser is found.
    bool composeSms(const QString &body, const QString &number) override;
    bool openAddress(const QString &url) override;
    // Raises the app's file sheet (qml/components/FileShareSheet.qml): save as a file, or attach it
    // to a new mail where the desktop has a program for that.
    void shareFile(const QString &title, const QString &path, const QString &mimeType) override;

    // The sheet's three ways out.
    void copyToClipboard(const QString &text) override;
    // An empty text when written; otherwise a sentence saying why not. The file is replaced
    // whole or left as it was.
    Q_INVOKABLE QString saveTextFile(const QUrl &file, const QString &text);
    // Empty when the mail program took the text; where there is none, the text is copied
    // instead and the sentence saying so comes back.
    Q_INVOKABLE QString sendByMail(const QString &title, const QString &text);

    // The file sheet's ways out. The folder a save dialog starts in, created when missing (a
    // fresh account has no Documents yet); the home folder when it cannot be.
    Q_INVOKABLE QUrl saveFolder() const;
    Q_INVOKABLE static bool fileExists(const QUrl &file);
    // Copies source to target whole, making target's folder first when it is missing; an empty
    // text when done, otherwise a sentence saying why not, and target is left as it was.
    Q_INVOKABLE QString saveFileAs(const QString &source, const QUrl &target);
    // True where the desktop has a program that attaches a file to a new mail.
    Q_INVOKABLE bool canMailFiles() const;
    // Empty when the mail program was started; otherwise why not.
    Q_INVOKABLE QString mailFile(const QString &title, const QString &path);

    // A file name the save dialog offers for a shared text of this title.
    Q_INVOKABLE static QString suggestedFileName(const QString &title);
    // mailto: with the title as subject and the text as body, every reserved character escaped.
    static QUrl mailtoAddress(const QString &title, const QString &text);
    static QUrl smsAddress(const QString &body, const QString &number);

signals:
    // The sheet listens for this; several shares in a row each raise it again.
    void shareRequested(const QString &title, const QString &text, const QString &chooserTitle);
    void fileShareRequested(const QString &title, const QString &path, const QString &mimeType);
};
