/*
 * Looks an address up in a small table of scheme prefixes. The choice of program and the clipboard
 * text share that lookup, so both treat an address without a listed prefix as a web page.
 */
#include "handoff.h"

#include <algorithm>
#include <cctype>

namespace korvane {

namespace {

struct Scheme {
    std::string_view prefix;  // lower case, with its colon
    HandOff kind;
};

constexpr auto kSchemes = std::to_array<Scheme>({
    {"mailto:", HandOff::MailAddress},
    {"tel:",    HandOff::Phone},
    {"sms:",    HandOff::ShortMessage},
});

const Scheme *schemeOf(std::string_view address)
{
    for (const Scheme &s : kSchemes) {
        // The size test must come first, as std::equal reads a full prefix length from address.
        if (address.size() >= s.prefix.size()
            && std::equal(s.prefix.begin(), s.prefix.end(), address.begin(),
                          [](char p, char a) { return std::tolower(static_cast<unsigned char>(a)) == p; }))
            return &s;
    }
    return nullptr;
}

}  // namespace

std::string_view noProgramSentence(HandOff kind)
{
    // Relies on the table order that the header's static_assert checks.
    return kHandOffFallbacks[std::size_t(kind)].sentence;
}

HandOff handOffOfAddress(std::string_view address)
{
    const Scheme *s = schemeOf(address);
    return s ? s->kind : HandOff::WebPage;
}

std::string clipboardTextOfAddress(std::string_view address)
{
    const Scheme *s = schemeOf(address);
    if (!s)
        return std::string(address);
    // Without a '?', find gives npos and substr keeps everything: tel:+1 yields +1.
    std::string_view rest = address.substr(s->prefix.size());
    // mailto:a@b?subject=... and sms:+1?body=...: the recipient is what one pastes elsewhere.
    return std::string(rest.substr(0, rest.find('?')));
}

}  // namespace korvane
