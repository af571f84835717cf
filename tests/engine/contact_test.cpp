// The recommendation names the store that the store page is really on.
#include "contact.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <string>

using namespace korvane;

namespace {

// The text as the app has always shared it for its own store page, byte for byte.
TEST(Recommendation, BuiltInStorePageKeepsItsText)
{
    // The address comes from the default settings while the expected text is written out, so a
    // change to either the default or the wording fails here. The blank before the line breaks is
    // part of the text.
    EXPECT_EQ(recommendationText(Settings{}.storePageAddress),
              "Now you can specify the design of your own house within your budget as the very first step in "
              "building your dream house. You can download the app via Google Play Store: \n\n"
              "https://store.korvane.example/apps/details?id=example.korvane.estimator\n"
              "Powered by Korvane Architectural");
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct StoreCase {
    const char *name;
    const char *address;
    const char *store;  // what the first line names after "via "
};

class StoreName : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreName, FollowsTheHost)
{
    const auto &c = GetParam();
    EXPECT_EQ(storeNameOf(c.address), c.store) << c.address;
    const std::string text = recommendationText(c.address);
    // The first line ends in a colon and a blank, which the comparison below includes.
    const std::string firstLine = text.substr(0, text.find('\n'));
    EXPECT_TRUE(firstLine.ends_with(std::string("You can download the app via ") + c.store + ": ")) << firstLine;
    // The address must appear as given, with its case, user and port, even where the store's name
    // ignores them.
    EXPECT_TRUE(text.ends_with(std::string("\n\n") + c.address + "\nPowered by Korvane Architectural")) << text;
}

INSTANTIATE_TEST_SUITE_P(Hosts, StoreName, testing::Values(
    StoreCase{"BuiltInHostOtherPage", "https://store.korvane.example/apps/details?id=other", "Google Play Store"},
    StoreCase{"BuiltInHostAnyCase", "HTTPS://Store.Korvane.EXAMPLE/x", "Google Play Store"},
    StoreCase{"BuiltInHostWithUserAndPort", "https://me@store.korvane.example:8443/x", "Google Play Store"},
    StoreCase{"OtherHost", "https://example.org/app", "example.org"},
    StoreCase{"OtherHostCaseKept", "https://Example.ORG/app", "Example.ORG"},
    StoreCase{"LookalikeLongerHost", "https://store.korvane.example.evil.test/app", "store.korvane.example.evil.test"},
    StoreCase{"SubdomainOfBuiltIn", "https://eu.store.korvane.example/app", "eu.store.korvane.example"},
    StoreCase{"NoScheme", "apps.example.net/korvane", "apps.example.net"},
    StoreCase{"NoHost", "?id=korvane", "the link below"}),
    [](const auto &i) { return std::string(i.param.name); });

}  // namespace
