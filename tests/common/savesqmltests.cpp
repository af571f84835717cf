// Runs the tst_*.qml files of the folder given with -input, with the app's QML module, each test
// case in a saves folder of its own: the saved-estimates, home screen and window tests share it.
#include "estimatecommand.h"
#include "appsetup.h"
#include "main.h"
#include "settings/firstrunhelp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

// What the QML tests need of the file system, beside the app's own saving and loading.
class StorageTest : public QObject
{
    Q_OBJECT
public:
    // A fresh, empty storage directory for the app; the previous one is removed.
    Q_INVOKABLE void reset()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("KORVANE_DATA_DIR", m_dir->path().toUtf8());
        // Not a first start: no help lies over the window.
        FirstRunHelp().dismiss();
    }
    Q_INVOKABLE bool writeFile(const QString &name, const QString &latin1Bytes) const
    {
        QDir().mkpath(savesPath());
        QFile f(savesPath() + u'/' + name);
        return f.open(QIODevice::WriteOnly) && f.write(latin1Bytes.toLatin1()) == latin1Bytes.size();
    }
    // Sets the file's modification time to minutes before now.
    Q_INVOKABLE bool age(const QString &name, int minutes) const
    {
        QFile f(savesPath() + u'/' + name);
        return f.open(QIODevice::ReadWrite)
               && f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes), QFileDevice::FileModificationTime);
    }
    Q_INVOKABLE bool makeFolder(const QString &name) const { return QDir().mkpath(savesPath() + u'/' + name); }
    // The file's text, or null when it cannot be read.
    Q_INVOKABLE QVariant readFile(const QString &name) const
    {
        QFile f(savesPath() + u'/' + name);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }
    // The grand total the command line gives for the save file name in the folder.
    Q_INVOKABLE QString cliTotal(const QString &name) const
    {
        const auto run = korvane::cli::runEstimateCommand({"--load", (savesPath() + u'/' + name).toStdString(), "total"}, [] { return 0; });
        return run.exitCode == 0 ? QString::fromStdString(run.out) : QStringLiteral("error: ") + QString::fromStdString(run.err);
    }
    // The command line's save text for its arguments ("--room", "kitchen:4:3", ...).
    Q_INVOKABLE QString cliSave(const QStringList &rooms) const
    {
        std::vector<std::string> args;
        for (const QString &a : rooms)
            args.push_back(a.toStdString());
        args.push_back("save");
        const auto run = korvane::cli::runEstimateCommand(args, [] { return 0; });
        return QString::fromStdString(run.out);
    }
    // A file outside the saves folder, as one shared by someone else arrives; gives its path.
    Q_INVOKABLE QString writeShared(const QString &name, const QString &latin1Bytes) const
    {
        QDir().mkpath(sharedPath());
        QFile f(sharedPath() + u'/' + name);
        return f.open(QIODevice::WriteOnly) && f.write(latin1Bytes.toLatin1()) == latin1Bytes.size() ? f.fileName() : QString();
    }
    Q_INVOKABLE QString makeSharedFifo(const QString &name) const
    {
        QDir().mkpath(sharedPath());
        const QString path = sharedPath() + u'/' + name;
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    }
    Q_INVOKABLE bool removePath(const QString &path) const { return QFile::remove(path); }
    // Any file's text, or null when it cannot be read.
    Q_INVOKABLE QVariant readPath(const QString &path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }
    Q_INVOKABLE QStringList files() const
    {
        return QDir(savesPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

private:
    QString savesPath() const { return m_dir->path() + QStringLiteral("/myHistory"); }
    QString sharedPath() const { return m_dir->path() + QStringLiteral("/shared-with-me"); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        prepareApplication();
        // Layouts at the size they were drawn for, whatever screen runs the test.
        qunsetenv("KORVANE_DPI");
        m_main = std::make_unique<Main>();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_storage.reset();
        prepareEngine(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("storageTest"), &m_storage);
    }
    void cleanupTestCase() { m_main.reset(); }

private:
    std::unique_ptr<Main> m_main;
    StorageTest m_storage;
};

QUICK_TEST_MAIN_WITH_SETUP(korvane_storage, Setup)

#include "savesqmltests.moc"
