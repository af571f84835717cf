// What stands in for an address on the clipboard when no program takes it, and which sentence
// says so.
#include "handoff.h"

#include <gtest/gtest.h>

#include <string>

using namespace korvane;

namespace {

// One row holds an address, the kind it must be sorted into and the text that must land on the
// clipboard. The name becomes the end of the test's name, so it has to be unique in the table and
// made of letters, digits or underscores.
struct AddressCase {
    const char *name;
    const char *address;
    HandOff kind;
    const char *copied;
};

class HandOffAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(HandOffAddress, KindAndClipboardText)
{
    const auto &c = GetParam();
    EXPECT_EQ(handOffOfAddress(c.address), c.kind) << c.address;
    // Mail, phone and message addresses lose their scheme and whatever follows "?":
    // "sms:+15555550123?body=Hi" leaves "+15555550123". A web address is copied whole, query
    // included.
    EXPECT_EQ(clipboardTextOfAddress(c.address), c.copied) << c.address;
}

INSTANTIATE_TEST_SUITE_P(Addresses, HandOffAddress, testing::Values(
    AddressCase{"Mail", "mailto:info@korvane.example", HandOff::MailAddress, "info@korvane.example"},
    AddressCase{"MailWithQuery", "mailto:info@korvane.example?subject=Plans", HandOff::MailAddress, "info@korvane.example"},
    AddressCase{"MailUpperCaseScheme", "MAILTO:info@korvane.example", HandOff::MailAddress, "info@korvane.example"},
    AddressCase{"Phone", "tel:+15555550123", HandOff::Phone, "+15555550123"},
    AddressCase{"ShortMessage", "sms:+15555550123?body=Hi", HandOff::ShortMessage, "+15555550123"},
    AddressCase{"WebKeepsQuery", "https://www.korvane.example/plans?a=1&b=2", HandOff::WebPage,
                "https://www.korvane.example/plans?a=1&b=2"},
    AddressCase{"SchemeOnlyInsideIsWeb", "https://example.org/mailto:x", HandOff::WebPage, "https://example.org/mailto:x"},
    AddressCase{"TooShortForAScheme", "tel", HandOff::WebPage, "tel"}),
    [](const auto &i) { return std::string(i.param.name); });

// Each sentence names what was copied, so the user knows what to paste.
TEST(HandOffSentence, SaysWhatWasCopied)
{
    const struct {
        HandOff kind;
        const char *program, *copied;
    } cases[] = {
        {HandOff::MailAddress, "mail program", "the address"},
        {HandOff::MailText, "mail program", "the text"},
        {HandOff::Phone, "phone calls", "the number"},
        {HandOff::ShortMessage, "text messages", "the number"},
        {HandOff::WebPage, "web browser", "the address"},
    };
    // Only the end of the sentence is fixed word for word; the program may be named anywhere
    // before it. For a phone number the text must hold "phone calls" and end in "the number was
    // copied to the clipboard."
    for (const auto &c : cases) {
        const std::string sentence(noProgramSentence(c.kind));
        // The loop runs inside one test, so the trace tells which sentence a failure belongs to.
        SCOPED_TRACE(sentence);
        EXPECT_NE(sentence.find(c.program), std::string::npos);
        EXPECT_TRUE(sentence.ends_with(std::string(c.copied) + " was copied to the clipboard."));
    }
}

}  // namespace
