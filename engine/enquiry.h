#pragma once
// The enquiry to the maker: its form body, how its reply is read, and the texts the report
// screens show about it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane {

inline constexpr std::string_view kEnquiryWaitText = "Please wait while your enquiry is being sent.";
inline constexpr std::string_view kEnquirySuccessText = "Email has been sent successfully! We will get back to you shortly";
inline constexpr std::string_view kEnquiryErrorText = "There was an error while sending your email. Please try again.";

// application/x-www-form-urlencoded, as an HTML form posts it: letters, digits and "*-._"
// stand as they are, a blank becomes "+", every other byte of the UTF-8 text "%XX".
std::string formUrlEncode(const std::vector<std::pair<std::string, std::string>> &fields);
// The reverse; nothing on a malformed escape.
bool formUrlDecode(std::string_view body, std::vector<std::pair<std::string, std::string>> &fields);

// The body of the post: the fields email and message.
std::string enquiryFormBody(std::string_view email, std::string_view message);

// One "@" with something before it, a dot inside the part after it, and no blanks or
// control characters. Deliberately loose: it keeps out typing slips, not odd real addresses.
// The server refuses an enquiry from any other address; the app says so before sending.
bool isPlausibleEmail(std::string_view address);

// A reply is a success when it reads "1", or reads as the number 1 with blanks around it.
bool isEnquirySuccess(std::string_view replyBody);

}  // namespace korvane
