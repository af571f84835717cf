#pragma once
// What the server tests share: a private folder for databases and a form post over HTTP.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <httplib.h>

namespace korvane::test {

inline constexpr const char *kFormType = "application/x-www-form-urlencoded";

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-server-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::string file(const std::string &name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline httplib::Result postForm(int port, const std::string &body, const std::string &path = "/app.php")
{
    httplib::Client client("127.0.0.1", port);
    return client.Post(path.c_str(), body, kFormType);
}

}  // namespace korvane::test
