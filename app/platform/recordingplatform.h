#pragma once
// A platform that only remembers what it was asked, in order, for tests and for rendering
// screens without handing anything to the desktop.

#include "platform/platform.h"

#include <QVariantList>

class RecordingPlatform : public Platform {
    Q_OBJECT
    // Each call as a map: {"kind": "share", "title", "text", "chooserTitle"},
    // {"kind": "sms", "body", "number"}, {"kind": "open", "url"} or
    // {"kind": "file", "title", "path", "mimeType"} or {"kind": "copy", "text"}.
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)
    // Whether a program takes the messages and addresses; false plays a device with none.
    Q_PROPERTY(bool handsOver MEMBER m_handsOver NOTIFY handsOverChanged)
public:
    using Platform::Platform;

    void share(const QString &title, const QString &text, const QString &chooserTitle) override;
    bool composeSms(const QString &body, const QString &number) override;
    bool openAddress(const QString &url) override;
    void shareFile(const QString &title, const QString &path, const QString &mimeType) override;
    void copyToClipboard(const QString &text) override;

    QVariantList calls() const { return m_calls; }
    Q_INVOKABLE void clear();

signals:
    void callsChanged();
    void handsOverChanged();

private:
    void record(QVariantMap call);

    QVariantList m_calls;
    bool m_handsOver = true;
};
