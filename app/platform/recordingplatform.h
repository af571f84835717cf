#pragma once
// A platform that only remembers what it was asked, in order, for tests and for rendering
// screens without handing anything to the desktop.

#include "platform/platform.h"
#include "records/recordlist.h"

// One call: kind is "share" (title, text, chooserTitle), "sms" (body, number), "open" (url),
// "file" (title, path, mimeType) or "copy" (text); the fields a kind does not use stay empty.
struct PlatformCall {
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QString chooserTitle MEMBER chooserTitle FINAL)
    Q_PROPERTY(QString body MEMBER body FINAL)
    Q_PROPERTY(QString number MEMBER number FINAL)
    Q_PROPERTY(QString url MEMBER url FINAL)
    Q_PROPERTY(QString path MEMBER path FINAL)
    Q_PROPERTY(QString mimeType MEMBER mimeType FINAL)
public:
    QString kind, title, text, chooserTitle, body, number, url, path, mimeType;
    bool operator==(const PlatformCall &) const = default;
};

class RecordingPlatform : public Platform {
    Q_OBJECT
    // The calls so far (PlatformCall), oldest first; its count moves with each.
    Q_PROPERTY(RecordList *calls READ callModel CONSTANT FINAL)
    // Whether a program takes the messages and addresses; false plays a device with none.
    Q_PROPERTY(bool handsOver MEMBER m_handsOver NOTIFY handsOverChanged FINAL)
public:
    explicit RecordingPlatform(QObject *parent = nullptr);

    void share(const QString &title, const QString &text, const QString &chooserTitle) override;
    bool composeSms(const QString &body, const QString &number) override;
    bool openAddress(const QString &url) override;
    void shareFile(const QString &title, const QString &path, const QString &mimeType) override;
    void copyToClipboard(const QString &text) override;

    const std::vector<PlatformCall> &calls() const { return m_calls->rows(); }
    RecordList *callModel() const { return m_calls; }
    // Call i, for a test's script; an empty call past the end.
    Q_INVOKABLE PlatformCall call(int i) const;
    Q_INVOKABLE void clear() { m_calls->replace({}); }

signals:
    void handsOverChanged();

private:
    void record(PlatformCall call) { m_calls->append(std::move(call)); }

    Records<PlatformCall> *m_calls;
    bool m_handsOver = true;
};
