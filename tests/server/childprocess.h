#pragma once
// The korvane-enquiry-server binary as a child process of a test: its stdout a pipe, its
// stderr a file, started in a folder of the test's own.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "enquiry.h"
#include "serverfixture.h"

extern char **environ;

namespace korvane::test {

inline std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The binary in folder cwd; its stdout is a pipe, its stderr a file.
class Child {
public:
    Child(const std::vector<std::string> &args, const TempDir &cwd, const std::string &stderrName = "stderr.txt")
        : m_stderrPath(cwd.file(stderrName))
    {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addchdir_np(&actions, cwd.path().c_str());
        std::vector<char *> argv{const_cast<char *>(KORVANE_ENQUIRY_SERVER_BINARY)};
        for (const auto &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        const int failed = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_out = out[0];
        if (failed)
            throw std::runtime_error("cannot start " KORVANE_ENQUIRY_SERVER_BINARY);
    }
    ~Child()
    {
        // Only when a test failed half-way: the server is this test's own child.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        close(m_out);
    }

    std::string readLine()
    {
        std::string line;
        char c;
        while (read(m_out, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    std::string readRest()
    {
        std::string rest;
        char buffer[4096];
        for (ssize_t n; (n = read(m_out, buffer, sizeof buffer)) > 0;)
            rest.append(buffer, std::size_t(n));
        return rest;
    }
    // The exit code, or 128 plus the signal that ended it.
    int wait()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    int stop(int signal)
    {
        kill(m_pid, signal);
        return wait();
    }
    std::string stderrText() const { return readFile(m_stderrPath); }
    pid_t pid() const { return m_pid; }

private:
    std::string m_stderrPath;
    pid_t m_pid = -1;
    int m_out = -1;
};

struct Finished {
    int code;
    std::string out;
    std::string err;
};

inline Finished runToEnd(const std::vector<std::string> &args, const TempDir &cwd)
{
    Child child(args, cwd, "run-stderr.txt");
    std::string out = child.readRest();
    const int code = child.wait();
    return {code, std::move(out), child.stderrText()};
}

inline std::vector<std::string> onAFreePort(std::vector<std::string> args)
{
    args.insert(args.begin(), {"--listen", "127.0.0.1:0"});
    return args;
}

// Starts a server and reads its port from the line it prints once it listens.
class ServerChild : public Child {
public:
    ServerChild(const std::vector<std::string> &args, const TempDir &cwd, const std::string &stderrName = "stderr.txt")
        : Child(onAFreePort(args), cwd, stderrName)
    {
        m_listenLine = readLine();
        std::smatch match;
        if (std::regex_match(m_listenLine, match, std::regex(R"(Listening on http://127\.0\.0\.1:(\d+)/app\.php)")))
            m_port = std::stoi(match[1]);
    }
    int port() const { return m_port; }
    const std::string &listenLine() const { return m_listenLine; }

private:
    std::string m_listenLine;
    int m_port = -1;
};

inline std::string post(int port, const std::string &email, const std::string &message)
{
    const auto reply = postForm(port, enquiryFormBody(email, message));
    return reply ? reply->body : "no reply: " + httplib::to_string(reply.error());
}


}  // namespace korvane::test
