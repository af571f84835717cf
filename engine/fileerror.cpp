/*
 * Translates errno values and st_mode bits into the shared kinds and phrases. The errno form of
 * fileFailure derives kind and reason from the same number, then passes both to the other
 * overload, which builds the full sentence.
 */
#include "fileerror.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace korvane {

FileError kindOfErrno(int err)
{
    switch (err) {
    case 0: return FileError::None;
    case ENOSPC: case EDQUOT: case EFBIG: return FileError::NoRoom;
    case ENOENT: case ENOTDIR: return FileError::Missing;
    case EACCES: case EPERM: case EROFS: return FileError::NotAllowed;
    case EEXIST: return FileError::NameInUse;
    case EISDIR: case ENXIO: return FileError::NotAFile;
    default: return FileError::Other;
    }
}

std::string reasonOfErrno(int err)
{
    // A full disk, a full quota and a file-size limit all mean the same to the user: no room.
    if (kindOfErrno(err) == FileError::NoRoom)
        return "the device is full";
    // ENOTDIR is of kind Missing too, but keeps the system's own wording.
    if (err == ENOENT)
        return "no such file";
    std::string why = std::strerror(err);
    // The reason follows a colon in the sentence, so "Permission denied" becomes "permission
    // denied".
    if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z')
        why[0] = char(why[0] - 'A' + 'a');
    return why;
}

std::string_view notAFileReason(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "it is a folder, not a file";
    if (S_ISFIFO(mode))
        return "it is a pipe (FIFO), not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    // Needs a mode from lstat, because stat follows a link and reports its target.
    if (S_ISLNK(mode))
        return "it is a link, not a file";
    return "it is not a file";
}

FileResult fileFailure(std::string_view verb, const std::string &path, int err)
{
    return fileFailure(verb, path, kindOfErrno(err), reasonOfErrno(err));
}

FileResult fileFailure(std::string_view verb, const std::string &path, FileError kind, std::string reason)
{
    // Built before the return, which moves reason away.
    std::string sentence = "cannot " + std::string(verb) + " \"" + path + "\": " + reason;
    return {kind, std::move(reason), std::move(sentence)};
}

}  // namespace korvane
