/*
 * Reads the mark into m_due at construction and writes it in dismiss; both ask settingsFile for
 * the path, so the variable must not change in between.
 */
#include "settings/firstrunhelp.h"

#include <QDir>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("helpShown");

}  // namespace

QString FirstRunHelp::settingsFile()
{
    const QString moved = qEnvironmentVariable("KORVANE_DATA_DIR");
    if (!moved.isEmpty())
        return QDir(moved).filePath(QStringLiteral("settings.ini"));
    // This QSettings serves only to learn the path Qt gives the user's file.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"), QStringLiteral("Korvane Estimator"))
        .fileName();
}

FirstRunHelp::FirstRunHelp(QObject *parent)
    : QObject(parent), m_due(!QSettings(settingsFile(), QSettings::IniFormat).value(kKey, false).toBool())
{
}

void FirstRunHelp::dismiss()
{
    if (!m_due)
        return;
    QSettings file(settingsFile(), QSettings::IniFormat);
    file.setValue(kKey, true);
    // Written out before dueChanged is emitted, rather than when file is destroyed.
    file.sync();
    m_due = false;
    emit dueChanged();
}
