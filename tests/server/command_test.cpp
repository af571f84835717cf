// The korvane-enquiry-server command itself, run as a child process.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "enquiry.h"
#include "enquirystore.h"
#include "serverfixture.h"

extern char **environ;

using namespace korvane;
using korvane::test::postForm;
using korvane::test::TempDir;

namespace {

std::string readFile(const std::string &path)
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

Finished runToEnd(const std::vector<std::string> &args, const TempDir &cwd)
{
    Child child(args, cwd, "run-stderr.txt");
    std::string out = child.readRest();
    const int code = child.wait();
    return {code, std::move(out), child.stderrText()};
}

std::vector<std::string> onAFreePort(std::vector<std::string> args)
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

std::string post(int port, const std::string &email, const std::string &message)
{
    const auto reply = postForm(port, enquiryFormBody(email, message));
    return reply ? reply->body : "no reply: " + httplib::to_string(reply.error());
}

TEST(EnquiryServerCommand, KeepsItsEnquiriesAcrossRestartsAndListsThem)
{
    TempDir dir;
    const std::string db = dir.file("enquiries.sqlite");
    {
        ServerChild server({"--db", db}, dir, "first.txt");
        ASSERT_GT(server.port(), 0) << server.listenLine();
        EXPECT_EQ(post(server.port(), "ann@example.com", "first"), "1");
        EXPECT_EQ(post(server.port(), "bob@example.com", "second\nline"), "1");
        EXPECT_EQ(server.stop(SIGTERM), 0);
    }
    {
        ServerChild server({"--db", db}, dir, "second.txt");
        ASSERT_GT(server.port(), 0) << server.listenLine();
        EXPECT_EQ(post(server.port(), "cy@example.com", "third"), "1");
        // A listing beside the running server sees what it has stored.
        const Finished beside = runToEnd({"--list", "--db", db}, dir);
        EXPECT_EQ(beside.code, 0) << beside.err;
        EXPECT_NE(beside.out.find("cy@example.com"), std::string::npos) << beside.out;
        EXPECT_EQ(server.stop(SIGINT), 0);
    }

    const Finished listed = runToEnd({"--list", "--db", db}, dir);
    EXPECT_EQ(listed.code, 0) << listed.err;
    const std::string received = R"(Received: \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\n)";
    const std::string from = R"(From:     127\.0\.0\.1\nStatus:   new\n)";
    EXPECT_TRUE(std::regex_match(listed.out, std::regex(
        "Enquiry 1\n" + received + from + "Email:    ann@example\\.com\nMessage:  first\n\n"
        "Enquiry 2\n" + received + from + "Email:    bob@example\\.com\nMessage:  second\n          line\n\n"
        "Enquiry 3\n" + received + from + "Email:    cy@example\\.com\nMessage:  third\n\n")))
        << listed.out;

    // The log names each request and never what the form carried.
    for (const char *name : {"first.txt", "second.txt"}) {
        const std::string log = readFile(dir.file(name));
        EXPECT_NE(log.find("POST /app.php 200 127.0.0.1"), std::string::npos) << log;
        EXPECT_EQ(log.find("@example.com"), std::string::npos) << log;
        EXPECT_EQ(log.find("first"), std::string::npos) << log;
        EXPECT_EQ(log.find("third"), std::string::npos) << log;
    }
}

TEST(EnquiryServerCommand, StoresInTheCurrentFolderByDefault)
{
    TempDir dir;
    {
        ServerChild server({}, dir);
        ASSERT_GT(server.port(), 0) << server.listenLine();
        EXPECT_EQ(post(server.port(), "ann@example.com", "m"), "1");
        EXPECT_EQ(server.stop(SIGTERM), 0);
    }
    const auto stored = EnquiryStore(dir.file("korvane-enquiries.sqlite"), EnquiryStore::Open::ExistingOnly).all();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].email, "ann@example.com");
}

TEST(EnquiryServerCommand, AnswersWithTheReplyOption)
{
    for (const std::string reply : {"", "1\n", "OK"}) {
        TempDir dir;
        ServerChild server({"--db", dir.file("e.sqlite"), "--reply", reply}, dir);
        ASSERT_GT(server.port(), 0) << server.listenLine();
        EXPECT_EQ(post(server.port(), "ann@example.com", "m"), reply);
        // A refused address is answered as ever, whatever the chosen reply.
        EXPECT_EQ(post(server.port(), "nobody", "m"), "0");
        EXPECT_EQ(server.stop(SIGTERM), 0);
        EXPECT_EQ(EnquiryStore(dir.file("e.sqlite"), EnquiryStore::Open::ExistingOnly).all().size(), 1u);
    }
}

struct BadOptionCase {
    const char *name;
    std::vector<std::string> args;
    const char *says;  // part of the message on stderr
};

void PrintTo(const BadOptionCase &c, std::ostream *os)
{
    *os << c.name;
}

class BadOptions : public testing::TestWithParam<BadOptionCase> {};

TEST_P(BadOptions, ExitWithTwoAndAMessage)
{
    const auto &c = GetParam();
    TempDir dir;
    const Finished run = runToEnd(c.args, dir);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // Nothing was started, so nothing but the captured stderr was written.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadOptions, testing::Values(
    BadOptionCase{"Unknown", {"--bogus"}, "unknown option \"--bogus\""},
    BadOptionCase{"Stray", {"stray"}, "unknown option \"stray\""},
    BadOptionCase{"ListenWithoutValue", {"--listen"}, "--listen needs a value"},
    BadOptionCase{"ListenWithoutPort", {"--listen", "127.0.0.1"}, "--listen wants ADDRESS:PORT"},
    BadOptionCase{"ListenWithoutAddress", {"--listen", ":8080"}, "--listen wants ADDRESS:PORT"},
    BadOptionCase{"PortTooHigh", {"--listen", "127.0.0.1:65536"}, "--listen wants ADDRESS:PORT"},
    BadOptionCase{"PortNotANumber", {"--listen", "127.0.0.1:80x"}, "--listen wants ADDRESS:PORT"},
    BadOptionCase{"PortNegative", {"--listen=127.0.0.1:-1"}, "--listen wants ADDRESS:PORT"},
    BadOptionCase{"DbWithoutValue", {"--db"}, "--db needs a value"},
    BadOptionCase{"DbEmpty", {"--db="}, "--db needs a file name"},
    BadOptionCase{"ReplyWithoutValue", {"--reply"}, "--reply needs a value"},
    BadOptionCase{"ListWithValue", {"--list=yes"}, "--list takes no value"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(EnquiryServerCommand, HelpNamesTheOptions)
{
    TempDir dir;
    const Finished run = runToEnd({"--help"}, dir);
    EXPECT_EQ(run.code, 0);
    for (const char *option : {"--listen ADDRESS:PORT", "--db FILE", "--reply TEXT", "--list", "--help"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(EnquiryServerCommand, FailsClearlyOnWhatItCannotUse)
{
    TempDir dir;
    const std::string notes = dir.file("notes.txt");
    std::ofstream(notes) << "not a database";

    const Finished notDatabase = runToEnd({"--listen", "127.0.0.1:0", "--db", notes}, dir);
    EXPECT_EQ(notDatabase.code, 1);
    EXPECT_NE(notDatabase.err.find("notes.txt"), std::string::npos) << notDatabase.err;
    EXPECT_EQ(readFile(notes), "not a database");

    const Finished missing = runToEnd({"--list", "--db", dir.file("missing.sqlite")}, dir);
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("missing.sqlite"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.sqlite")));

    ServerChild first({"--db", dir.file("e.sqlite")}, dir);
    ASSERT_GT(first.port(), 0) << first.listenLine();
    const Finished taken =
        runToEnd({"--listen", "127.0.0.1:" + std::to_string(first.port()), "--db", dir.file("e.sqlite")}, dir);
    EXPECT_EQ(taken.code, 1);
    EXPECT_NE(taken.err.find("cannot listen on 127.0.0.1:" + std::to_string(first.port())), std::string::npos)
        << taken.err;
    EXPECT_EQ(first.stop(SIGTERM), 0);
}

}  // namespace
