#include "boundedread.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane {

BoundedRead readBoundedFile(const std::string &path, std::size_t limit, std::string_view what)
{
    BoundedRead result;
    const std::string verb = "read the " + std::string(what);
    const auto fail = [&](FileResult why) {
        result.bytes.clear();
        result.problem = std::move(why);
        return result;
    };
    // A look before the open, since opening a device may do something; the check again on the
    // open file, since the name may be swapped in between.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return fail(fileFailure(verb, path, errno));
    if (!S_ISREG(st.st_mode))
        return fail(fileFailure(verb, path, FileError::NotAFile, std::string(notAFileReason(st.st_mode))));
    // Non-blocking, so a FIFO swapped in after the look does not hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(fileFailure(verb, path, errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(fileFailure(verb, path, FileError::NotAFile, std::string(notAFileReason(st.st_mode))));
    }
    // One byte past the limit is enough to know the file is too large.
    result.bytes.resize(limit + 1);
    std::size_t got = 0;
    int error = 0;
    while (got < result.bytes.size()) {
        const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    ::close(fd);
    if (error != 0)
        return fail(fileFailure(verb, path, error));
    result.bytes.resize(got);
    return result;
}

}  // namespace korvane
