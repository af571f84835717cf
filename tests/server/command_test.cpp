// The korvane-enquiry-server command itself, run as a child process.

#include <fstream>
#include <regex>
#include <vector>

#include <gtest/gtest.h>

#include "childprocess.h"
#include "enquirystore.h"

using namespace korvane;
using namespace korvane::test;

namespace {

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
    BadOptionCase{"ListWithValue", {"--list=yes"}, "--list takes no value"},
    BadOptionCase{"SharedWithValue", {"--db-shared=yes"}, "--db-shared takes no value"},
    BadOptionCase{"ProxyNotAnAddress", {"--trusted-proxy", "proxy.example"},
                  "--trusted-proxy wants an IP address, not \"proxy.example\""}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(EnquiryServerCommand, HelpNamesTheOptions)
{
    TempDir dir;
    const Finished run = runToEnd({"--help"}, dir);
    EXPECT_EQ(run.code, 0);
    for (const char *option : {"--listen ADDRESS:PORT", "--db FILE", "--db-shared", "--reply TEXT", "--list", "--help"})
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
