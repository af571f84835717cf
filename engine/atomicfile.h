#pragma once
// Files that appear whole or not at all, and the one rule of what a write may replace. Every
// writer of the program goes through here: the saves, the price book, the kept work, the full
// bill in each format and the command line's --output.
//
// The rule: a regular file or a new name may be written. A folder, device, FIFO or socket is
// refused with the reason (replacing /dev/full with a bill is no export). A symlink is followed
// and the file it leads to is replaced in its own folder, so the link stays a link. A replaced
// file keeps its mode; a new one gets the rule's mode under the umask.

#include "fileerror.h"

#include <string>
#include <string_view>
#include <sys/types.h>

namespace korvane {

using FileWriteResult = FileResult;

enum class Existing { Replace, Keep };  // Keep: a file of that name stays, and the write fails
enum class Links { Follow, Refuse };

struct WriteRule {
    mode_t newFileMode = 0644;             // before the umask
    Links links = Links::Follow;
    Existing existing = Existing::Replace;
};
inline constexpr WriteRule kPrivateFile{0600};

// Where a write to a path lands, or why it may not.
struct WriteTarget {
    std::string path;     // the path given, or the file its links lead to
    mode_t mode = 0;      // the mode the written file gets
    bool replaces = false;  // a file stands there now
    FileResult refusal;   // set when nothing may be written
};
[[nodiscard]] WriteTarget resolveWriteTarget(const std::string &path, const WriteRule &rule = {});

// A temporary file beside the target for a writer to fill, named so that no person would choose
// the name: ".XXXXXX.korvane-tmp".
inline constexpr std::string_view kTemporarySuffix = ".korvane-tmp";
struct TemporaryFile {
    std::string path;    // empty when none was made
    WriteTarget target;
    FileResult error;
};
[[nodiscard]] TemporaryFile createTemporaryFor(const std::string &target, const WriteRule &rule = {});

// Flushes the filled temporary to the disk and renames it over its target; removes it on failure.
[[nodiscard]] FileResult publishTemporary(const TemporaryFile &temporary, const WriteRule &rule = {});

// The whole of bytes, flushed to disk, then renamed over path. Nothing is left behind on failure.
[[nodiscard]] FileResult writeFileAtomically(const std::string &path, std::string_view bytes, const WriteRule &rule = {});

// A rename that never replaces: 0, or EEXIST when to exists, or another errno. File systems
// without RENAME_NOREPLACE get a hard link, which refuses an existing name just as atomically.
int renameNoReplace(const char *from, const char *to);

// A name only the writer above makes, and the cleaning of those a killed write left in folder
// (those older than a minute: a write still running is at most a moment old). No other name is
// ever deleted.
bool isWriteTemporary(std::string_view fileName);
inline constexpr long long kStaleTemporaryMs = 60 * 1000;
void removeStaleTemporaries(const std::string &folder);

}  // namespace korvane
