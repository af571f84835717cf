#pragma once
// The operating system's hand-offs that the app uses: the share sheet for plain text and for
// files, the short-message composer and the opener for tel:, mailto: and web addresses. Screens reach them
// only through this interface, so a test can put a recording one in place of the real one.

#include <QObject>
#include <QString>

#include "handoff.h"

class Platform : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Nothing comes back from the share sheet: the outcome is the operating system's.
    Q_INVOKABLE virtual void share(const QString &title, const QString &text, const QString &chooserTitle) = 0;
    // True when a program took the message or the address; false when the device has none for
    // it, and nothing was opened.
    Q_INVOKABLE virtual bool composeSms(const QString &body, const QString &number) = 0;
    Q_INVOKABLE virtual bool openAddress(const QString &url) = 0;
    // A finished file (a full bill) to save elsewhere or send on; path is a local file that
    // stays until the app ends.
    Q_INVOKABLE virtual void shareFile(const QString &title, const QString &path, const QString &mimeType) = 0;
    Q_INVOKABLE virtual void copyToClipboard(const QString &text) = 0;

    // The hand-offs a screen makes. When no program takes one, what stands in for it goes to
    // the clipboard and the sentence saying so comes back for the screen to show; empty when
    // a program took it.
    Q_INVOKABLE QString openOrCopy(const QString &url);
    Q_INVOKABLE QString composeOrCopy(const QString &body, const QString &number);

protected:
    // Copies the text and gives the sentence for a hand-off of this kind that found no program.
    QString copyInstead(korvane::HandOff kind, const QString &text);
};
