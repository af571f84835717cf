#pragma once
// The maker's addresses. The app and the command read them from here unless the user's
// settings or the environment say otherwise.

#include <string>

namespace korvane {

struct Settings {
    std::string makerWebAddress = "https://www.korvane.example";
    std::string enquiryEndpoint = "https://www.korvane.example/app.php";
    std::string makerPhoneNumber = "+15555550123";
    std::string makerEmailAddress = "info@korvane.example";
    std::string makerTwitterPage = "https://twitter.korvane.example/korvane";
    std::string makerFacebookPage = "https://facebook.korvane.example/korvane";
    std::string storePageAddress = "https://store.korvane.example/apps/details?id=example.korvane.estimator";
};

}  // namespace korvane
