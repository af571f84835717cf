#pragma once
// The maker's addresses and the enquiry time-out, as this run of the app uses them.
//
// Each value comes from the first of: the environment (KORVANE_ plus the name in upper snake
// case, e.g. KORVANE_ENQUIRY_ENDPOINT), the user's settings file (key = the name), the built-in
// default. The environment wins so that a test or a developer can point one run elsewhere
// without touching the user's file.

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "settings.h"  // the engine's defaults

class QSettings;

class AppSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString makerWebAddress READ makerWebAddress CONSTANT FINAL)
    Q_PROPERTY(QString enquiryEndpoint READ enquiryEndpoint CONSTANT FINAL)
    Q_PROPERTY(QString makerPhoneNumber READ makerPhoneNumber CONSTANT FINAL)
    Q_PROPERTY(QString makerEmailAddress READ makerEmailAddress CONSTANT FINAL)
    Q_PROPERTY(QString makerTwitterPage READ makerTwitterPage CONSTANT FINAL)
    Q_PROPERTY(QString makerFacebookPage READ makerFacebookPage CONSTANT FINAL)
    Q_PROPERTY(QString storePageAddress READ storePageAddress CONSTANT FINAL)
    Q_PROPERTY(int enquiryTimeoutMs READ enquiryTimeoutMs CONSTANT FINAL)

public:
    static constexpr int kDefaultEnquiryTimeoutMs = 30000;

    // Reads the user's settings file and the process environment.
    explicit AppSettings(QObject *parent = nullptr);
    // Reads the given file and environment; for tests and tools.
    AppSettings(const QSettings &file, const QProcessEnvironment &env, QObject *parent = nullptr);

    // "enquiryEndpoint" -> "KORVANE_ENQUIRY_ENDPOINT".
    static QString environmentName(const QString &settingName);
    // The names of every setting, as keys of the settings file.
    static QStringList names();

    QString makerWebAddress() const { return text(&korvane::Settings::makerWebAddress); }
    QString enquiryEndpoint() const { return text(&korvane::Settings::enquiryEndpoint); }
    QString makerPhoneNumber() const { return text(&korvane::Settings::makerPhoneNumber); }
    QString makerEmailAddress() const { return text(&korvane::Settings::makerEmailAddress); }
    QString makerTwitterPage() const { return text(&korvane::Settings::makerTwitterPage); }
    QString makerFacebookPage() const { return text(&korvane::Settings::makerFacebookPage); }
    QString storePageAddress() const { return text(&korvane::Settings::storePageAddress); }
    int enquiryTimeoutMs() const { return m_enquiryTimeoutMs; }

    // The same addresses in the engine's form, for the texts the engine builds.
    const korvane::Settings &engineSettings() const { return m_values; }

    // What was wrong with a value that had to be passed over, one sentence each; empty when
    // every value was usable.
    QStringList problems() const { return m_problems; }

private:
    QString text(std::string korvane::Settings::*member) const { return QString::fromStdString(m_values.*member); }
    void load(const QSettings &file, const QProcessEnvironment &env);

    korvane::Settings m_values;
    int m_enquiryTimeoutMs = kDefaultEnquiryTimeoutMs;
    QStringList m_problems;
};
