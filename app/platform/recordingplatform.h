#pragma once
// A platform that only remembers what it was asked, in order, for tests and for rendering
// screens without handing anything to the desktop.

#include "platform.h"

#include <QVariantList>

class RecordingPlatform : public Platform {
    Q_OBJECT
    // Each call as a map: {"kind": "share", "title", "text", "chooserTitle"},
    // {"kind": "sms", "body", "number"}, {"kind": "open", "url"} or
    // {"kind": "file", "title", "path", "mimeType"}.
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)
public:
    using Platform::Platform;

    void share(const QString &title, const QString &text, const QString &chooserTitle) override;
    void composeSms(const QString &body, const QString &number) override;
    void openAddress(const QString &url) override;
    void shareFile(const QString &title, const QString &path, const QString &mimeType) override;

    QVariantList calls() const { return m_calls; }
    Q_INVOKABLE void clear();

signals:
    void callsChanged();

private:
    void record(QVariantMap call);

    QVariantList m_calls;
};
