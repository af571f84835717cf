#pragma once
// The one reader of a file the program did not just write: a save, a price book, the kept work.
// Only a regular file is read (opening a FIFO waits for a writer for ever, and a device or a
// folder is no file of ours), and never more than the caller's limit.

#include "fileerror.h"

#include <string>

namespace korvane {

struct [[nodiscard]] BoundedRead {
    std::string bytes;    // the file's bytes when read
    FileResult problem;   // else what stood in the way; TooLarge when past the limit
    bool missing() const { return problem.kind == FileError::Missing; }
    explicit operator bool() const { return bool(problem); }
};

// what names the file in the sentence ("the price book").
BoundedRead readBoundedFile(const std::string &path, std::size_t limit, std::string_view what = "file");

}  // namespace korvane
