#pragma once
// What each action of the contact screen asks of the phone, decided without any of the phone.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

struct Settings;

struct ContactRequest {
    enum class Kind { Open, Sms, Share };
    Kind kind = Kind::Open;
    std::string address;       // Open: the address for the opener
    std::string body;          // Sms: the message
    std::string number;        // Sms: the recipient
    std::string title;         // Share: the subject
    std::string text;          // Share: the text
    std::string chooserTitle;  // Share: the heading of the chooser
    friend bool operator==(const ContactRequest &, const ContactRequest &) = default;
};

// The screen's actions, in the order its buttons show them.
inline constexpr std::array<std::string_view, 7> kContactKeys = {"tel", "sms", "tw", "fb", "email", "web", "share"};

// The request for an action key, or none for a key that is not one of kContactKeys.
std::optional<ContactRequest> contactRequest(std::string_view key, const Settings &settings);

}  // namespace korvane
