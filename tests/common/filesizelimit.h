#pragma once
// A file-size limit for the life of the object: writes past it fail with EFBIG, as a full disk
// fails them with ENOSPC, without root and without filling a real disk. With SIGXFSZ left at its
// default the process ends right in the write instead, as a kill would.

#include <csignal>

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes, void (*onSignal)(int) = SIG_IGN)
    {
        m_oldHandler = std::signal(SIGXFSZ, onSignal);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
