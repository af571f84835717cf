// What the command line shows of the public's text: escaped for a terminal, guarded for a
// spreadsheet, and the CSV byte for byte when it goes to a file.

#include <pty.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "childprocess.h"
#include "enquirylisting.h"
#include "enquirystore.h"

using namespace korvane;
using namespace korvane::test;

namespace {

// One row of a table test: the function under test gets text and must return exactly shown. The
// name is printed only when a row fails, to tell which one it was.
struct TextCase {
    const char *name;
    std::string text;
    std::string shown;
};

TEST(TerminalText, EscapesWhatATerminalWouldActOn)
{
    const TextCase cases[] = {
        {"Plain", "Grüße, 5 m² — ok", "Grüße, 5 m² — ok"},
        {"Escape", "\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
        {"Delete", "a\x7f", "a\\x7F"},
        {"CarriageReturn", "paid\rUNPAID", "paid\\x0DUNPAID"},
        {"C1AsUtf8", "a\xc2\x9b" "31m", "a\\u009B31m"},
        {"C1AsRawByte", "a\x9b" "31m", "a\\x9B31m"},
        {"RightToLeftOverride", "invoice\xe2\x80\xaegpj.exe", "invoice\\u202Egpj.exe"},
        {"Isolates", "\xe2\x81\xa6x\xe2\x81\xa9", "\\u2066x\\u2069"},
        {"Marks", "\xe2\x80\x8f\xd8\x9c", "\\u200F\\u061C"},
        {"LineSeparator", "a\xe2\x80\xa8" "b", "a\\u2028b"},
        {"Overlong", "\xc0\xaf", "\\xC0\\xAF"},
        {"Surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"CutShort", "ok\xe2\x80", "ok\\xE2\\x80"},
        {"TabAndLines", "a\tb\nc", "a\tb\n    c"},
    };
    // The second argument is put after each line feed, so "a\tb\nc" keeps its tab and its second
    // line starts with four spaces.
    for (const auto &c : cases)
        EXPECT_EQ(terminalText(c.text, "    "), c.shown) << c.name;
}

TEST(SpreadsheetField, GuardsFormulasBehindBlanksAndSeparators)
{
    // Two steps show in the expected values: an apostrophe goes before the whole text, leading
    // blanks included, and quoting then wraps the result. So ";=cmd" becomes "';=cmd" inside
    // quotes, while "hello;=cmd" starts harmlessly and is only quoted for its semicolon.
    const TextCase cases[] = {
        {"Plain", "hello", "hello"},
        {"Formula", "=1+1", "'=1+1"},
        {"Plus", "+44 20", "'+44 20"},
        {"At", "@SUM(A1)", "'@SUM(A1)"},
        {"Tab", "\t=1", "\"'\t=1\""},
        {"BlankFirst", " =1+1", "' =1+1"},
        {"BlanksFirst", "   -2", "'   -2"},
        {"NoBreakSpaceFirst", "\xc2\xa0=1", "'\xc2\xa0=1"},
        {"SemicolonFirst", ";=cmd", "\"';=cmd\""},
        {"CommaFirst", ",=cmd", "\"',=cmd\""},
        {"SemicolonInside", "hello;=cmd", "\"hello;=cmd\""},
        {"QuotesAndComma", "a \"b\", c", "\"a \"\"b\"\", c\""},
        {"MinusInside", "a-b", "a-b"},
        {"Empty", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(spreadsheetField(c.text), c.shown) << c.name;
}

// The command with its stdout on a terminal of the test's own.
std::string runOnATerminal(const std::vector<std::string> &args, const TempDir &cwd)
{
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return "no terminal";
    termios settings{};
    tcgetattr(slave, &settings);
    cfmakeraw(&settings);  // the bytes as written, with no line-end translation
    tcsetattr(slave, TCSANOW, &settings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only stdout goes to the terminal; stderr stays the test's own, so error messages never
    // appear in the returned text.
    posix_spawn_file_actions_adddup2(&actions, slave, STDOUT_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.path().c_str());
    // The array borrows the strings in args, which must stay unchanged until the spawn returns.
    // The casts are there because posix_spawn takes pointers to non-const char.
    std::vector<char *> argv{const_cast<char *>(KORVANE_ENQUIRY_SERVER_BINARY)};
    for (const auto &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns zero or an error number, and pid is meaningful only after zero.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy has to go before reading: while it is open the terminal counts as in use,
    // and the master would not report the child's exit.
    close(slave);
    // Read until the child has gone: a terminal's master then reads an error, not an end.
    std::string out = failed ? "cannot start" : "";
    // The five seconds limit each wait, not the whole run; a timeout counts as a read error and
    // ends the loop with what has arrived so far.
    for (char buffer[4096]; !failed;) {
        pollfd p{master, POLLIN, 0};
        const ssize_t n = poll(&p, 1, 5000) == 1 ? read(master, buffer, sizeof buffer) : -1;
        if (n <= 0)
            break;
        out.append(buffer, std::size_t(n));
    }
    // Reaps the child. Its exit status is dropped, so callers judge by the text alone.
    if (!failed)
        waitpid(pid, nullptr, 0);
    close(master);
    return out;
}

TEST(EnquiryServerCommand, ExportEscapesForATerminalAndIsExactIntoAFile)
{
    TempDir dir;
    const std::string db = dir.file("e.sqlite");
    const std::string message = "paid\x1b[2K\rUNPAID \xe2\x80\xae" "fdp.exe";
    {
        // The inner block destroys the store before the command opens the same file. The id is
        // passed as 0, and the export below shows the row as 1.
        EnquiryStore store(db);
        store.add({0, "2026-01-02T03:04:05Z", "ann@example.com", message, "127.0.0.1", EnquiryStatus::New});
    }
    const std::string onTerminal = runOnATerminal({"--db", db, "--export", "csv"}, dir);
    EXPECT_NE(onTerminal.find("paid\\x1B[2K\\x0DUNPAID \\u202Efdp.exe"), std::string::npos) << onTerminal;
    // No raw escape byte may appear anywhere in the output, not just in the message.
    EXPECT_EQ(onTerminal.find('\x1b'), std::string::npos);
    const std::string listed = runOnATerminal({"--db", db, "--list"}, dir);
    EXPECT_NE(listed.find("Message:  paid\\x1B[2K\\x0DUNPAID \\u202Efdp.exe"), std::string::npos) << listed;

    const Finished intoFile = runToEnd({"--db", db, "--export", "csv"}, dir);
    EXPECT_EQ(intoFile.out, "id,received_utc,email,message,client_address,status\r\n"
                            "1,2026-01-02T03:04:05Z,ann@example.com,\"" + message + "\",127.0.0.1,new\r\n");
}

// An SQLite file with a table of another program, as that program left it.
std::string otherProgramsFile(const TempDir &dir)
{
    const std::string path = dir.file("notes.sqlite");
    sqlite3 *db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes VALUES (1, 'keep')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// Sums up a file in one string to compare before and after, such as "notes rollback". It opens the
// database read-only so that looking cannot change it.
std::string schemaAndJournal(const std::string &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string out;
    // The aggregate yields one row even without tables, its value then NULL, hence the check in
    // the callback. Returning nonzero there would abort the query.
    sqlite3_exec(
        db, "SELECT group_concat(name, ',') FROM sqlite_master WHERE type = 'table'",
        [](void *text, int, char **values, char **) {
            *static_cast<std::string *>(text) += values[0] ? values[0] : "";
            return 0;
        },
        &out, nullptr);
    sqlite3_close(db);
    // Byte 18 of the header is 2 in WAL mode, 1 in the rollback journal's.
    const std::string header = readFile(path).substr(0, 20);
    return out + (header.size() == 20 && header[18] == 2 ? " wal" : " rollback");
}

TEST(EnquiryStore, LeavesAnotherProgramsSqliteFileAloneUnlessShared)
{
    TempDir dir;
    const std::string path = otherProgramsFile(dir);
    // The constructor itself must throw, and the message must name the table it found.
    try {
        EnquiryStore store(path);
        ADD_FAILURE() << "opened another program's file";
    } catch (const StoreError &error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::OtherProgramsTables);
        EXPECT_NE(std::string(error.what()).find("notes"), std::string::npos) << error.what();
    }
    // The same string as for an untouched file: the refusal left neither new tables nor a switch
    // to WAL.
    EXPECT_EQ(schemaAndJournal(path), "notes rollback");

    const Finished refused = runToEnd({"--listen", "127.0.0.1:0", "--db", path}, dir);
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("--db-shared"), std::string::npos) << refused.err;
    // Listing only reads enquiries, yet it is refused just as serving is.
    const Finished listed = runToEnd({"--list", "--db", path}, dir);
    EXPECT_EQ(listed.code, 1);
    EXPECT_EQ(schemaAndJournal(path), "notes rollback");

    const Finished shared = runToEnd({"--list", "--db", path, "--db-shared"}, dir);
    EXPECT_EQ(shared.code, 0) << shared.err;
    EXPECT_EQ(shared.out, "No enquiries stored in " + path + ".\n");
    // With the flag, even a listing sets the file up: two tables join notes and the journal
    // becomes WAL.
    EXPECT_EQ(schemaAndJournal(path), "notes,schema_migrations,enquiries wal");
}

}  // namespace
