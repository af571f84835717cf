/*
 * Builds the text that recommends the app, naming the store by comparing the host of the given
 * address with that of the built-in one.
 */
#include "contact.h"

#include "reports.h"
#include "settings.h"

#include <algorithm>
#include <cctype>

namespace korvane {

namespace {

std::string lowerCase(std::string s)
{
    // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
    // char may hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

std::string storeNameOf(std::string_view storePageAddress)
{
    // A store page set elsewhere must not be sent out under the phone store's name.
    static const std::string phoneStoreHost = lowerCase(hostOfAddress(Settings{}.storePageAddress));
    const std::string host = hostOfAddress(storePageAddress);
    // The wording fits because recommendationText prints the address itself underneath.
    if (host.empty())
        return "the link below";
    return lowerCase(host) == phoneStoreHost ? std::string(kPhoneStoreName) : host;
}

std::string recommendationText(std::string_view storePageAddress)
{
    std::string text =
        "Now you can specify the design of your own house within your budget as the very first step in building "
        "your dream house. You can download the app via ";
    text += storeNameOf(storePageAddress);
    text += ": \n\n";
    text += storePageAddress;
    text += "\nPowered by Korvane Architectural";
    return text;
}

}  // namespace korvane
