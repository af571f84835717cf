#pragma once
// Texts of the contact screen.

#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::string_view kSmsBody = "Hi, I would like to enquire about house plans";

// The text with which a user recommends the app through the share sheet.
std::string recommendationText(std::string_view storePageAddress);

}  // namespace korvane
