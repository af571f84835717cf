// The one rule of what a write may replace, and the one reader of files, on real files in a
// temporary folder: FIFOs, a device node, a socket, a folder and links among them.

#include "atomicfile.h"
#include "boundedread.h"
#include "specialfiles.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace korvane;
using namespace korvane::testing_support;

namespace {

// A fresh folder for one test, removed with its contents at the end even when an ASSERT leaves the
// test early.
class Folder {
public:
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-files-XXXXXX").string();
        // mkdtemp fills in the X's within pattern itself, so it needs a writable buffer; the
        // result is then copied.
        m_path = ::mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(m_path); }
    std::string operator/(const std::string &name) const { return m_path + '/' + name; }
    const std::string &path() const { return m_path; }
    // Lists the top level only, hidden names included, so a leftover temporary shows up here but
    // one in a subfolder does not.
    std::set<std::string> names() const
    {
        std::set<std::string> out;
        for (const auto &e : std::filesystem::directory_iterator(m_path))
            out.insert(e.path().filename().string());
        return out;
    }

private:
    std::string m_path;
};

// Follows links, and gives an empty string for a file that cannot be opened as well as for an
// empty one.
std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The mode is set by chmod after the write, so neither the umask nor the mode of an earlier file
// at that path affects it. The stream is a temporary and is closed before that.
void put(const std::string &path, const std::string &bytes, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
}

TEST(WriteRule, WhatIsNoFileIsRefusedAndStaysWhatItWas)
{
    for (const Special s : kEverySpecial) {
        Folder dir;
        const std::string target = dir / "bill.csv";
        // A device node needs root, so without it the test fails here rather than skipping that
        // kind.
        ASSERT_TRUE(makeSpecial(s, target)) << specialName(s);
        // Straight at it, and through a link to it.
        ASSERT_EQ(::symlink("bill.csv", (dir / "link.csv").c_str()), 0);
        for (const std::string &path : {target, dir / "link.csv"}) {
            const FileResult written = writeFileAtomically(path, "a,b\r\n");
            EXPECT_EQ(written.kind, FileError::NotAFile) << specialName(s) << " " << path;
            EXPECT_NE(written.error.find("not a file"), std::string::npos) << written.error;
            // The message has to contain the path as the caller gave it, so for link.csv the
            // link's own name must appear.
            EXPECT_NE(written.error.find(path), std::string::npos) << written.error;
        }
        // typeAt() does not follow links, so these two checks would notice a target or a link that
        // had been replaced by a regular file.
        EXPECT_EQ(typeAt(target), typeOf(s)) << specialName(s);
        EXPECT_EQ(typeAt(dir / "link.csv"), mode_t(S_IFLNK)) << specialName(s);
        // And no temporary is left beside it.
        EXPECT_EQ(dir.names(), (std::set<std::string>{"bill.csv", "link.csv"})) << specialName(s);
    }
}

// Follows bill.csv to hop by an absolute path, then hop to real/bill.csv by a relative one, which
// counts from the folder holding the link. The new bytes must land in the last file while both
// links stay links.
TEST(WriteRule, ALinkIsFollowedAndStaysALink)
{
    Folder dir;
    ASSERT_EQ(::mkdir((dir / "real").c_str(), 0755), 0);
    put(dir / "real/bill.csv", "old", 0600);
    ASSERT_EQ(::symlink("real/bill.csv", (dir / "hop").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "hop").c_str(), (dir / "bill.csv").c_str()), 0);  // two links, one absolute
    ASSERT_TRUE(writeFileAtomically(dir / "bill.csv", "new"));
    EXPECT_EQ(typeAt(dir / "bill.csv"), mode_t(S_IFLNK));
    EXPECT_EQ(typeAt(dir / "hop"), mode_t(S_IFLNK));
    EXPECT_EQ(contentOf(dir / "real/bill.csv"), "new");
    // The 0600 comes from put() above: replacing through links keeps the mode of the file at the
    // end, not that of a link.
    EXPECT_EQ(permissionsOf(dir / "real/bill.csv"), mode_t(0600));
    EXPECT_EQ(dir.names(), (std::set<std::string>{"bill.csv", "hop", "real"}));
    // A link to nothing yet: the file it names is made, in its own folder.
    ASSERT_EQ(::symlink("real/later.csv", (dir / "later.csv").c_str()), 0);
    ASSERT_TRUE(writeFileAtomically(dir / "later.csv", "made"));
    EXPECT_EQ(typeAt(dir / "later.csv"), mode_t(S_IFLNK));
    EXPECT_EQ(contentOf(dir / "real/later.csv"), "made");
    // Where links are refused (the saves), a link is no place to write.
    const FileResult refused = writeFileAtomically(dir / "bill.csv", "x", {0600, Links::Refuse});
    EXPECT_EQ(refused.kind, FileError::NotAFile);
    EXPECT_EQ(contentOf(dir / "real/bill.csv"), "new");
}

// Under umask 022 a replaced file keeps even 0755, while a new one gets 0644. Under 077 the bits
// for group and others go too, leaving 0600. The private rule gives 0600 already under 022.
TEST(WriteRule, AReplacedFileKeepsItsModeAndANewOneGetsTheRulesUnderTheUmask)
{
    Folder dir;
    const UmaskOf mask(022);
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0755)}) {
        put(dir / "kept", "old", mode);
        ASSERT_TRUE(writeFileAtomically(dir / "kept", "new"));
        EXPECT_EQ(permissionsOf(dir / "kept"), mode) << std::oct << mode;
        EXPECT_EQ(contentOf(dir / "kept"), "new");
    }
    ASSERT_TRUE(writeFileAtomically(dir / "shared", "x"));
    EXPECT_EQ(permissionsOf(dir / "shared"), mode_t(0644));
    ASSERT_TRUE(writeFileAtomically(dir / "private", "x", kPrivateFile));
    EXPECT_EQ(permissionsOf(dir / "private"), mode_t(0600));
    // Nested inside the first mask: strict is destroyed first and puts back 022, then mask puts
    // back the umask the test began with.
    const UmaskOf strict(077);
    ASSERT_TRUE(writeFileAtomically(dir / "strict", "x"));
    EXPECT_EQ(permissionsOf(dir / "strict"), mode_t(0600));
}

TEST(WriteRule, KeepRefusesAnExistingNameAndLeavesIt)
{
    Folder dir;
    put(dir / "save", "mine");
    const FileResult refused = writeFileAtomically(dir / "save", "other", {0600, Links::Refuse, Existing::Keep});
    EXPECT_EQ(refused.kind, FileError::NameInUse);
    EXPECT_EQ(contentOf(dir / "save"), "mine");
    // The refused write must not leave its temporary behind either.
    EXPECT_EQ(dir.names(), std::set<std::string>{"save"});
}

TEST(WriteTemporaries, OnlyTheWritersStaleOnesGo)
{
    Folder dir;
    // Each name misses the writer's pattern, a dot, six letters or digits and ".korvane-tmp" at
    // the very end. For example ".Ab12C.korvane-tmp" has five characters, and
    // ".Ab-2Cd.korvane-tmp" has a dash among its six.
    const std::set<std::string> others{
        "bill.csv.backup", "KORVANE-house-HISTORY.txt.before", ".bill.csv.Ab12Cd", ".Ab12C.korvane-tmp",
        "Ab12Cd.korvane-tmp", ".Ab-2Cd.korvane-tmp", ".Ab12Cd.korvane-tmp~", ".Ab12Cd.korvane-tmpx"};
    // Access and modification time, both an hour back. The other names are aged as well, so only
    // their form can save them, not their youth.
    const timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    for (const std::string &name : others) {
        put(dir / name, "mine");
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir / name).c_str(), old, 0), 0);
    }
    put(dir / ".zZ09qQ.korvane-tmp", "killed");
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / ".zZ09qQ.korvane-tmp").c_str(), old, 0), 0);
    // Fits the pattern but is new, so it must stay: a writer may still be using it. Of the two
    // matching names only the aged one goes.
    put(dir / ".Ab12Cd.korvane-tmp", "still being written");
    removeStaleTemporaries(dir.path());
    std::set<std::string> left = others;
    left.insert(".Ab12Cd.korvane-tmp");
    EXPECT_EQ(dir.names(), left);
    // The writer's own names are the pattern.
    const TemporaryFile temp = createTemporaryFor(dir / "bill.csv");
    ASSERT_FALSE(temp.path.empty()) << temp.error.error;
    // Ties the literal names above to the code: if the writer's naming changed without
    // isWriteTemporary(), its leftovers would no longer be recognised.
    EXPECT_TRUE(isWriteTemporary(std::filesystem::path(temp.path).filename().string())) << temp.path;
    std::filesystem::remove(temp.path);
}

TEST(BoundedRead, ReadsRegularFilesOnlyAndNeverWaitsOnAFifo)
{
    Folder dir;
    for (const Special s : kEverySpecial) {
        const std::string path = dir / specialName(s);
        ASSERT_TRUE(makeSpecial(s, path)) << specialName(s);
        // A FIFO with no writer would block an open without O_NONBLOCK for ever; the check is first.
        const BoundedRead read = readBoundedFile(path, 100, "price book");
        EXPECT_FALSE(read) << specialName(s);
        EXPECT_EQ(read.problem.kind, FileError::NotAFile) << specialName(s);
        // The third argument of readBoundedFile() is the wording for the message, which must also
        // quote the path.
        EXPECT_NE(read.problem.error.find("cannot read the price book \"" + path + "\": it is a"), std::string::npos)
            << read.problem.error;
    }
    // 150 bytes against a limit of 100 come back as 101, while the read through the link, with a
    // limit of 1000, returns all 150.
    put(dir / "book", std::string(150, 'x'));
    const BoundedRead capped = readBoundedFile(dir / "book", 100);
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped.bytes.size(), 101u);  // one past the limit tells the reader it is too large
    ASSERT_EQ(::symlink("book", (dir / "link").c_str()), 0);
    EXPECT_EQ(readBoundedFile(dir / "link", 1000).bytes, std::string(150, 'x'));
    // An absent file is told apart from one that is there but refused.
    EXPECT_TRUE(readBoundedFile(dir / "missing", 10).missing());
}

}  // namespace
