#include "boqcommand.h"

#include "atomicfile.h"
#include "billcsv.h"
#include "billfiles.h"

#include <filesystem>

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
    if (options.format == "csv" && options.output == "-")
        return {billCsv(doc), {}};
    // Refused before the bill is drawn: a device, a FIFO or a folder at --output is no file to
    // replace. What a killed run left beside the file goes on the way.
    const WriteTarget target = resolveWriteTarget(options.output);
    if (!target.refusal)
        return {{}, target.refusal.error};
    removeStaleTemporaries(std::filesystem::path(target.path).parent_path().empty()
                               ? std::string(".")
                               : std::filesystem::path(target.path).parent_path().string());
    if (options.format == "csv")
        return {{}, writeFileAtomically(options.output, billCsv(doc)).error};
    return {{}, writeBillFile(doc, options.format, options.output).error};
}

}  // namespace korvane::cli
