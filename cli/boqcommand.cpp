/*
 * Checks the options of the boq command, then writes the bill in the chosen format. CSV is built
 * here as text and can go to stdout; the other formats are handed to a writer that needs a file
 * name. runBoq does not check again, so boqOptionsError has to pass first.
 */
#include "boqcommand.h"

#include "atomicfile.h"
#include "billcsv.h"
#include "billfiles.h"

namespace korvane::cli {

std::optional<std::string> boqOptionsError(const BoqOptions &options, bool formatGiven, bool outputGiven)
{
    if (!formatGiven)
        return "boq needs --format pdf, csv or xlsx";
    if (options.format != "pdf" && options.format != "csv" && options.format != "xlsx")
        return "--format must be pdf, csv or xlsx, not \"" + options.format + "\"";
    if (!outputGiven)
        return "boq needs --output FILE (or --output - for CSV on stdout)";
    if (options.output.empty())
        return "--output needs a file name";
    if (options.output == "-" && options.format != "csv")
        return "a " + options.format + " file cannot go to stdout; give --output FILE";
    return std::nullopt;
}

BoqResult runBoq(const BillDocument &doc, const BoqOptions &options)
{
    if (options.format == "csv") {
        std::string csv = billCsv(doc);
        if (options.output == "-")
            return {std::move(csv), {}};
        // The writer's error text becomes the result, empty on success.
        return {{}, writeFileAtomically(options.output, csv).error};
    }
    return {{}, writeBillFile(doc, options.format, options.output).error};
}

}  // namespace korvane::cli
