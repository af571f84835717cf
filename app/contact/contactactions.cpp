/*
 * Turns a contact key into a request through contactRequest, then hands it to the platform call
 * that suits its kind, converting std::string fields to QString on the way.
 */
#include "contact/contactactions.h"

#include "contact/contactrequest.h"

QString ContactActions::contact(const QString &key, AppSettings *settings, Platform *platform)
{
    if (!settings || !platform)
        return {};
    const auto request = korvane::contactRequest(key.toStdString(), settings->engineSettings());
    if (!request)
        return {};
    const auto q = [](const std::string &s) { return QString::fromStdString(s); };
    switch (request->kind) {
    case korvane::ContactRequest::Kind::Open:
        return platform->openOrCopy(q(request->address));
    case korvane::ContactRequest::Kind::Sms:
        return platform->composeOrCopy(q(request->body), q(request->number));
    case korvane::ContactRequest::Kind::Share:
        // Nothing comes back from this call, so sharing ends in the empty string below.
        platform->share(q(request->title), q(request->text), q(request->chooserTitle));
        break;
    }
    return {};
}
