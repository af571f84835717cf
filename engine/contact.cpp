#include "contact.h"

namespace korvane {

std::string recommendationText(std::string_view storePageAddress)
{
    std::string text =
        "Now you can specify the design of your own house within your budget as the very first step in building "
        "your dream house. You can download the app via Google Play Store: \n\n";
    text += storePageAddress;
    text += "\nPowered by Korvane Architectural";
    return text;
}

}  // namespace korvane
