#include "billfiles.h"

#include "billwriterplugin.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

namespace korvane::cli {

namespace {

// A writer's library: beside the program first, else where this build put it.
std::string pluginPath(const BillWriterPlugin &plugin)
{
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        const auto beside = std::filesystem::path(std::string(self, std::size_t(n))).parent_path() / plugin.file;
        if (std::filesystem::exists(beside))
            return beside.string();
    }
    return (std::filesystem::path(KORVANE_BILL_PLUGIN_DIR) / plugin.file).string();
}

}  // namespace

FileWriteResult writeBillFile(const BillDocument &doc, std::string_view format, const std::string &path)
{
    for (const BillWriterPlugin &plugin : kBillWriterPlugins) {
        if (plugin.format != format)
            continue;
        // Loaded on first use and kept for the rest of the process (Qt cannot be unloaded).
        void *const library = dlopen(pluginPath(plugin).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return {"cannot load the " + std::string(format) + " writer: " + dlerror()};
        const auto write = reinterpret_cast<BillWriterFunction>(dlsym(library, plugin.symbol));
        if (!write)
            return {"cannot load the " + std::string(format) + " writer: it has no " + plugin.symbol};
        FileWriteResult result;
        write(doc, path, result);
        return result;
    }
    return {"no writer for " + std::string(format)};
}

}  // namespace korvane::cli
