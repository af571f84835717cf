#include "atomicfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane {

namespace {

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string failure(const std::string &path, int error)
{
    return "cannot write \"" + path + "\": " + std::strerror(error);
}

}  // namespace

TemporaryFile createTemporaryBeside(const std::string &target)
{
    if (target.empty() || target.back() == '/')
        return {{}, "cannot write \"" + target + "\": not a file name"};
    // Same folder, so that the rename stays on one file system and is atomic.
    std::string pattern = folderOf(target) + "/." + target.substr(target.rfind('/') + 1) + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {{}, failure(target, errno)};
    // mkstemp makes the file private; the finished file gets the mode any new file would.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const int modeError = ::fchmod(fd, 0666 & ~mask) != 0 ? errno : 0;
    ::close(fd);
    if (modeError != 0) {
        std::remove(pattern.c_str());
        return {{}, failure(target, modeError)};
    }
    return {pattern, {}};
}

FileWriteResult publishTemporary(const std::string &temporary, const std::string &target)
{
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        return {failure(target, error)};
    }
    return {};
}

FileWriteResult writeFileAtomically(const std::string &path, std::string_view bytes)
{
    TemporaryFile temp = createTemporaryBeside(path);
    if (temp.path.empty())
        return {temp.error};
    const int fd = ::open(temp.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    std::size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            done += std::size_t(n);
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (fd >= 0 && ::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        std::remove(temp.path.c_str());
        return {failure(path, error)};
    }
    return publishTemporary(temp.path, path);
}

}  // namespace korvane
