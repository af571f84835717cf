#pragma once
// Files that appear whole or not at all: written beside their target, then renamed over it.

#include <string>
#include <string_view>

namespace korvane {

struct [[nodiscard]] FileWriteResult {
    std::string error;  // a sentence naming the file and the reason; empty when written
    explicit operator bool() const { return error.empty(); }
};

// A new, empty file in the target's folder for a writer to fill; empty path and an error when
// the folder cannot take one.
struct TemporaryFile {
    std::string path;
    std::string error;
};
TemporaryFile createTemporaryBeside(const std::string &target);

// Renames the filled temporary file over the target; removes it if that fails.
FileWriteResult publishTemporary(const std::string &temporary, const std::string &target);

// The whole of bytes, flushed to disk, then renamed over path. Nothing is left behind on failure.
FileWriteResult writeFileAtomically(const std::string &path, std::string_view bytes);

}  // namespace korvane
