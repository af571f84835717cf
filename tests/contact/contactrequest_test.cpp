/*
 * Compares the requests that contactRequest() builds with requests written out by hand. The
 * settings come from maker(), and the expected values repeat its numbers and addresses as
 * literals, so a change there has to be made in both places. ContactKey runs once for each row of
 * the table; the plain tests after it cover the list of keys, unknown keys and the layout of the
 * shared text.
 */
#include "contact/contactrequest.h"

#include "settings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Kind = korvane::ContactRequest::Kind;

// Values unlike the defaults, so a request that read the wrong setting shows.
korvane::Settings maker()
{
    korvane::Settings s;
    s.makerPhoneNumber = "+27115550199";
    s.makerEmailAddress = "plans@maker.test";
    s.makerWebAddress = "https://maker.test";
    s.makerTwitterPage = "https://social.test/maker-tw";
    s.makerFacebookPage = "https://social.test/maker-fb";
    s.storePageAddress = "https://store.test/app?id=maker";
    return s;
}

// Sets the address alone and leaves the kind at its default, which is what the table expects for
// calls, mail and pages.
korvane::ContactRequest opens(std::string address)
{
    korvane::ContactRequest r;
    r.address = std::move(address);
    return r;
}

struct KeyCase {
    const char *key;
    korvane::ContactRequest expected;
};

class ContactKey : public testing::TestWithParam<KeyCase> {};

TEST_P(ContactKey, AsksThePhoneForItsAction)
{
    const auto &c = GetParam();
    const auto r = korvane::contactRequest(c.key, maker());
    // Stops the case here, since reading an empty optional on the next line would be undefined.
    ASSERT_TRUE(r.has_value()) << c.key;
    EXPECT_EQ(*r, c.expected) << c.key;
}

korvane::ContactRequest sms()
{
    korvane::ContactRequest r;
    r.kind = Kind::Sms;
    r.body = "Hi, I would like to enquire about house plans";
    r.number = "+27115550199";
    return r;
}

korvane::ContactRequest share()
{
    korvane::ContactRequest r;
    r.kind = Kind::Share;
    r.title = "Korvane Architectural";
    // Takes two things from the store page address: its host, store.test, in the sentence, and the
    // whole address on a line of its own.
    r.text = "Now you can specify the design of your own house within your budget as the very first step "
             "in building your dream house. You can download the app via store.test: \n\n"
             "https://store.test/app?id=maker\nPowered by Korvane Architectural";
    r.chooserTitle = "Share:";
    return r;
}

// The key doubles as the test's name, so a new key must be unique and made of letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Keys, ContactKey, testing::Values(
    KeyCase{"tel", opens("tel:+27115550199")},
    KeyCase{"sms", sms()},
    KeyCase{"tw", opens("https://social.test/maker-tw")},
    KeyCase{"fb", opens("https://social.test/maker-fb")},
    KeyCase{"email", opens("mailto:plans@maker.test")},
    KeyCase{"web", opens("https://maker.test")},
    KeyCase{"share", share()}),
    [](const auto &i) { return std::string(i.param.key); });

TEST(ContactKeys, EveryListedKeyIsAnAction)
{
    for (auto key : korvane::kContactKeys)
        EXPECT_TRUE(korvane::contactRequest(key, maker()).has_value()) << key;
}

TEST(ContactKeys, UnknownKeysDoNothing)
{
    // Near misses: other case, stray blanks, longer words and "t", which begins both "tel" and
    // "tw". A match by prefix or without regard to case would fail here.
    for (const char *key : {"", "TEL", "tel ", " sms", "phone", "twitter", "mail", "e-mail", "www", "shares", "t"})
        EXPECT_FALSE(korvane::contactRequest(key, maker()).has_value()) << '"' << key << '"';
}

TEST(ContactKeys, CallAndMessageReachTheSameNumber)
{
    const auto call = korvane::contactRequest("tel", maker());
    const auto text = korvane::contactRequest("sms", maker());
    ASSERT_TRUE(call && text);
    EXPECT_EQ(call->address, "tel:" + text->number);
}

TEST(Recommendation, HasFourLines)
{
    const auto r = korvane::contactRequest("share", maker());
    ASSERT_TRUE(r);
    std::vector<std::string> lines;
    std::istringstream in(r->text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << r->text;
    EXPECT_TRUE(lines[0].ends_with("via store.test: ")) << lines[0];
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "https://store.test/app?id=maker");
    EXPECT_EQ(lines[3], "Powered by Korvane Architectural");
    // getline gives no extra line for a final newline, so the count of four would not notice one.
    EXPECT_NE(r->text.back(), '\n');
}

}  // namespace
