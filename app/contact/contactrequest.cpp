/*
 * Maps an action key to a filled ContactRequest, with addresses and the number from Settings and
 * the fixed wording from constants. Nothing is opened or sent here; the caller acts on the result.
 */
#include "contact/contactrequest.h"

#include "contact.h"
#include "reports.h"
#include "settings.h"

namespace korvane {

namespace {

// kind keeps its default, Open, which is why only the sms and share branches set it.
ContactRequest open(std::string address)
{
    ContactRequest r;
    r.address = std::move(address);
    return r;
}

}  // namespace

std::optional<ContactRequest> contactRequest(std::string_view key, const Settings &s)
{
    if (key == "tel")
        return open("tel:" + s.makerPhoneNumber);
    if (key == "sms") {
        ContactRequest r;
        r.kind = ContactRequest::Kind::Sms;
        r.body = kSmsBody;
        r.number = s.makerPhoneNumber;
        return r;
    }
    if (key == "tw")
        return open(s.makerTwitterPage);
    if (key == "fb")
        return open(s.makerFacebookPage);
    if (key == "email")
        return open("mailto:" + s.makerEmailAddress);
    if (key == "web")
        return open(s.makerWebAddress);
    if (key == "share") {
        ContactRequest r;
        r.kind = ContactRequest::Kind::Share;
        r.title = kShareTitle;
        r.text = recommendationText(s.storePageAddress);
        r.chooserTitle = kChooserTitle;
        return r;
    }
    return std::nullopt;
}

}  // namespace korvane
