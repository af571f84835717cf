// The same behaviour on both backends: SQLite files and a real PostgreSQL cluster that the
// test process starts for itself.

#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <regex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "backends.h"
#include "childprocess.h"

using namespace korvane;
using namespace korvane::test;

namespace {

ServerOptions unlimited()
{
    ServerOptions options;
    options.rateLimit = RateLimit::off();
    return options;
}

class OnBothBackends : public testing::TestWithParam<Backend> {
protected:
    TempDir m_dir;
    std::string location() { return freshLocation(GetParam(), m_dir); }
};

TEST_P(OnBothBackends, ResentEnquiryIsStoredOnceAndStillAnsweredOne)
{
    ServerInThread server(location());
    const std::string first = enquiryFormBody("ann@example.com", "a kitchen, please");
    EXPECT_EQ(postForm(server.port(), first)->body, "1");
    EXPECT_EQ(postForm(server.port(), enquiryFormBody("bob@example.com", "a kitchen, please"))->body, "1");
    // The phone resends when it saw no reply; the maker must see the enquiry once.
    EXPECT_EQ(postForm(server.port(), first)->body, "1");
    // Bytes that text columns often cannot hold come back as they were sent.
    EXPECT_EQ(postForm(server.port(), "email=cy%40example.com&message=nul%00inside")->body, "1");

    const auto stored = server.store().all();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].email, "ann@example.com");
    EXPECT_EQ(stored[1].email, "bob@example.com");
    EXPECT_EQ(stored[2].message, std::string("nul\0inside", 10));
    EXPECT_LT(stored[0].id, stored[1].id);
    for (const auto &e : stored) {
        EXPECT_EQ(e.status, EnquiryStatus::New);
        EXPECT_EQ(e.clientAddress, "127.0.0.1");
    }
}

TEST_P(OnBothBackends, ConcurrentPostsAreEachStoredOnce)
{
    constexpr int kClients = 64, kEach = 4;
    ServerInThread server(location(), unlimited());
    std::atomic<int> ones = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.port());
            client.set_keep_alive(true);
            for (int i = 0; i < kEach; ++i) {
                const auto reply = client.Post("/app.php", enquiryFormBody("c" + std::to_string(c) + "@example.com",
                                                                           "post " + std::to_string(i)),
                                               kFormType);
                ones += reply && reply->body == "1";
            }
        });
    }
    for (auto &client : clients)
        client.join();
    EXPECT_EQ(ones, kClients * kEach);
    std::set<std::pair<std::string, std::string>> distinct;
    for (const auto &e : server.store().all())
        distinct.emplace(e.email, e.message);
    EXPECT_EQ(distinct.size(), std::size_t(kClients * kEach));
    EXPECT_EQ(server.store().all().size(), std::size_t(kClients * kEach));
}

TEST_P(OnBothBackends, MarksOutliveTheConnection)
{
    const std::string where = location();
    std::int64_t id = 0;
    {
        EnquiryStore store(where);
        id = store.add({0, "2024-05-01T10:00:00Z", "ann@example.com", "m", "192.0.2.1", EnquiryStatus::New});
        ASSERT_GT(id, 0);
        EXPECT_EQ(store.add({0, "2024-05-01T23:59:59Z", "ann@example.com", "m", "192.0.2.9", EnquiryStatus::New}), 0)
            << "the same e-mail, message and day";
        EXPECT_GT(store.add({0, "2024-05-02T00:00:00Z", "ann@example.com", "m", "192.0.2.1", EnquiryStatus::New}), id)
            << "the next day is a new enquiry";
        EXPECT_TRUE(store.mark(id, EnquiryStatus::Spam));
        EXPECT_FALSE(store.mark(id + 1000, EnquiryStatus::Answered));
    }
    const auto stored = EnquiryStore(where, EnquiryStore::Open::ExistingOnly).all();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].status, EnquiryStatus::Spam);
    EXPECT_EQ(stored[1].status, EnquiryStatus::New);
}

TEST_P(OnBothBackends, CommandListsExportsAndMarks)
{
    std::string where = location();
    std::string secret;
    if (GetParam() == Backend::Postgres) {
        // The cluster trusts local users, so the password is carried and never checked; the
        // server must show it nowhere.
        secret = "Pa55-never-shown";
        where += " password=" + secret;
    }
    TempDir cwd;
    {
        ServerChild server({"--db", where}, cwd, "server.txt");
        ASSERT_GT(server.port(), 0) << server.listenLine() << server.stderrText();
        EXPECT_EQ(post(server.port(), "ann@example.com", "plain"), "1");
        EXPECT_EQ(post(server.port(), "bob@example.com", "a \"quoted\", two-line\r\nmessage"), "1");
        EXPECT_EQ(post(server.port(), "eve@example.com", "=HYPERLINK(\"http://x.example\")"), "1");
        EXPECT_EQ(server.stop(SIGTERM), 0);
        if (!secret.empty())
            EXPECT_EQ(server.stderrText().find(secret), std::string::npos) << server.stderrText();
    }
    const Finished marked = runToEnd({"--db", where, "--mark", "2", "answered"}, cwd);
    EXPECT_EQ(marked.code, 0) << marked.err;
    EXPECT_EQ(marked.out, "Enquiry 2 marked answered.\n");
    const Finished missing = runToEnd({"--db", where, "--mark", "99", "spam"}, cwd);
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no enquiry 99"), std::string::npos) << missing.err;
    if (!secret.empty())
        EXPECT_EQ(missing.err.find(secret), std::string::npos) << missing.err;

    const Finished listed = runToEnd({"--db", where, "--list"}, cwd);
    EXPECT_EQ(listed.code, 0) << listed.err;
    EXPECT_TRUE(std::regex_search(listed.out, std::regex("Enquiry 1\n.*\n.*\nStatus:   new\nEmail:    ann@")))
        << listed.out;
    EXPECT_TRUE(std::regex_search(listed.out, std::regex("Enquiry 2\n.*\n.*\nStatus:   answered\nEmail:    bob@")))
        << listed.out;

    const Finished exported = runToEnd({"--db", where, "--export", "csv"}, cwd);
    EXPECT_EQ(exported.code, 0) << exported.err;
    const std::string time = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)";
    EXPECT_TRUE(std::regex_match(exported.out,
                                 std::regex("id,received_utc,email,message,client_address,status\r\n"
                                            "1," + time + ",ann@example\\.com,plain,127\\.0\\.0\\.1,new\r\n"
                                            "2," + time + ",bob@example\\.com,\"a \"\"quoted\"\", two-line\r\nmessage\","
                                            "127\\.0\\.0\\.1,answered\r\n"
                                            // A spreadsheet shows it as the text it was, never runs it.
                                            "3," + time + ",eve@example\\.com,\"'=HYPERLINK\\(\"\"http://x\\.example\"\"\\)\","
                                            "127\\.0\\.0\\.1,new\r\n")))
        << exported.out;
}

TEST_P(OnBothBackends, SigkillMidBurstLosesNothingAcknowledged)
{
    // The issue's burst is 500 posts; 300 keep the case short and still kill it mid-way.
    constexpr int kPosts = 300, kSenders = 16;
    const std::string where = location();
    TempDir cwd;
    const auto messageOf = [](int i) { return "burst " + std::to_string(i); };
    std::vector<int> acknowledged(kPosts, 0);
    {
        ServerChild server({"--db", where, "--rate-limit", "off"}, cwd, "first.txt");
        ASSERT_GT(server.port(), 0) << server.listenLine();
        std::atomic<int> next = 0, ones = 0;
        std::vector<std::thread> senders;
        for (int s = 0; s < kSenders; ++s) {
            senders.emplace_back([&] {
                for (int i; (i = next++) < kPosts;) {
                    acknowledged[i] = post(server.port(), "k@example.com", messageOf(i)) == "1";
                    // Killed by the sender that sees the third acknowledgement, so that the
                    // other senders are surely mid-burst, however fast the machine.
                    if (acknowledged[i] && ++ones == kPosts / 3)
                        kill(server.pid(), SIGKILL);
                }
            });
        }
        for (auto &sender : senders)
            sender.join();
        EXPECT_EQ(server.wait(), 128 + SIGKILL);
    }
    ServerChild restarted({"--db", where, "--rate-limit", "off"}, cwd, "second.txt");
    ASSERT_GT(restarted.port(), 0) << restarted.listenLine();
    std::set<std::string> stored;
    for (const auto &e : EnquiryStore(where, EnquiryStore::Open::ExistingOnly).all())
        stored.insert(e.message);
    int acked = 0, lost = 0;
    for (int i = 0; i < kPosts; ++i) {
        acked += acknowledged[i];
        lost += acknowledged[i] && !stored.count(messageOf(i));
        if (acknowledged[i])
            EXPECT_TRUE(stored.count(messageOf(i))) << "acknowledged and lost: " << i;
    }
    RecordProperty("acknowledged_before_kill", acked);
    RecordProperty("acknowledged_lost", lost);
    EXPECT_GE(acked, kPosts / 3);
    EXPECT_LT(acked, kPosts) << "the kill came after the burst";
    // The phones resend what they saw fail; what was stored but not answered is not doubled.
    for (int i = 0; i < kPosts; ++i) {
        if (!acknowledged[i])
            EXPECT_EQ(post(restarted.port(), "k@example.com", messageOf(i)), "1") << i;
    }
    EXPECT_EQ(EnquiryStore(where, EnquiryStore::Open::ExistingOnly).all().size(), std::size_t(kPosts));
    EXPECT_EQ(restarted.stop(SIGTERM), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, OnBothBackends, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto &i) { return i.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

// Senders posting enquiries of their own without a pause until finished, each reply counted:
// "1", 503 (with its Retry-After) or anything else.
class Burst {
public:
    Burst(int port, const std::string &prefix, int senders = 8)
    {
        for (int s = 0; s < senders; ++s) {
            m_senders.emplace_back([this, port, prefix] {
                httplib::Client client("127.0.0.1", port);
                while (!m_done) {
                    const std::string message = prefix + std::to_string(m_next++);
                    const auto reply = client.Post("/app.php", enquiryFormBody("b@example.com", message), kFormType);
                    if (reply && reply->status == 200 && reply->body == "1") {
                        const std::lock_guard lock(m_mutex);
                        m_acked.insert(message);
                    } else if (reply && reply->status == 503 && reply->get_header_value("Retry-After") == "1") {
                        ++m_unavailable;
                    } else {
                        ++m_other;
                    }
                }
            });
        }
    }
    ~Burst() { finish(); }

    std::size_t acked()
    {
        const std::lock_guard lock(m_mutex);
        return m_acked.size();
    }
    void waitForAcked(std::size_t count)
    {
        while (acked() < count)
            std::this_thread::yield();
    }
    void waitForUnavailable(int count)
    {
        while (m_unavailable < count)
            std::this_thread::yield();
    }
    void finish()
    {
        m_done = true;
        for (auto &sender : m_senders)
            sender.join();
        m_senders.clear();
    }
    int other() const { return m_other; }
    // The acknowledged enquiries missing from stored.
    std::vector<std::string> lostFrom(const std::vector<Enquiry> &stored)
    {
        std::set<std::string> messages;
        for (const auto &e : stored)
            messages.insert(e.message);
        const std::lock_guard lock(m_mutex);
        std::vector<std::string> lost;
        std::copy_if(m_acked.begin(), m_acked.end(), std::back_inserter(lost),
                     [&](const auto &m) { return !messages.count(m); });
        return lost;
    }

private:
    std::atomic<bool> m_done = false;
    std::atomic<int> m_next = 0, m_unavailable = 0, m_other = 0;
    std::mutex m_mutex;
    std::set<std::string> m_acked;
    std::vector<std::thread> m_senders;
};

TEST(PostgresStore, StoppedAndRestartedDuringABurstLosesNothingAcknowledged)
{
    PostgresCluster cluster;
    ServerInThread server(cluster.keywords(), unlimited());
    Burst burst(server.port(), "during ");
    burst.waitForAcked(100);
    cluster.stop();
    burst.waitForUnavailable(20);
    const std::size_t beforeRestart = burst.acked();
    cluster.start();
    // Served again without a restart of the server: its writers reconnect.
    burst.waitForAcked(beforeRestart + 100);
    burst.finish();
    EXPECT_EQ(burst.other(), 0) << "every post is answered 1 or 503";
    EXPECT_EQ(burst.lostFrom(server.store().all()), std::vector<std::string>()) << "acknowledged and lost";
    // A line when the outage starts and one when it is over, not one per refused post.
    const auto log = server.log();
    const auto errors =
        std::count_if(log.begin(), log.end(), [](const auto &l) { return l.find(" error: ") != l.npos; });
    const auto recoveries =
        std::count_if(log.begin(), log.end(), [](const auto &l) { return l.find("takes enquiries again") != l.npos; });
    std::string shown;
    for (const auto &l : log)
        shown += l + "\n";
    EXPECT_EQ(errors, 1) << shown;
    EXPECT_EQ(recoveries, 1) << shown;
}

// A post alone on its event thread is stored on that thread: a database that stops answering
// must cost it no more than the answer deadline, not the thread and the connections it serves.
TEST(PostgresStore, ATableLockedByAnotherSessionIsAnswered503AtTheDeadlineAndServedOnceReleased)
{
    TempDir dir;
    const std::string location = freshLocation(Backend::Postgres, dir);
    ServerInThread server(location, unlimited());
    httplib::Client client("127.0.0.1", server.port());
    // Well past the deadline, so that only a post stuck on the lock fails the case.
    client.set_read_timeout(5, 0);
    const auto post = [&](const std::string &message) {
        return client.Post("/app.php", enquiryFormBody("lock@example.com", message), kFormType);
    };
    // The first opens a writer's connection; the second, alone in the server, is stored on its
    // event thread through it.
    for (const char *message : {"before 1", "before 2"}) {
        const auto reply = post(message);
        ASSERT_TRUE(reply) << httplib::to_string(reply.error());
        ASSERT_EQ(reply->body, "1") << message;
    }

    PGconn *locker = PQconnectdb(location.c_str());
    ASSERT_EQ(PQstatus(locker), CONNECTION_OK) << PQerrorMessage(locker);
    for (const char *sql : {"BEGIN", "LOCK TABLE enquiries IN ACCESS EXCLUSIVE MODE"})
        PQclear(PQexec(locker, sql));
    // Through the event thread's connection first, then, with the store failing, through a
    // writer that waits on the lock while the deadline answers its post.
    for (const char *message : {"locked 1", "locked 2"}) {
        const auto reply = post(message);
        // Not an ASSERT: the lock is released below whatever happened.
        EXPECT_TRUE(reply) << message << ": " << httplib::to_string(reply.error());
        if (!reply)
            continue;
        EXPECT_EQ(reply->status, 503) << message;
        EXPECT_EQ(reply->get_header_value("Retry-After"), "1") << message;
    }
    PQclear(PQexec(locker, "ROLLBACK"));
    PQfinish(locker);

    const auto after = post("after");
    ASSERT_TRUE(after) << httplib::to_string(after.error());
    EXPECT_EQ(after->body, "1");
    server.stop();
    std::set<std::string> stored;
    for (const auto &e : EnquiryStore(location).all())
        stored.insert(e.message);
    for (const char *message : {"before 1", "before 2", "after"})
        EXPECT_TRUE(stored.count(message)) << message;
    const auto log = server.log();
    std::string shown;
    for (const auto &l : log)
        shown += l + "\n";
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto &l) { return l.find(" error: ") != l.npos; }), 1)
        << shown;
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const auto &l) { return l.find("takes enquiries again") != l.npos; }),
              1)
        << shown;
}

TEST(PostgresStore, FollowsTheHostThatTakesWritesAmongSeveral)
{
    PostgresCluster &cluster = sharedCluster();
    TempDir dir;
    // The first host has no server at all; libpq moves on to the next.
    const std::string port = std::to_string(cluster.port());
    const std::string multi = "host=" + dir.path().string() + "," + cluster.socketFolder() + " port=" + port + "," + port
                              + " user=korvane dbname=postgres target_session_attrs=read-write";
    ServerInThread server(multi);
    EXPECT_EQ(postForm(server.port(), enquiryFormBody("ann@example.com", "two hosts"))->body, "1");
    EXPECT_EQ(EnquiryStore(multi).all().back().message, "two hosts");
}

TEST(PostgresStore, FailoverToAPromotedStandbyDuringABurstLosesNothingAcknowledged)
{
    PostgresCluster primary;
    const auto standby = primary.makeStandby();
    const std::string both = "host=" + primary.socketFolder() + "," + standby->socketFolder() + " port="
                             + std::to_string(primary.port()) + "," + std::to_string(standby->port())
                             + " user=korvane dbname=postgres target_session_attrs=read-write";
    ServerInThread server(both, unlimited());
    Burst burst(server.port(), "failover ");
    burst.waitForAcked(100);
    primary.stop();
    standby->promote();
    const std::size_t beforePromotion = burst.acked();
    // Served by the promoted standby, found by libpq among the hosts without a restart.
    burst.waitForAcked(beforePromotion + 100);
    burst.finish();
    EXPECT_EQ(burst.other(), 0) << "every post is answered 1 or 503";
    EXPECT_EQ(burst.lostFrom(EnquiryStore(standby->keywords()).all()), std::vector<std::string>())
        << "acknowledged and lost";
}

TEST(StoreLocation, ItsFormPicksTheBackendAndItsDescriptionHidesTheLogin)
{
    const struct {
        const char *text;
        StoreLocation::Kind kind;
        const char *described;
    } cases[] = {
        {"enquiries.sqlite", StoreLocation::Kind::Sqlite, "enquiries.sqlite"},
        {"./a=b.sqlite", StoreLocation::Kind::Sqlite, "./a=b.sqlite"},
        {"data/host=x", StoreLocation::Kind::Sqlite, "data/host=x"},
        {"postgresql://ann:secret@db1:5433,db2/enq?target_session_attrs=read-write", StoreLocation::Kind::Postgres,
         "PostgreSQL database enq on db1,db2 port 5433,"},
        {"postgres://db1/enq", StoreLocation::Kind::Postgres, "PostgreSQL database enq on db1"},
        {" host = db1 dbname=enq user=ann password=secret", StoreLocation::Kind::Postgres,
         "PostgreSQL database enq on db1"},
        {"dbname='unclosed", StoreLocation::Kind::Postgres,
         "a PostgreSQL database (its connection string cannot be read)"},
    };
    for (const auto &c : cases) {
        const StoreLocation location = StoreLocation::parse(c.text);
        EXPECT_EQ(location.kind, c.kind) << c.text;
        EXPECT_EQ(location.describe(), c.described) << c.text;
    }
}

TEST(SqliteStore, TakesOverTheEarlierServersFileWithItsRows)
{
    TempDir dir;
    const std::string path = dir.file("old.sqlite");
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The table as the first servers made it, with an enquiry they stored twice.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE enquiries (id INTEGER PRIMARY KEY, received_utc TEXT NOT NULL,"
                               " email TEXT NOT NULL, message TEXT NOT NULL, client_address TEXT NOT NULL);"
                               "INSERT INTO enquiries VALUES (1, '2024-05-01T10:00:00Z', 'a@x.org', 'm', '192.0.2.1');"
                               "INSERT INTO enquiries VALUES (2, '2024-05-01T10:00:05Z', 'a@x.org', 'm', '192.0.2.1');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    EnquiryStore store(path);
    const auto rows = store.all();
    ASSERT_EQ(rows.size(), 2u) << "no stored enquiry is dropped by the migration";
    EXPECT_EQ(rows[1].status, EnquiryStatus::New);
    EXPECT_EQ(store.add({0, "2024-05-01T11:00:00Z", "a@x.org", "m", "192.0.2.1", EnquiryStatus::New}), 0);
    EXPECT_EQ(EnquiryStore(path).all().size(), 2u) << "a second opening migrates nothing again";
}

TEST(SqliteStore, LockedFileAnswers503AndOtherRequestsAtOnce)
{
    TempDir dir;
    const std::string path = dir.file("e.sqlite");
    ServerInThread server(path);
    ASSERT_EQ(postForm(server.port(), enquiryFormBody("a@example.com", "before"))->body, "1");
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    httplib::Client client("127.0.0.1", server.port());
    // Well past the answer deadline, so that only a hung server fails the case.
    client.set_read_timeout(5, 0);
    const auto locked = client.Post("/app.php", enquiryFormBody("a@example.com", "while locked"), kFormType);
    ASSERT_TRUE(locked) << httplib::to_string(locked.error());
    EXPECT_EQ(locked->status, 503);
    EXPECT_NE(locked->body, "1");
    const auto get = client.Get("/app.php");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(postForm(server.port(), enquiryFormBody("a@example.com", "after"))->body, "1");
    EXPECT_EQ(server.store().all().size(), 2u);
}

TEST(SqliteStore, SigtermWhilePostsWaitForALockedFileAnswersThemAndStops)
{
    TempDir dir;
    const std::string path = dir.file("e.sqlite");
    ServerChild server({"--db", path}, dir);
    ASSERT_GT(server.port(), 0) << server.listenLine();
    ASSERT_EQ(post(server.port(), "a@example.com", "before"), "1");
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const int fd = connectFrom(server.port());
    const std::string request = rawPost(enquiryFormBody("a@example.com", "waiting"));
    ASSERT_EQ(send(fd, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(server.pid(), SIGTERM);
    const std::string reply = readUntilClosed(fd, 5000);
    close(fd);
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 503")) << reply;
    EXPECT_EQ(server.wait(), 0);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST(SqliteStore, DeletedOrReplacedFileAnswers503WithOneLogLine)
{
    for (const bool replace : {false, true}) {
        TempDir dir;
        const std::string path = dir.file("e.sqlite");
        ServerInThread server(path);
        ASSERT_EQ(postForm(server.port(), enquiryFormBody("a@example.com", "kept"))->body, "1");
        if (replace) {
            // Moved over it, as a restore would: the old file is still open, so its inode
            // cannot be handed to the new one.
            EnquiryStore{path + ".new"}.add(
                {0, "2024-05-01T10:00:00Z", "b@x.org", "other file", "192.0.2.1", EnquiryStatus::New});
            std::filesystem::rename(path + ".new", path);
        } else {
            std::filesystem::remove(path);
        }
        for (int i = 0; i < 3; ++i) {
            const auto reply = postForm(server.port(), enquiryFormBody("a@example.com", "lost " + std::to_string(i)));
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->status, 503) << replace;
        }
        server.stop();
        const auto log = server.log();
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [&](const auto &l) {
                                    return l.find(replace ? "replaced" : "deleted") != l.npos
                                           && l.find(" error: ") != l.npos;
                                }),
                  1)
            << replace;
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto &l) { return l.find(" 503 ") != l.npos; }), 3);
        if (replace)
            EXPECT_EQ(EnquiryStore(path).all().size(), 1u) << "the new file is left as it was";
    }
}

}  // namespace
