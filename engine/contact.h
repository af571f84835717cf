#pragma once
// Texts of the contact screen.

#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::string_view kSmsBody = "Hi, I would like to enquire about house plans";
// What the recommendation calls the store whose page the built-in storePageAddress is.
inline constexpr std::string_view kPhoneStoreName = "Google Play Store";

// The store the recommendation names for a store page: kPhoneStoreName for a page on the host
// of the built-in storePageAddress (in any case), else the page's own host as written; "the
// link below" for an address without a host.
std::string storeNameOf(std::string_view storePageAddress);

// The text with which a user recommends the app through the share sheet.
std::string recommendationText(std::string_view storePageAddress);

}  // namespace korvane
