// The name a home form's rows go by, and its steps of saving and loading, on a real saves folder
// with no screen: what the footer and the load list show is what these objects say.
#include "home/homeform.h"
#include "storage/historyfolder.h"
#include "main.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using korvane::HistoryFolder;

// The save text of eighteen unticked rooms.
QByteArray emptySave()
{
    QStringList groups;
    for (int r = 0; r < 18; ++r)
        groups << QStringLiteral("0-0-false");
    return groups.join(u'-').toUtf8();
}

class SaveStepTest : public testing::Test {
protected:
    void SetUp() override { QDir(HistoryFolder::defaultStorageRoot() + u'/' + HistoryFolder::kFolder).removeRecursively(); }
    static void put(const QString &name) { ASSERT_EQ(HistoryFolder().write(name, emptySave()), QString()); }
    static QByteArray saved(const QString &name) { return HistoryFolder().read(HistoryFolder::fileNameFor(name)).bytes; }
    void edit() { m_form.edit(2, true, QStringLiteral("4"), QStringLiteral("3")); }

    Main m_main;
    HomeForm m_form{&m_main};
    SaveStep &m_save = *m_form.saving();
    LoadStep &m_load = *m_form.loading();
};

TEST_F(SaveStepTest, ANewNameIsWrittenAtTheSecondStepAndTheRowsGoByIt)
{
    EXPECT_EQ(m_save.state(), SaveStep::State::Closed);
    EXPECT_EQ(m_save.message(), QString());
    edit();
    EXPECT_FALSE(m_form.unsaved()) << "rows of no name have nothing to differ from";
    m_save.begin();
    EXPECT_EQ(m_save.state(), SaveStep::State::Naming);
    QSignalSpy saved(&m_save, &SaveStep::saved);
    m_save.setTypedName(QStringLiteral("cottage"));
    m_save.save();
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(m_save.state(), SaveStep::State::Closed);
    EXPECT_FALSE(this->saved(QStringLiteral("cottage")).isEmpty());
    EXPECT_EQ(m_form.estimateName(), QStringLiteral("cottage"));
    EXPECT_EQ(m_form.billName(), QStringLiteral("cottage"));
    EXPECT_FALSE(m_form.unsaved());

    m_form.edit(3, true, QStringLiteral("2"), QStringLiteral("2"));
    EXPECT_TRUE(m_form.unsaved());
    // The next save offers the name, and saves over its own file without asking.
    m_save.setTypedName(QString());
    m_save.begin();
    EXPECT_EQ(m_save.typedName(), QStringLiteral("cottage"));
    m_save.save();
    EXPECT_EQ(m_save.state(), SaveStep::State::Closed);
    EXPECT_FALSE(m_form.unsaved());
    EXPECT_EQ(QDir(HistoryFolder::defaultStorageRoot() + u'/' + HistoryFolder::kFolder).entryList(QDir::Files).size(), 1);
}

TEST_F(SaveStepTest, AnotherSaveOfTheNameIsReplacedOnlyOnTheUsersWord)
{
    put(QStringLiteral("Beach cottage"));
    edit();
    m_save.begin();
    m_save.setTypedName(QStringLiteral("Beach cottage"));
    QSignalSpy asked(&m_save, &SaveStep::replaceAsked);
    m_save.save();
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(m_save.state(), SaveStep::State::AskingToReplace);
    EXPECT_EQ(m_save.pendingReplace(), QStringLiteral("Beach cottage"));
    EXPECT_EQ(saved(QStringLiteral("Beach cottage")), emptySave());

    m_save.keepOther();
    EXPECT_EQ(m_save.state(), SaveStep::State::Naming);
    EXPECT_EQ(m_form.estimateName(), QString());
    m_save.replace();  // no question is open
    EXPECT_EQ(saved(QStringLiteral("Beach cottage")), emptySave());

    m_save.save();
    EXPECT_EQ(asked.count(), 2);
    m_save.replace();
    EXPECT_EQ(m_save.state(), SaveStep::State::Closed);
    EXPECT_NE(saved(QStringLiteral("Beach cottage")), emptySave());
    EXPECT_EQ(m_form.estimateName(), QStringLiteral("Beach cottage"));
}

// A name that cannot be saved under is said while it is typed, and the refusal after the press
// stays until the name changes.
TEST_F(SaveStepTest, ARefusedNameKeepsTheNamingStepWithTheReason)
{
    for (const QString &bad : {QStringLiteral("a/b"), QStringLiteral("tab\there"), QString(229, u'x')}) {
        m_save.begin();
        m_save.setTypedName(bad);
        EXPECT_EQ(m_save.message(), HistoryFolder::nameError(bad)) << bad.toStdString();
        EXPECT_FALSE(m_save.message().isEmpty()) << bad.toStdString();
        m_save.save();
        EXPECT_EQ(m_save.state(), SaveStep::State::Naming) << bad.toStdString();
        EXPECT_TRUE(m_save.message().startsWith(QStringLiteral("Not saved"))) << m_save.message().toStdString();
        EXPECT_EQ(m_form.estimateName(), QString());
        m_save.setTypedName(QStringLiteral("fine"));
        EXPECT_EQ(m_save.message(), QString());
        m_save.setTypedName(QString());
    }
    // Rows that cannot be saved (a negative length) say why, under a name that can.
    ASSERT_EQ(m_form.setLength(1, -2), QString());
    m_save.setTypedName(QStringLiteral("neg"));
    m_save.save();
    EXPECT_EQ(m_save.state(), SaveStep::State::Naming);
    EXPECT_FALSE(m_save.message().isEmpty());
    EXPECT_TRUE(saved(QStringLiteral("neg")).isEmpty());
}

// One name for the rows: a load gives it, an edit marks it, a clear drops it from the bill
// only, a rename elsewhere moves it.
TEST_F(SaveStepTest, TheNameFollowsLoadsClearsAndRenames)
{
    put(QStringLiteral("house"));
    ASSERT_TRUE(m_load.open(HistoryFolder::fileNameFor(QStringLiteral("house"))));
    EXPECT_EQ(m_form.estimateName(), QStringLiteral("house"));
    EXPECT_EQ(m_save.typedName(), QStringLiteral("house"));
    EXPECT_FALSE(m_form.unsaved());
    edit();
    EXPECT_TRUE(m_form.unsaved());

    m_form.clear();
    EXPECT_EQ(m_form.estimateName(), QStringLiteral("house")) << "the screen still saves as house";
    EXPECT_EQ(m_form.billName(), QString()) << "a cleared form is billed as an estimate of no name";
    m_form.undo();
    EXPECT_EQ(m_form.billName(), QStringLiteral("house"));

    HomeForm other(&m_main);
    m_main.noteSaveRenamed(QStringLiteral("house"), QStringLiteral("cabin"));
    EXPECT_EQ(m_form.estimateName(), QStringLiteral("cabin"));
    EXPECT_EQ(m_form.billName(), QStringLiteral("cabin"));
    EXPECT_EQ(m_save.typedName(), QStringLiteral("cabin"));
    EXPECT_EQ(other.estimateName(), QString()) << "a form that went by another name keeps it";

    // A file that is no save of the app's gives no name to save as, but heads the bill.
    ASSERT_EQ(HistoryFolder().write(QStringLiteral("x"), emptySave()), QString());
    QDir saves(HistoryFolder::defaultStorageRoot() + u'/' + HistoryFolder::kFolder);
    ASSERT_TRUE(saves.rename(HistoryFolder::fileNameFor(QStringLiteral("x")), QStringLiteral("notes.txt")));
    ASSERT_TRUE(m_load.open(QStringLiteral("notes.txt")));
    EXPECT_EQ(m_form.estimateName(), QString());
    EXPECT_EQ(m_form.billName(), QStringLiteral("notes"));
    EXPECT_FALSE(m_form.unsaved());
}

TEST_F(SaveStepTest, TheLoadListClosesOnlyWithALoadOrCancel)
{
    put(QStringLiteral("whole"));
    ASSERT_EQ(HistoryFolder().write(QStringLiteral("cut"), QByteArrayLiteral("4-3-true-2")), QString());
    ASSERT_EQ(HistoryFolder().write(QStringLiteral("junk"), QByteArrayLiteral("root:x:0:0")), QString());
    QSignalSpy ended(&m_load, &LoadStep::ended);
    QSignalSpy asked(&m_load, &LoadStep::damageAsked);
    m_form.edit(5, true, QStringLiteral("7"), QStringLiteral("7"));

    m_load.begin();
    EXPECT_TRUE(m_load.choosing());
    m_load.choose(HistoryFolder::fileNameFor(QStringLiteral("junk")));
    EXPECT_TRUE(m_load.choosing());
    EXPECT_TRUE(m_load.error().startsWith(QStringLiteral("Not loaded"))) << m_load.error().toStdString();
    EXPECT_EQ(m_form.length(5), 7);

    m_load.choose(HistoryFolder::fileNameFor(QStringLiteral("cut")));
    EXPECT_EQ(asked.count(), 1);
    EXPECT_TRUE(m_load.choosing());
    EXPECT_EQ(m_load.damagedFile(), HistoryFolder::fileNameFor(QStringLiteral("cut")));
    EXPECT_TRUE(m_load.damageQuestion().endsWith(QStringLiteral("Open what can be read?"))) << m_load.damageQuestion().toStdString();
    EXPECT_EQ(m_form.length(5), 7) << "nothing changes while the question waits";
    EXPECT_TRUE(m_load.openWhatCanBeRead());
    EXPECT_FALSE(m_load.choosing());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(m_form.length(5), 0) << "what the file does not reach is cleared";
    EXPECT_EQ(m_form.estimateName(), QStringLiteral("cut"));

    // The list opens again with the last failure forgotten; cancel closes it as it was.
    m_load.begin();
    EXPECT_EQ(m_load.error(), QString());
    m_load.cancel();
    EXPECT_FALSE(m_load.choosing());
    EXPECT_EQ(ended.count(), 2);
    m_load.choose(HistoryFolder::fileNameFor(QStringLiteral("whole")));
    EXPECT_EQ(m_form.estimateName(), QStringLiteral("whole"));
}

}  // namespace
