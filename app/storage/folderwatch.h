#pragma once
// Whether a folder's items changed since the last look: the kernel's queue of the folder's
// changes, read without waiting. A change made a moment ago shows at once, before any event loop
// has turned, and however coarsely the file system's clock ticks.

#include <QString>

class FolderWatch
{
public:
    FolderWatch() = default;
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;
    ~FolderWatch();

    // Watches the folder at path from now on, in place of any other; false where it cannot
    // (no such folder, no watches left, or a system without them).
    bool watch(const QString &path);
    bool watching() const { return m_fd >= 0; }
    // True if an item of the folder came, went or changed since watch() or the last call. A
    // folder that went itself counts as changed, and is no longer watched.
    bool takeChanged();

private:
    void stop();

    int m_fd = -1;
};
