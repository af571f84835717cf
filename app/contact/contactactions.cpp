#include "contactactions.h"

#include "contactrequest.h"

bool ContactActions::contact(const QString &key, AppSettings *settings, Platform *platform)
{
    if (!settings || !platform)
        return false;
    const auto request = korvane::contactRequest(key.toStdString(), settings->engineSettings());
    if (!request)
        return false;
    const auto q = [](const std::string &s) { return QString::fromStdString(s); };
    switch (request->kind) {
    case korvane::ContactRequest::Kind::Open:
        platform->openAddress(q(request->address));
        break;
    case korvane::ContactRequest::Kind::Sms:
        platform->composeSms(q(request->body), q(request->number));
        break;
    case korvane::ContactRequest::Kind::Share:
        platform->share(q(request->title), q(request->text), q(request->chooserTitle));
        break;
    }
    return true;
}
