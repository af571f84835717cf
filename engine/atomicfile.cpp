/*
 * Writes files so that the target name holds either its old content or the whole new one.
 * resolveWriteTarget follows links to the real file and settles its mode or a refusal;
 * createTemporaryFor makes an empty temporary in that file's folder; once it is filled,
 * publishTemporary flushes it and renames it into place. writeFileAtomically runs the whole chain
 * for bytes in memory. removeStaleTemporaries clears temporaries left behind, which it knows by
 * the name pattern createTemporaryFor gives them.
 */
#include "atomicfile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane {

namespace {

constexpr std::string_view kVerb = "write";
constexpr std::size_t kRandomLetters = 6;  // mkstemps' XXXXXX

// A bare name lies in the current folder, and a file at the root keeps its slash as the folder:
// "plan" gives ".", "/plan" gives "/", "/a/plan" gives "/a".
std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t underUmask(mode_t mode)
{
    // The process-wide mask can be read only by setting it, so it is cleared and put straight
    // back. It has to be applied here because fchmod, which sets the mode later, ignores it: 0666
    // under a mask of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mode & ~mask;
}

// Returns 0 or an errno value. write may take fewer bytes than offered, so each round goes on from
// done; a result of 0 counts as EIO, or the loop could spin forever.
int writeAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += std::size_t(n);
    }
    return 0;
}

}  // namespace

int renameNoReplace(const char *from, const char *to)
{
#ifdef RENAME_NOREPLACE  // glibc's; the WebAssembly build's C library has the link alone
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    // These three errors mean that the kernel or the file system does not know the flag, so the
    // hard link below is tried instead. link also fails with EEXIST on a taken name, so both ways
    // keep an existing file.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
#endif
    if (::link(from, to) != 0)
        return errno;
    ::unlink(from);
    return 0;
}

// Refusals name the path the caller asked for, even when a link has led to another file by then.
WriteTarget resolveWriteTarget(const std::string &path, const WriteRule &rule)
{
    WriteTarget target;
    target.path = path;
    const auto refuse = [&](FileResult why) {
        target.refusal = std::move(why);
        return target;
    };
    if (path.empty() || path.back() == '/')
        return refuse(fileFailure(kVerb, path, FileError::NotAFile, "not a file name"));
    // Links are followed by hand, so that the temporary goes into the folder of the file itself
    // and the rename replaces that file, not the link.
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (::lstat(target.path.c_str(), &st) != 0) {
            // A missing name is no failure but a file to be created. That includes a link whose
            // target does not exist yet: the file then appears where the link points.
            if (errno != ENOENT)
                return refuse(fileFailure(kVerb, path, errno));
            target.mode = underUmask(rule.newFileMode);
            return target;
        }
        if (S_ISLNK(st.st_mode)) {
            if (rule.links == Links::Refuse)
                return refuse(fileFailure(kVerb, path, FileError::NotAFile, std::string(notAFileReason(st.st_mode))));
            // Forty links are followed and the next one is refused; without a limit, links in a
            // circle would keep the loop going forever.
            if (hops >= 40)
                return refuse(fileFailure(kVerb, path, ELOOP));
            char buffer[PATH_MAX];
            const ssize_t n = ::readlink(target.path.c_str(), buffer, sizeof buffer);
            // readlink cuts a long target without saying so and adds no terminating zero, so a
            // full buffer is taken as too long.
            if (n < 0 || std::size_t(n) >= sizeof buffer)
                return refuse(fileFailure(kVerb, path, n < 0 ? errno : ENAMETOOLONG));
            const std::string link(buffer, std::size_t(n));
            // A relative link counts from the folder that holds it, not from the current one:
            // /a/b/link holding ../c becomes /a/b/../c.
            target.path = link.front() == '/' ? link : folderOf(target.path) + '/' + link;
            if (target.path.back() == '/')
                return refuse(fileFailure(kVerb, path, FileError::NotAFile, "it leads to a folder, not a file"));
            continue;
        }
        if (!S_ISREG(st.st_mode))
            return refuse(fileFailure(kVerb, path, FileError::NotAFile, std::string(notAFileReason(st.st_mode))));
        if (rule.existing == Existing::Keep)
            return refuse(fileFailure(kVerb, path, FileError::NameInUse, "a file of that name is there already"));
        target.replaces = true;
        // The rename puts a new file under the old name, so the old permission bits are carried
        // over by hand.
        target.mode = st.st_mode & 07777;
        return target;
    }
}

TemporaryFile createTemporaryFor(const std::string &path, const WriteRule &rule)
{
    TemporaryFile temp;
    temp.target = resolveWriteTarget(path, rule);
    if (!temp.target.refusal) {
        temp.error = temp.target.refusal;
        return temp;
    }
    // Same folder as the file itself, so that the rename stays on one file system and is atomic.
    std::string pattern = folderOf(temp.target.path) + "/." + std::string(kRandomLetters, 'X') + std::string(kTemporarySuffix);
    // mkstemps writes the letters it picked into pattern itself, which from here on is the
    // temporary's real name.
    const int fd = ::mkstemps(pattern.data(), int(kTemporarySuffix.size()));
    if (fd < 0) {
        temp.error = fileFailure(kVerb, path, errno);
        return temp;
    }
    // mkstemps makes the file private; the finished file gets the mode the rule gives it.
    const int modeError = ::fchmod(fd, temp.target.mode) != 0 ? errno : 0;
    ::close(fd);
    if (modeError != 0) {
        std::remove(pattern.c_str());
        temp.error = fileFailure(kVerb, path, modeError);
        return temp;
    }
    temp.path = std::move(pattern);
    return temp;
}

// Takes over the temporary: it is either renamed or removed, so the caller has nothing to clean up
// afterwards.
FileResult publishTemporary(const TemporaryFile &temporary, const WriteRule &rule)
{
    // A writer that filled the file by name (a library) did not flush it to the disk; without
    // that, a power cut soon after the rename could leave an empty file under the old name.
    int error = 0;
    const int fd = ::open(temporary.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        error = errno;
    else if (::fsync(fd) != 0)
        error = errno;
    if (fd >= 0)
        ::close(fd);
    if (error == 0) {
        const char *from = temporary.path.c_str(), *to = temporary.target.path.c_str();
        error = rule.existing == Existing::Replace ? (std::rename(from, to) == 0 ? 0 : errno) : renameNoReplace(from, to);
    }
    if (error == 0)
        return {};
    std::remove(temporary.path.c_str());
    // resolveWriteTarget found the name free, but another process may have taken it since; the
    // answer is then the same refusal as there.
    if (error == EEXIST && rule.existing == Existing::Keep)
        return fileFailure(kVerb, temporary.target.path, FileError::NameInUse, "a file of that name is there already");
    return fileFailure(kVerb, temporary.target.path, error);
}

FileResult writeFileAtomically(const std::string &path, std::string_view bytes, const WriteRule &rule)
{
    const TemporaryFile temp = createTemporaryFor(path, rule);
    if (temp.path.empty())
        return temp.error;
    const int fd = ::open(temp.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    int error = fd < 0 ? errno : writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // On a full disk the error may surface only at the close.
    if (fd >= 0 && ::close(fd) != 0 && error == 0)
        error = errno;
    // The first error is the one reported, and a half-written temporary never reaches the rename.
    if (error != 0) {
        std::remove(temp.path.c_str());
        return fileFailure(kVerb, path, error);
    }
    return publishTemporary(temp, rule);
}

bool isWriteTemporary(std::string_view name)
{
    // The exact length is checked first, so the dot, the letters and the suffix cannot overlap and
    // the substr below stays in range.
    if (name.size() != 1 + kRandomLetters + kTemporarySuffix.size() || name.front() != '.' || !name.ends_with(kTemporarySuffix))
        return false;
    for (const char c : name.substr(1, kRandomLetters))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

void removeStaleTemporaries(const std::string &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long nowMs = (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
    while (const dirent *e = ::readdir(dir)) {
        if (!isWriteTemporary(e->d_name))
            continue;
        struct stat st;
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const long long modifiedMs = (long long)st.st_mtim.tv_sec * 1000 + st.st_mtim.tv_nsec / 1000000;
        // A younger temporary may belong to a writer still at work, so it stays. A modification
        // time in the future gives a negative age and is kept too.
        if (nowMs - modifiedMs > kStaleTemporaryMs)
            ::unlinkat(fd, e->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace korvane
