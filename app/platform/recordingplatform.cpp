#include "platform/recordingplatform.h"

#include <QVariantMap>

void RecordingPlatform::share(const QString &title, const QString &text, const QString &chooserTitle)
{
    record({{"kind", "share"}, {"title", title}, {"text", text}, {"chooserTitle", chooserTitle}});
}

bool RecordingPlatform::composeSms(const QString &body, const QString &number)
{
    record({{"kind", "sms"}, {"body", body}, {"number", number}});
    return m_handsOver;
}

bool RecordingPlatform::openAddress(const QString &url)
{
    record({{"kind", "open"}, {"url", url}});
    return m_handsOver;
}

void RecordingPlatform::copyToClipboard(const QString &text)
{
    record({{"kind", "copy"}, {"text", text}});
}

void RecordingPlatform::shareFile(const QString &title, const QString &path, const QString &mimeType)
{
    record({{"kind", "file"}, {"title", title}, {"path", path}, {"mimeType", mimeType}});
}

void RecordingPlatform::clear()
{
    m_calls.clear();
    emit callsChanged();
}

void RecordingPlatform::record(QVariantMap call)
{
    m_calls.append(std::move(call));
    emit callsChanged();
}
