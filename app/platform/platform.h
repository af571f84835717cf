#pragma once
// The operating system's hand-offs that the app uses: the share sheet for plain text and for
// files, the short-message composer and the opener for tel:, mailto: and web addresses. Screens reach them
// only through this interface, so a test can put a recording one in place of the real one.

#include <QObject>
#include <QString>

class Platform : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Nothing comes back from any of these: the outcome is the operating system's.
    Q_INVOKABLE virtual void share(const QString &title, const QString &text, const QString &chooserTitle) = 0;
    Q_INVOKABLE virtual void composeSms(const QString &body, const QString &number) = 0;
    Q_INVOKABLE virtual void openAddress(const QString &url) = 0;
    // A finished file (a full bill) to save elsewhere or send on; path is a local file that
    // stays until the app ends.
    Q_INVOKABLE virtual void shareFile(const QString &title, const QString &path, const QString &mimeType) = 0;
};
