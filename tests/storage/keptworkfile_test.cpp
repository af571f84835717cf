// The estimator's kept work with real files in a temporary data folder: the file on its own, and
// the keeper that writes it from a home screen's rows.
#include "atomicfile.h"
#include "storage/historyfolder.h"
#include "home/homeform.h"
#include "storage/keptworkfile.h"
#include "main.h"
#include "numtext.h"
#include "home/workkeeper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "filesizelimit.h"
#include "specialfiles.h"

#include <filesystem>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using korvane::KeptWork;
using korvane::KeptWorkFile;

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Work of one ticked room, row 18 + k.
KeptWork oneRoom(std::size_t k, const char *length, const char *width)
{
    KeptWork work;
    work.rows[k] = {korvane::textToNumber(length), korvane::textToNumber(width), true, length, width};
    return work;
}

class KeptWorkFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // The keeper, as the screens make it, finds the data folder through the environment.
        qputenv("KORVANE_DATA_DIR", m_tmp.path().toUtf8());
    }
    void TearDown() override { qunsetenv("KORVANE_DATA_DIR"); }

    QString path(const QString &name = KeptWorkFile::kFileName) const { return m_tmp.filePath(name); }
    QByteArray contentOf(const QString &name = KeptWorkFile::kFileName) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    void putFile(const QByteArray &bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QStringList everything() const
    {
        return QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // The rooms of what the file holds now, or why it holds none.
    std::string roomsOnDisk() const
    {
        const korvane::KeptWorkFileRead read = m_file.read();
        if (!read.work)
            return "<none> " + read.notice.toStdString();
        std::string rooms;
        for (const korvane::RoomRow &row : read.work->rows)
            if (row.ticked || !row.lengthText.empty() || !row.widthText.empty())
                rooms += row.lengthText + "x" + row.widthText + (row.ticked ? " " : "(unticked) ");
        return rooms;
    }

    QTemporaryDir m_tmp;
    KeptWorkFile m_file{m_tmp.path()};
};

TEST_F(KeptWorkFileTest, WritesWholeAndReplacesWhole)
{
    ASSERT_EQ(m_file.write(korvane::keptWorkText(oneRoom(0, "4", "3"))), "");
    EXPECT_EQ(roomsOnDisk(), "4x3 ");
    ASSERT_EQ(m_file.write(korvane::keptWorkText(oneRoom(1, "5.5", "2"))), "");
    EXPECT_EQ(roomsOnDisk(), "5.5x2 ");
    // Nothing of either write beside it.
    EXPECT_EQ(everything(), QStringList{KeptWorkFile::kFileName});
    EXPECT_EQ(m_file.remove(), "");
    EXPECT_EQ(everything(), QStringList{});
    // No file is what a removal is for, so another one is no failure.
    EXPECT_EQ(m_file.remove(), "");
    EXPECT_EQ(roomsOnDisk(), "<none> ");
}

TEST_F(KeptWorkFileTest, IsNeverListedWithTheSaves)
{
    const korvane::HistoryFolder saves(m_tmp.path());
    ASSERT_EQ(saves.write(QStringLiteral("cottage"), QByteArray("4-3-true")), "");
    ASSERT_EQ(m_file.write(korvane::keptWorkText(oneRoom(0, "4", "3"))), "");
    QStringList listed, scanned;
    for (const korvane::HistoryEntry &e : saves.list())
        listed << e.fname;
    for (const korvane::ListedItem &item : saves.scan())
        scanned << item.fname;
    EXPECT_EQ(listed, QStringList{QStringLiteral("KORVANE-cottage-HISTORY.txt")});
    EXPECT_EQ(scanned, listed);
    // Not in the saves folder, and not named as a save should it ever be moved there.
    EXPECT_FALSE(QFile::exists(m_tmp.filePath(QStringLiteral("myHistory/") + KeptWorkFile::kFileName)));
    EXPECT_FALSE(korvane::HistoryFolder::savedName(KeptWorkFile::kFileName).has_value());
}

TEST_F(KeptWorkFileTest, AKillInTheMiddleOfAWriteLeavesTheOldFile)
{
    const std::string old = korvane::keptWorkText(oneRoom(0, "4", "3"));
    const std::string longer = korvane::keptWorkText(oneRoom(5, "14.25", "13.75"));
    ASSERT_EQ(m_file.write(old), "");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kernel ends the child inside the write, a few bytes in.
        const FileSizeLimit limit(64, SIG_DFL);
        m_file.write(longer);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not cut short: " << status;
    EXPECT_EQ(contentOf(), QByteArray::fromStdString(old));
    EXPECT_EQ(roomsOnDisk(), "4x3 ");
    // The part written went into a file beside it, which goes once it is stale.
    const QStringList all = everything();
    ASSERT_EQ(all.size(), 2) << all.join(u' ').toStdString();
    const QString leftover = all.first() == KeptWorkFile::kFileName ? all.last() : all.first();
    EXPECT_TRUE(korvane::isWriteTemporary(leftover.toStdString())) << leftover.toStdString();
    const timespec longAgo[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path(leftover)).constData(), longAgo, 0), 0);
    EXPECT_EQ(roomsOnDisk(), "4x3 ");
    EXPECT_EQ(everything(), QStringList{KeptWorkFile::kFileName});
}

TEST_F(KeptWorkFileTest, AnUnreadableFileIsSetAsideAndSaidOnce)
{
    const std::string whole = korvane::keptWorkText(oneRoom(0, "4", "3"));
    struct Case { const char *name; QByteArray bytes; };
    const Case cases[] = {
        {"NotJson", "4-3-true"},
        {"CutShort", QByteArray::fromStdString(whole.substr(0, whole.size() / 2))},
        {"NotUtf8", "{\"keptWork\": 1, \"name\": \"\xff\"}"},
        {"Empty", ""},
    };
    for (const Case &c : cases) {
        putFile(c.bytes);
        const korvane::KeptWorkFileRead read = m_file.read();
        EXPECT_FALSE(read.work.has_value()) << c.name;
        EXPECT_TRUE(read.notice.startsWith(QStringLiteral("The estimate you were working on could not be read (it is not kept work")))
            << c.name << ": " << read.notice.toStdString();
        QStringList all = everything();
        ASSERT_EQ(all.size(), 1) << c.name << ": " << all.join(u' ').toStdString();
        EXPECT_TRUE(all.first().startsWith(QStringLiteral("kept-work-unreadable-"))) << c.name;
        EXPECT_TRUE(read.notice.endsWith(QStringLiteral("it was kept as %1.").arg(all.first()))) << c.name;
        // Nothing of it is lost, and the next start has nothing to say.
        EXPECT_EQ(contentOf(all.first()), c.bytes) << c.name;
        EXPECT_EQ(roomsOnDisk(), "<none> ") << c.name;
        QFile::remove(path(all.first()));
    }
}

// What stands at kept-work.json when the work is kept: anything but a file is refused with the
// reason and left; a link is followed and stays; a replaced file keeps its mode.
TEST_F(KeptWorkFileTest, KeepingFollowsTheOneRuleOfWriteTargets)
{
    using namespace korvane::testing_support;
    const std::string target = QFile::encodeName(path()).toStdString();
    const std::string text = korvane::keptWorkText(oneRoom(0, "4", "3"));
    for (const Special s : kEverySpecial) {
        ASSERT_TRUE(makeSpecial(s, target)) << specialName(s);
        const QString error = m_file.write(text);
        EXPECT_TRUE(error.contains("it is a") && error.contains("not a file")) << specialName(s) << ": " << error.toStdString();
        EXPECT_EQ(typeAt(target), typeOf(s)) << specialName(s);
        std::filesystem::remove_all(target);
    }
    EXPECT_EQ(everything(), QStringList{});
    QFile real(path("mine.json"));
    ASSERT_TRUE(real.open(QIODevice::WriteOnly));
    real.close();
    ASSERT_TRUE(real.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_EQ(::symlink("mine.json", target.c_str()), 0);
    ASSERT_EQ(m_file.write(text), "");
    EXPECT_EQ(typeAt(target), mode_t(S_IFLNK));
    EXPECT_EQ(permissionsOf(QFile::encodeName(path("mine.json")).toStdString()), mode_t(0600));
    EXPECT_EQ(roomsOnDisk(), "4x3 ");
}

TEST_F(KeptWorkFileTest, AFolderInItsPlaceIsSetAsideToo)
{
    ASSERT_TRUE(QDir(m_tmp.path()).mkdir(KeptWorkFile::kFileName));
    const korvane::KeptWorkFileRead read = m_file.read();
    EXPECT_FALSE(read.work.has_value());
    EXPECT_TRUE(read.notice.contains(QStringLiteral("it is a folder, not a file"))) << read.notice.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path()));
    // And the place is free for the next write.
    EXPECT_EQ(m_file.write(korvane::keptWorkText(oneRoom(0, "4", "3"))), "");
    EXPECT_EQ(roomsOnDisk(), "4x3 ");
}

// A keeper on a home screen's rows, made once the data folder is in place.
class WorkKeeperTest : public KeptWorkFileTest {
protected:
    WorkKeeper &keeper(bool active = true)
    {
        m_keeper = std::make_unique<WorkKeeper>();
        m_keeper->setForm(&m_form);
        m_keeper->setActive(active);
        return *m_keeper;
    }
    void putWork(const KeptWork &work) const { putFile(QByteArray::fromStdString(korvane::keptWorkText(work))); }

    // The saves folder a save of the form made, which is not the kept work's.
    void removeSaves() const { ASSERT_TRUE(QDir(path(korvane::HistoryFolder::kFolder)).removeRecursively()); }

    Main m_main;  // the estimate the form commits into
    HomeForm m_form{&m_main};
    std::unique_ptr<WorkKeeper> m_keeper;
};

TEST_F(WorkKeeperTest, KeepsTheRowsAndRemovesTheFileOnceTheyAreEmpty)
{
    WorkKeeper &k = keeper();
    m_form.edit(2, true, QStringLiteral("4,5"), QStringLiteral("3"));
    // The rows' name and mark are the form's: saved as cottage, then changed.
    ASSERT_EQ(m_form.save(QStringLiteral("cottage")), QString());
    removeSaves();
    m_form.edit(5, false, QStringLiteral("7"), QString());
    ASSERT_TRUE(m_form.unsaved());
    k.flush();
    EXPECT_EQ(roomsOnDisk(), "4,5x3 7x(unticked) ");
    const korvane::KeptWorkFileRead read = m_file.read();
    ASSERT_TRUE(read.work);
    EXPECT_EQ(read.work->estimateName, "cottage");
    EXPECT_TRUE(read.work->unsaved);

    // Unticked and blank again is as good as a clear: nothing is left to offer.
    m_form.edit(2, false, QString(), QString());
    m_form.edit(5, false, QString(), QString());
    k.flush();
    EXPECT_EQ(everything(), QStringList{});
    m_form.edit(0, true, QStringLiteral("2"), QStringLiteral("2"));
    k.flush();
    EXPECT_EQ(roomsOnDisk(), "2x2 ");
    m_form.clear();
    k.flush();
    EXPECT_EQ(everything(), QStringList{});
}

TEST_F(WorkKeeperTest, WhatIsPendingIsWrittenWhenTheScreenGoes)
{
    keeper();
    m_form.edit(3, true, QStringLiteral("6"), QStringLiteral("4"));
    m_keeper.reset();
    EXPECT_EQ(roomsOnDisk(), "6x4 ");
}

TEST_F(WorkKeeperTest, AScreenThatKeepsNoWorkLeavesTheFileAlone)
{
    putWork(oneRoom(2, "4", "3"));
    const QByteArray before = contentOf();
    WorkKeeper &k = keeper(false);
    EXPECT_FALSE(k.offering());
    m_form.edit(3, true, QStringLiteral("6"), QStringLiteral("4"));
    m_form.clear();
    m_keeper.reset();
    EXPECT_EQ(contentOf(), before);
}

TEST_F(WorkKeeperTest, OfferedWorkWaitsForTheAnswerThenFillsTheRowsOnce)
{
    KeptWork work = oneRoom(2, "4", "3.5");
    work.rows[4] = {0, 0, false, "9", ""};
    work.estimateName = "cottage";
    work.unsaved = true;
    putWork(work);
    const QByteArray before = contentOf();
    WorkKeeper &k = keeper();
    ASSERT_TRUE(k.offering());
    EXPECT_EQ(k.offeredName(), QStringLiteral("cottage"));
    EXPECT_TRUE(k.offeredUnsaved());
    // The app starts empty: nothing is filled or calculated before the answer.
    EXPECT_TRUE(korvane::isEmptyForm(m_form.form().rows()));
    EXPECT_FALSE(m_main.hasValx());
    // A save's name moving is no edit of the rows: the offered work stays as it was.
    ASSERT_EQ(m_form.save(QStringLiteral("other")), QString());
    removeSaves();
    k.flush();
    EXPECT_TRUE(k.offering());
    EXPECT_EQ(contentOf(), before);

    QSignalSpy recalculated(&m_main, &Main::recalculated);
    QSignalSpy offering(&k, &WorkKeeper::offeringChanged);
    EXPECT_EQ(k.reopen(), QString());
    EXPECT_EQ(recalculated.count(), 1);
    EXPECT_EQ(offering.count(), 1);
    EXPECT_FALSE(k.offering());
    EXPECT_EQ(m_form.data(m_form.index(2), HomeForm::LengthTextRole).toString(), QStringLiteral("4"));
    EXPECT_EQ(m_form.data(m_form.index(4), HomeForm::LengthTextRole).toString(), QStringLiteral("9"));
    EXPECT_FALSE(m_form.ticked(4));
    EXPECT_EQ(m_main.cell(QStringLiteral("D20")).toDouble(), 4);
    EXPECT_EQ(m_main.cell(QStringLiteral("E20")).toDouble(), 3.5);
    EXPECT_EQ(m_main.cell(QStringLiteral("C20")).toDouble(), 1);
    EXPECT_EQ(m_main.cell(QStringLiteral("D22")).toDouble(), 0);
    EXPECT_TRUE(m_main.hasValx());
    EXPECT_EQ(m_form.estimateName(), QStringLiteral("cottage"));
    EXPECT_TRUE(m_form.unsaved());
    EXPECT_EQ(k.reopen(), QStringLiteral("There is no earlier estimate to reopen."));
}

TEST_F(WorkKeeperTest, DiscardRemovesTheOfferedWork)
{
    putWork(oneRoom(2, "4", "3"));
    WorkKeeper &k = keeper();
    ASSERT_TRUE(k.offering());
    EXPECT_EQ(k.discard(), QString());
    k.flush();
    EXPECT_FALSE(k.offering());
    EXPECT_EQ(everything(), QStringList{});
    EXPECT_TRUE(korvane::isEmptyForm(m_form.form().rows()));
    EXPECT_EQ(k.discard(), QStringLiteral("There is no earlier estimate to discard."));
}

TEST_F(WorkKeeperTest, AnEditBeforeTheAnswerReplacesTheOfferedWork)
{
    putWork(oneRoom(2, "4", "3"));
    WorkKeeper &k = keeper();
    ASSERT_TRUE(k.offering());
    m_form.edit(7, true, QStringLiteral("2.5"), QStringLiteral("2"));
    EXPECT_FALSE(k.offering());
    k.flush();
    EXPECT_EQ(roomsOnDisk(), "2.5x2 ");
}

TEST_F(WorkKeeperTest, KeptWorkOfAnEmptyFormIsNotOffered)
{
    KeptWork cleared;
    for (korvane::RoomRow &row : cleared.rows)
        row = {0, 0, false, "0", "0"};
    putWork(cleared);
    WorkKeeper &k = keeper();
    EXPECT_FALSE(k.offering());
    k.flush();
    EXPECT_EQ(everything(), QStringList{});
}

TEST_F(WorkKeeperTest, AFailedWriteIsSaidOnceAndGoesOnceWritingWorks)
{
    WorkKeeper &k = keeper();
    QSignalSpy notices(&k, &WorkKeeper::noticeChanged);
    {
        const FileSizeLimit limit(16, SIG_IGN);
        m_form.edit(2, true, QStringLiteral("4"), QStringLiteral("3"));
        k.flush();
        // The writer's answer is on its way to the keeper's thread; this delivers it.
        QCoreApplication::processEvents();
        ASSERT_EQ(notices.count(), 1);
        EXPECT_TRUE(k.notice().startsWith(QStringLiteral("The estimate you are working on is not being kept: cannot write")))
            << k.notice().toStdString();
        m_form.edit(2, true, QStringLiteral("45"), QStringLiteral("3"));
        k.flush();
        QCoreApplication::processEvents();
        EXPECT_EQ(notices.count(), 1);
    }
    EXPECT_EQ(everything(), QStringList{});
    m_form.edit(2, true, QStringLiteral("4"), QStringLiteral("3"));
    k.flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(notices.count(), 2);
    EXPECT_EQ(k.notice(), QString());
    EXPECT_EQ(roomsOnDisk(), "4x3 ");
}

}  // namespace
