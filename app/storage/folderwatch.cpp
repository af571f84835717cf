/*
 * Watches one folder through Linux inotify and tells a caller who polls whether anything changed
 * since the last poll. watch opens the descriptor, takeChanged empties its queue and stop closes
 * it; an m_fd of -1 means no watch. On other platforms watch and takeChanged return false.
 */
#include "storage/folderwatch.h"

#include <QFile>

#ifdef __linux__
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>
#endif

FolderWatch::~FolderWatch() { stop(); }

void FolderWatch::stop()
{
#ifdef __linux__
    if (m_fd >= 0)
        ::close(m_fd);
#endif
    m_fd = -1;
}

bool FolderWatch::watch(const QString &path)
{
    // The old watch ends first, so a failure below leaves none.
    stop();
#ifdef __linux__
    // IN_NONBLOCK lets the read loop in takeChanged end on an empty queue instead of waiting.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return false;
    // Every way an item can come, go or change; a file read (IN_ACCESS) is no change.
    constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE
                                  | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    if (::inotify_add_watch(fd, QFile::encodeName(path).constData(), kChanges) < 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
#else
    (void)path;
    return false;
#endif
}

bool FolderWatch::takeChanged()
{
#ifdef __linux__
    if (m_fd < 0)
        return false;
    bool changed = false, gone = false;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        changed = true;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // The folder itself went or moved: its watch ends with it.
            if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF))
                gone = true;
            // A name of len bytes may follow each event, so the step covers both.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    // Stopped only after the loop, which still reads m_fd; this last change is still reported.
    if (gone)
        stop();
    return changed;
#else
    return false;
#endif
}
