/*
 * Turns each request into one PlatformCall row at the end of a list, so a test can read back what
 * was asked and in which order.
 */
#include "platform/recordingplatform.h"

RecordingPlatform::RecordingPlatform(QObject *parent) : Platform(parent), m_calls(new Records<PlatformCall>(this)) {}

void RecordingPlatform::share(const QString &title, const QString &text, const QString &chooserTitle)
{
    record({.kind = QStringLiteral("share"), .title = title, .text = text, .chooserTitle = chooserTitle});
}

bool RecordingPlatform::composeSms(const QString &body, const QString &number)
{
    record({.kind = QStringLiteral("sms"), .body = body, .number = number});
    return m_handsOver;
}

bool RecordingPlatform::openAddress(const QString &url)
{
    record({.kind = QStringLiteral("open"), .url = url});
    // When this is false, openOrCopy goes on to the clipboard, so an "open" row is followed by a
    // "copy" row.
    return m_handsOver;
}

void RecordingPlatform::copyToClipboard(const QString &text)
{
    record({.kind = QStringLiteral("copy"), .text = text});
}

void RecordingPlatform::shareFile(const QString &title, const QString &path, const QString &mimeType)
{
    record({.kind = QStringLiteral("file"), .title = title, .path = path, .mimeType = mimeType});
}

PlatformCall RecordingPlatform::call(int i) const
{
    // With two calls recorded, 1 gives the second, while 2 and -1 both give an empty call.
    return i >= 0 && std::size_t(i) < calls().size() ? calls()[std::size_t(i)] : PlatformCall{};
}
