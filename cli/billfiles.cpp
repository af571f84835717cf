#include "billfiles.h"

#include "billpdfplugin.h"
#include "billxlsx.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

namespace korvane::cli {

namespace {

// The PDF writer's library: beside the program first, else where this build put it.
std::string pdfPluginPath()
{
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        const auto beside = std::filesystem::path(std::string(self, std::size_t(n))).parent_path() / kBillPdfPluginFile;
        if (std::filesystem::exists(beside))
            return beside.string();
    }
    return KORVANE_BILLPDF_PLUGIN_BUILT;
}

FileWriteResult writePdf(const BillDocument &doc, const std::string &path)
{
    // Loaded on the first PDF only, and kept for the rest of the process (Qt cannot be unloaded).
    static void *const library = dlopen(pdfPluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return {std::string("cannot load the PDF writer: ") + dlerror()};
    const auto write = reinterpret_cast<BillPdfPluginWrite>(dlsym(library, kBillPdfPluginSymbol));
    if (!write)
        return {"cannot load the PDF writer: it has no " + std::string(kBillPdfPluginSymbol)};
    FileWriteResult result;
    write(doc, path, result);
    return result;
}

}  // namespace

FileWriteResult writeBillFile(const BillDocument &doc, std::string_view format, const std::string &path)
{
    if (format == "xlsx")
        return writeBillXlsx(doc, path);
    return writePdf(doc, path);
}

}  // namespace korvane::cli
