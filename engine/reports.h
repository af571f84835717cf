#pragma once
// Every text the estimate hands to the user or the maker, built from the worksheet alone.

#include "pricebook.h"
#include "takeoff.h"
#include "worksheet.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::string_view kShareTitle = "Korvane Architectural";
inline constexpr std::string_view kStageTotalsShareTitle = "Korvane Architectural \nSTAGE TOTALS\n";
inline constexpr std::string_view kChooserTitle = "Share:";
inline constexpr std::string_view kPoweredBy = "Powered By : Korvane Architectural";

// Host name of an address: scheme, user, port, path, query and fragment dropped, case kept.
std::string hostOfAddress(std::string_view address);

// Bill selection (1 to 5) that the bill built at this second of a minute (0 to 59) lists.
int billSelectionForSecond(int second);
// Catalogue rows of a selection, in the order their blocks are written.
std::span<const int> billSelection(int selection);

// "Prices: NAME, DATE" (", DATE" only when the book has one); empty for the built-in book, whose
// reports stay as they always were.
std::string pricesLine(const PriceBook &book);

// The amounts in the book's symbol, and the footer names a book other than the built-in one.
std::string billText(const Worksheet &ws, int secondOfMinute, std::string_view webAddress,
                     const PriceBook &book = builtInPriceBook());

// The captions of a stage's three figures (subtotal, labour, total) and of the whole house's
// (materials, labour, grand total), as the stage totals text and the stage costs screen write them.
using StageCaptions = std::array<std::string_view, 3>;
inline constexpr StageCaptions kStageCaptions{"Stage Subtotal:", "Stage Labour:", "Stage TOTAL:"};
inline constexpr StageCaptions kAllStagesCaptions{"Stage TOTAL:", "Labour Total:", "GRAND TOTAL:"};

struct StageFigures {
    std::string_view heading;  // as the shared text heads the group
    double subtotal;           // kSubtotalRow
    double labour;             // kLabourRow
    double total;              // kTotalRow
    const StageCaptions *captions;  // kStageCaptions, or kAllStagesCaptions for all stages
};
// The stages of kStages and then all stages together (column V), as kAmountColumns.
std::array<StageFigures, kAmountColumns.size()> stageFigures(const Worksheet &ws);

std::string stageTotalsText(const Worksheet &ws, std::string_view webAddress, const PriceBook &book = builtInPriceBook());

// The enquiry's room schedule: one HTML block per included room, in row order.
std::string enquiryMessage(const Worksheet &ws);

// A cell as the reports write it: its text, or the number's text.
std::string cellText(const Worksheet &ws, Col c, int row);

}  // namespace korvane
