#pragma once
// What may stand where a file is to be written or read, made for real in a temporary folder: a
// FIFO, a character device (the numbers of the system's "full" device, made here and never
// under /dev), a listening socket, a folder and links. Making a device node needs root.

#include <string>
#include <vector>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace korvane::testing_support {

enum class Special { Fifo, Device, Socket, Folder };

inline const char *specialName(Special s)
{
    switch (s) {
    case Special::Fifo: return "Fifo";
    case Special::Device: return "Device";
    case Special::Socket: return "Socket";
    case Special::Folder: return "Folder";
    }
    return "?";
}

// Makes it at path; false when this machine does not let us (a device node without root).
inline bool makeSpecial(Special s, const std::string &path)
{
    switch (s) {
    case Special::Fifo: return ::mkfifo(path.c_str(), 0644) == 0;
    case Special::Device: return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    case Special::Folder: return ::mkdir(path.c_str(), 0755) == 0;
    case Special::Socket: {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (path.size() >= sizeof addr.sun_path)
            return false;
        path.copy(addr.sun_path, path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    }
    return false;
}

// The kind of thing at path, without following a link; 0 when nothing is there.
inline mode_t typeAt(const std::string &path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

inline mode_t permissionsOf(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

inline mode_t typeOf(Special s)
{
    switch (s) {
    case Special::Fifo: return S_IFIFO;
    case Special::Device: return S_IFCHR;
    case Special::Socket: return S_IFSOCK;
    case Special::Folder: return S_IFDIR;
    }
    return 0;
}

// The umask for the life of the object, so that a test knows the mode a new file gets.
class UmaskOf {
public:
    explicit UmaskOf(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskOf() { ::umask(m_old); }
    UmaskOf(const UmaskOf &) = delete;
    UmaskOf &operator=(const UmaskOf &) = delete;

private:
    mode_t m_old;
};

inline const std::vector<Special> kEverySpecial{Special::Fifo, Special::Device, Special::Socket, Special::Folder};

}  // namespace korvane::testing_support
