// The saves folder's watch on a real folder: what counts as a change, seen at once with no
// event loop turning, and a folder that goes.
#include "storage/folderwatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

namespace {

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

TEST(FolderWatch, EveryChangeToAnItemShowsAtOnceAndAReadDoesNot)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString old = tmp.filePath("old.txt");
    ASSERT_TRUE(write(old, "x"));
    // Dated before its last read, so that a read moves its access time, as the list's reads do.
    const timespec past[2] = {{time(nullptr) - 600, 0}, {time(nullptr) - 600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(old).constData(), past, 0), 0);
    FolderWatch watch;
    ASSERT_TRUE(watch.watch(tmp.path()));
    EXPECT_FALSE(watch.takeChanged()) << "nothing changed yet";

    struct Case { const char *what; std::function<bool()> change; bool changed; };
    const Case cases[] = {
        {"a file read", [&] { QFile f(old); return f.open(QIODevice::ReadOnly) && f.readAll() == "x"; }, false},
        {"a file made", [&] { return write(tmp.filePath("new.txt"), "y"); }, true},
        {"a file written over in place", [&] { return write(old, "z"); }, true},
        {"a file's time set", [&] { return ::utimensat(AT_FDCWD, QFile::encodeName(old).constData(), past, 0) == 0; }, true},
        {"a file renamed", [&] { return QFile::rename(tmp.filePath("new.txt"), tmp.filePath("renamed.txt")); }, true},
        {"a file removed", [&] { return QFile::remove(tmp.filePath("renamed.txt")); }, true},
        {"a folder made in it", [&] { return QDir(tmp.path()).mkdir("sub"); }, true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.change()) << c.what;
        EXPECT_EQ(watch.takeChanged(), c.changed) << c.what;
        EXPECT_FALSE(watch.takeChanged()) << c.what << ": a change is taken once";
    }

    // The folder itself goes: a change, and the watch ends with it.
    ASSERT_TRUE(tmp.remove());
    EXPECT_TRUE(watch.takeChanged());
    EXPECT_FALSE(watch.watching());
    EXPECT_FALSE(watch.watch(tmp.path())) << "no folder to watch";
}
