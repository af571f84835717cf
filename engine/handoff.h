#pragma once
// What the app says when the device has no program to hand an action to (no mail program, no
// dialler, no browser), and what it puts on the clipboard in its place, so nothing the user
// asked for silently does nothing.

#include <array>
#include <string>
#include <string_view>

namespace korvane {

enum class HandOff { MailAddress, MailText, Phone, ShortMessage, WebPage };

struct HandOffFallback {
    HandOff kind;                // what could not be handed over
    std::string_view sentence;   // shown where the action was pressed; says what was copied
};

inline constexpr auto kHandOffFallbacks = std::to_array<HandOffFallback>({
    {HandOff::MailAddress,  "No mail program is set up on this device; the address was copied to the clipboard."},
    {HandOff::MailText,     "No mail program is set up on this device; the text was copied to the clipboard."},
    {HandOff::Phone,        "No program for phone calls is set up on this device; the number was copied to the clipboard."},
    {HandOff::ShortMessage, "No program for text messages is set up on this device; the number was copied to the clipboard."},
    {HandOff::WebPage,      "No web browser is set up on this device; the address was copied to the clipboard."},
});
// One row per kind, in the order of the enum, so none is left without its sentence.
static_assert([] {
    for (std::size_t i = 0; i < kHandOffFallbacks.size(); ++i)
        if (kHandOffFallbacks[i].kind != HandOff(i))
            return false;
    return kHandOffFallbacks.back().kind == HandOff::WebPage;
}());

std::string_view noProgramSentence(HandOff kind);

// The program an address needs, by its scheme (any case): mailto: a mail program, tel: the
// phone, sms: short messages, anything else a web browser.
HandOff handOffOfAddress(std::string_view address);
// What stands in for an address on the clipboard: for mailto:, tel: and sms: the address or
// number alone, without the scheme or a query after it; a web address whole.
std::string clipboardTextOfAddress(std::string_view address);

}  // namespace korvane
