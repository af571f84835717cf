/*
 * Settles the settings once, while the object is built, which lets QML treat them as CONSTANT.
 * load takes the addresses through one table and the time-out by a separate route, and gathers a
 * sentence in m_problems for a value it had to pass over. The constructor logs those sentences
 * afterwards.
 */
#include "settings/appsettings.h"

#include <QSettings>
#include <QtDebug>

namespace {

struct TextSetting {
    const char *name;                         // key in the settings file
    std::string korvane::Settings::*member;  // where the value and its default live
};
// load and names both walk this table, so an address added here is read and listed without a
// change to either; its property and getter are written separately.
constexpr TextSetting kTextSettings[] = {
    {"makerWebAddress",   &korvane::Settings::makerWebAddress},
    {"enquiryEndpoint",   &korvane::Settings::enquiryEndpoint},
    {"makerPhoneNumber",  &korvane::Settings::makerPhoneNumber},
    {"makerEmailAddress", &korvane::Settings::makerEmailAddress},
    {"makerTwitterPage",  &korvane::Settings::makerTwitterPage},
    {"makerFacebookPage", &korvane::Settings::makerFacebookPage},
    {"storePageAddress",  &korvane::Settings::storePageAddress},
};
constexpr const char *kTimeoutName = "enquiryTimeoutMs";

}  // namespace

// The temporary file and environment last until the delegated constructor returns. That is long
// enough, because load copies the values out and keeps no reference to them.
AppSettings::AppSettings(QObject *parent)
    : AppSettings(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"),
                            QStringLiteral("Korvane Estimator")),
                  QProcessEnvironment::systemEnvironment(), parent)
{
}

AppSettings::AppSettings(const QSettings &file, const QProcessEnvironment &env, QObject *parent) : QObject(parent)
{
    load(file, env);
    for (const QString &problem : std::as_const(m_problems))
        qWarning().noquote() << "Settings:" << problem;
}

QString AppSettings::environmentName(const QString &settingName)
{
    // An underscore goes before each capital, so a run of capitals is split letter by letter:
    // "makerURL" would give KORVANE_MAKER_U_R_L.
    QString out = QStringLiteral("KORVANE_");
    for (const QChar c : settingName) {
        if (c.isUpper())
            out += QLatin1Char('_');
        out += c.toUpper();
    }
    return out;
}

QStringList AppSettings::names()
{
    QStringList out;
    for (const auto &setting : kTextSettings)
        out << QString::fromLatin1(setting.name);
    out << QString::fromLatin1(kTimeoutName);
    return out;
}

void AppSettings::load(const QSettings &file, const QProcessEnvironment &env)
{
    const korvane::Settings defaults;
    for (const auto &setting : kTextSettings) {
        const QString name = QString::fromLatin1(setting.name);
        const QString envName = environmentName(name);
        const QString fallback = QString::fromStdString(defaults.*setting.member);
        QString value = fallback;
        // The test is for presence, not content: a variable set to nothing still hides the file's
        // value, and the empty check below then picks the built-in default.
        if (env.contains(envName))
            value = env.value(envName);
        else if (file.contains(name))
            value = file.value(name).toString();
        // Trimmed before the empty check, so a value of blanks alone counts as empty.
        value = value.trimmed();
        // An empty address would send the enquiry nowhere and open nothing; the default at
        // least reaches the maker.
        if (value.isEmpty()) {
            m_problems << tr("%1 is empty; using %2.").arg(name, fallback);
            value = fallback;
        }
        m_values.*setting.member = value.toStdString();
    }

    // Returns whether the text was taken. "0" passes; "-5", "1.5", an empty text or a number too
    // large for int is reported and leaves m_enquiryTimeoutMs as it was.
    auto readTimeout = [this](const QString &text, const QString &source) {
        bool ok = false;
        const int ms = text.trimmed().toInt(&ok);
        if (ok && ms >= 0) {
            m_enquiryTimeoutMs = ms;
            return true;
        }
        m_problems << tr("%1 \"%2\" is not a whole number of milliseconds; ignored.").arg(source, text);
        return false;
    };
    const QString timeoutName = QString::fromLatin1(kTimeoutName);
    const QString timeoutEnv = environmentName(timeoutName);
    // A bad value in the environment falls back to the file, as if the variable were unset.
    if (env.contains(timeoutEnv) && readTimeout(env.value(timeoutEnv), timeoutEnv))
        return;
    // If the file's text is unusable too, the member keeps its initial 30000.
    if (file.contains(timeoutName))
        readTimeout(file.value(timeoutName).toString(), timeoutName);
}
