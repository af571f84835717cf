#pragma once
// What can go wrong with a file, as a kind to act on and words to show: one vocabulary for every
// reader and writer of the program, so a full disk reads the same wherever it happens.

#include <string>
#include <string_view>
#include <sys/types.h>

namespace korvane {

enum class FileError {
    None,
    NotAFile,    // a folder, device, FIFO or socket stands at the path, or a link where none may
    Missing,     // no file, or no folder for it
    NameInUse,   // the write may not replace what is there
    NoRoom,      // the disk or the quota is full, or the file would pass the size limit
    NotAllowed,  // permissions, a read-only file system
    TooLarge,    // read: more bytes than the reader takes
    Other,
};

struct [[nodiscard]] FileResult {
    FileError kind = FileError::None;
    std::string reason;  // why, as the end of a sentence ("the device is full"); empty when fine
    std::string error;   // the sentence naming the file ("cannot write "a.csv": the device is full")
    explicit operator bool() const { return kind == FileError::None; }
};

// errno as a kind and the end of a sentence.
FileError kindOfErrno(int err);
std::string reasonOfErrno(int err);

// Why a thing of this st_mode is not a file to read or write ("it is a folder, not a file"); empty
// for a regular file.
std::string_view notAFileReason(mode_t mode);

// The result for verb ("write", "read the price book") on path, from errno or from a kind and
// reason already known.
FileResult fileFailure(std::string_view verb, const std::string &path, int err);
FileResult fileFailure(std::string_view verb, const std::string &path, FileError kind, std::string reason);

}  // namespace korvane
