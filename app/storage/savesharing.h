#pragma once
// A saved estimate shared with someone else as a file, and such a file opened into the saves.
// The file is the save text as the app, the web app and the command line all write and read it
// (engine/savetext), named as the saves folder names it: KORVANE-NAME-HISTORY.txt.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "platform/platform.h"  // a Q_PROPERTY type must be complete for moc

class SaveSharing : public QObject
{
    Q_OBJECT
    // Whose file sheet a shared save goes to.
    Q_PROPERTY(Platform *platform READ platform WRITE setPlatform NOTIFY platformChanged FINAL)
    // What the last share or open came to, as a sentence; "" before any, and after a share the
    // platform took.
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY changed FINAL)
    // While an opened file waits because a save already has its name: that name; else "".
    Q_PROPERTY(QString pendingName READ pendingName NOTIFY changed FINAL)

public:
    using QObject::QObject;

    // The name a shared file opens under: the save's for KORVANE-NAME-HISTORY.txt, else the
    // file's name without its extension.
    static QString nameOfFile(const QString &fileName);

    Platform *platform() const { return m_platform; }
    void setPlatform(Platform *platform);
    QString message() const { return m_message; }
    bool failed() const { return m_failed; }
    QString pendingName() const { return m_pendingName; }

    // A copy of the listed save (fname as listed) to the platform's file sheet, which saves it
    // where the person picks or attaches it to a mail.
    Q_INVOKABLE void share(const QString &fname);
    // Reads the chosen file once, as every file from elsewhere is read (a regular file, no more
    // than a save can hold), and adds it to the saves. A file that is damaged or no save is
    // refused, and nothing changes. A save of the same name is never replaced unasked: the file
    // waits in pendingName until replace() or keep(). True when it was added.
    Q_INVOKABLE bool open(const QUrl &file);
    Q_INVOKABLE void replace();
    Q_INVOKABLE void keep();

signals:
    void platformChanged();
    void changed();

private:
    bool add(bool replace);
    void say(const QString &message, bool failed);

    QPointer<Platform> m_platform;
    QString m_message;
    bool m_failed = false;
    QString m_pendingName;
    QString m_pendingFile;  // the file's own name, for the sentences
    QByteArray m_pendingText;
};
