#pragma once
// A desktop's table of programs for a test, made in a temporary folder and put in force through
// the XDG variables for as long as the object lives: with a program for the given schemes, or,
// given none, with no program at all.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

class DesktopHandlers {
public:
    explicit DesktopHandlers(const QStringList &schemes = {})
    {
        QDir().mkpath(m_dir.filePath(QStringLiteral("applications")));
        QByteArray table = "[Default Applications]\n", types;
        for (const QString &s : schemes) {
            table += "x-scheme-handler/" + s.toLatin1() + "=testhandler.desktop\n";
            types += "x-scheme-handler/" + s.toLatin1() + ';';
        }
        write(QStringLiteral("mimeapps.list"), table);
        write(QStringLiteral("applications/testhandler.desktop"),
              "[Desktop Entry]\nType=Application\nName=Test handler\nExec=true %u\nMimeType=" + types + '\n');
        for (const char *v : kVariables) {
            m_saved << qgetenv(v);
            qputenv(v, m_dir.path().toLocal8Bit());
        }
    }
    ~DesktopHandlers()
    {
        for (int i = 0; i < 4; ++i)
            qputenv(kVariables[i], m_saved[i]);
    }
    bool isValid() const { return m_dir.isValid(); }

private:
    static constexpr const char *kVariables[4] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
    void write(const QString &name, const QByteArray &text)
    {
        QFile f(m_dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    QTemporaryDir m_dir;
    QList<QByteArray> m_saved;
};
