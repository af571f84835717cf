/*
 * Each hand-off is tried first, and the clipboard is touched only when the virtual call returns
 * false, so an empty result tells the screen that a program took it.
 */
#include "platform/platform.h"

QString Platform::openOrCopy(const QString &url)
{
    if (openAddress(url))
        return {};
    const std::string address = url.toStdString();
    return copyInstead(korvane::handOffOfAddress(address), QString::fromStdString(korvane::clipboardTextOfAddress(address)));
}

QString Platform::composeOrCopy(const QString &body, const QString &number)
{
    if (composeSms(body, number))
        return {};
    // Only the number reaches the clipboard; the message body is not copied.
    return copyInstead(korvane::HandOff::ShortMessage, number);
}

QString Platform::copyInstead(korvane::HandOff kind, const QString &text)
{
    copyToClipboard(text);
    const std::string_view sentence = korvane::noProgramSentence(kind);
    return QString::fromUtf8(sentence.data(), qsizetype(sentence.size()));
}
