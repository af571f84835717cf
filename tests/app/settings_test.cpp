/*
 * Checks where AppSettings takes a value from: the environment first, then the settings file, then
 * the defaults in korvane::Settings, with a problem noted when a given value is passed over. The
 * fixture offers an empty file and an empty environment; a test fills them before it constructs
 * AppSettings, then reads the result through accessors, properties or engineSettings(). The last
 * test goes through Main and the real process environment instead.
 */
#include "settings/appsettings.h"

#include <QMetaProperty>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AppSettingsTest : public testing::Test {
protected:
    QTemporaryDir dir;
    // Needs dir to be constructed first, so the order of these members matters. On the way out the
    // settings object goes before its folder is removed.
    QSettings file{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    // Starts empty, so variables set on the machine that runs the tests have no effect.
    QProcessEnvironment env;

    // Reads by property name, as QML does, so a setting without a matching property fails the
    // test.
    static QString read(const AppSettings &s, const QString &name)
    {
        const QMetaObject *meta = s.metaObject();
        const int index = meta->indexOfProperty(name.toLatin1().constData());
        EXPECT_GE(index, 0) << qPrintable(name) << " is no property";
        // EXPECT_GE does not stop the function, so a missing property must not reach property()
        // with index -1.
        return index < 0 ? QString() : meta->property(index).read(&s).toString();
    }
};

TEST_F(AppSettingsTest, EnvironmentNamesAreUpperSnakeCase)
{
    EXPECT_EQ(AppSettings::environmentName(QStringLiteral("enquiryEndpoint")), QStringLiteral("KORVANE_ENQUIRY_ENDPOINT"));
    EXPECT_EQ(AppSettings::environmentName(QStringLiteral("makerWebAddress")), QStringLiteral("KORVANE_MAKER_WEB_ADDRESS"));
    EXPECT_EQ(AppSettings::environmentName(QStringLiteral("enquiryTimeoutMs")), QStringLiteral("KORVANE_ENQUIRY_TIMEOUT_MS"));
}

TEST_F(AppSettingsTest, WithNothingSetTheEngineDefaultsHold)
{
    const AppSettings s(file, env);
    const korvane::Settings defaults;
    EXPECT_EQ(s.makerWebAddress().toStdString(), defaults.makerWebAddress);
    EXPECT_EQ(s.enquiryEndpoint().toStdString(), defaults.enquiryEndpoint);
    EXPECT_EQ(s.makerPhoneNumber().toStdString(), defaults.makerPhoneNumber);
    EXPECT_EQ(s.makerEmailAddress().toStdString(), defaults.makerEmailAddress);
    EXPECT_EQ(s.makerTwitterPage().toStdString(), defaults.makerTwitterPage);
    EXPECT_EQ(s.makerFacebookPage().toStdString(), defaults.makerFacebookPage);
    EXPECT_EQ(s.storePageAddress().toStdString(), defaults.storePageAddress);
    // Written out as a number, unlike the defaults above; the timeout cases further down repeat
    // it, so a new default has to change in each place.
    EXPECT_EQ(s.enquiryTimeoutMs(), 30000);
    EXPECT_TRUE(s.problems().isEmpty());
}

// Every text setting, through the property QML reads: the environment beats the file, the file
// beats the default, and the engine's copy follows.
TEST_F(AppSettingsTest, EnvironmentBeatsFileBeatsDefault)
{
    QStringList textNames = AppSettings::names();
    textNames.removeAll(QStringLiteral("enquiryTimeoutMs"));
    // The loops below choose by position, and the last two checks rely on the order of names():
    // makerWebAddress at an even index, enquiryEndpoint at an odd one.
    ASSERT_EQ(textNames.size(), 7);
    for (int i = 0; i < textNames.size(); ++i) {
        const QString &name = textNames[i];
        file.setValue(name, QStringLiteral("file-") + name);
        // Even entries are set in both places and must come from the environment; odd ones have
        // only the file.
        if (i % 2 == 0)
            env.insert(AppSettings::environmentName(name), QStringLiteral("env-") + name);
    }
    const AppSettings s(file, env);
    for (int i = 0; i < textNames.size(); ++i) {
        const QString &name = textNames[i];
        EXPECT_EQ(read(s, name), (i % 2 == 0 ? QStringLiteral("env-") : QStringLiteral("file-")) + name) << qPrintable(name);
    }
    EXPECT_EQ(s.engineSettings().enquiryEndpoint, "file-enquiryEndpoint");
    EXPECT_EQ(s.engineSettings().makerWebAddress, "env-makerWebAddress");
}

TEST_F(AppSettingsTest, AnEmptyAddressFallsBackToTheDefaultAndSaysSo)
{
    // Blanks alone count as empty.
    env.insert(QStringLiteral("KORVANE_ENQUIRY_ENDPOINT"), QStringLiteral("  "));
    const AppSettings s(file, env);
    EXPECT_EQ(s.enquiryEndpoint().toStdString(), korvane::Settings{}.enquiryEndpoint);
    ASSERT_EQ(s.problems().size(), 1);
    EXPECT_TRUE(s.problems().first().contains(QStringLiteral("enquiryEndpoint")));
}

struct TimeoutCase {
    const char *name;
    const char *env;   // null: unset
    const char *file;  // null: unset
    int expected;
    // True whenever a given value was passed over, even if the file then supplied a good one.
    bool problem;
};

class EnquiryTimeout : public AppSettingsTest, public testing::WithParamInterface<TimeoutCase> {};

TEST_P(EnquiryTimeout, ReadsAWholeNumberOfMilliseconds)
{
    const auto &c = GetParam();
    if (c.env)
        env.insert(QStringLiteral("KORVANE_ENQUIRY_TIMEOUT_MS"), QString::fromLatin1(c.env));
    if (c.file)
        file.setValue(QStringLiteral("enquiryTimeoutMs"), QString::fromLatin1(c.file));
    const AppSettings s(file, env);
    EXPECT_EQ(s.enquiryTimeoutMs(), c.expected) << c.name;
    EXPECT_EQ(!s.problems().isEmpty(), c.problem) << c.name << ": " << qPrintable(s.problems().join(u' '));
}

// "soon" is no number, so the file's 2000 is used and a problem is still noted. With no usable
// value left, as for -5 or 2.5, the default 30000 holds; 0 is valid. The names become test names,
// so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Cases, EnquiryTimeout, testing::Values(
    TimeoutCase{"FromEnvironment",     "1500", "2000", 1500,  false},
    TimeoutCase{"FromFile",            nullptr, "2000", 2000, false},
    TimeoutCase{"ZeroWaitsForEver",    "0",    nullptr, 0,     false},
    TimeoutCase{"BadEnvFallsToFile",   "soon", "2000", 2000,  true},
    TimeoutCase{"NegativeIsIgnored",   nullptr, "-5",  30000, true},
    TimeoutCase{"FractionIsIgnored",   "2.5",  nullptr, 30000, true}),
    [](const auto &i) { return std::string(i.param.name); });

}  // namespace

#include "main.h"

namespace {

// The settings Main hands to the screens are read from this run's environment.
TEST(MainSettings, FollowTheEnvironment)
{
    // Both are set before Main is constructed and removed straight after, ahead of the first
    // assertion, so a failure cannot leave them set for later tests.
    qputenv("KORVANE_MAKER_PHONE_NUMBER", "+15550000000");
    qputenv("KORVANE_ENQUIRY_TIMEOUT_MS", "1234");
    Main m;
    qunsetenv("KORVANE_MAKER_PHONE_NUMBER");
    qunsetenv("KORVANE_ENQUIRY_TIMEOUT_MS");
    ASSERT_NE(m.settings(), nullptr);
    // The property QML reads and the C++ accessor must give the same object.
    EXPECT_EQ(m.property("settings").value<AppSettings *>(), m.settings());
    EXPECT_EQ(m.settings()->makerPhoneNumber(), QStringLiteral("+15550000000"));
    EXPECT_EQ(m.settings()->enquiryTimeoutMs(), 1234);
    EXPECT_EQ(m.settings()->makerWebAddress().toStdString(), korvane::Settings{}.makerWebAddress);
}

}  // namespace
