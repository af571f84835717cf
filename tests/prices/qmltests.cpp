// Runs the tst_*.qml files of this folder with the app's QML module, in a data folder of their
// own that starts with a prices.json that cannot be read, as a damaged phone would have it.
#include "screentestsetup.h"
#include "appsetup.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        if (!m_data.isValid())
            std::fprintf(stderr, "No temporary data folder: %s\n", qPrintable(m_data.errorString()));
        qputenv("KORVANE_DATA_DIR", m_data.path().toUtf8());
        QFile bad(m_data.filePath(QStringLiteral("prices.json")));
        if (!bad.open(QIODevice::WriteOnly) || bad.write("{\"name\": \"Half written") < 0)
            std::fprintf(stderr, "Cannot write the damaged prices.json\n");
        bad.close();
        // A book to import, as a supplier would send it: two prices, a symbol and labour of its own.
        QFile book(m_data.filePath(QStringLiteral("coastal.json")));
        if (!book.open(QIODevice::WriteOnly)
            || book.write(R"({"name": "Coastal suppliers", "date": "2026-12-01", "symbol": "R", "currency": "ZAR",)"
                          R"( "labour": 0.35, "prices": {"39": 0.19, "40": 61.5}})") < 0)
            std::fprintf(stderr, "Cannot write the price book to import\n");
        book.close();
        m_main = prepareScreenTest();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        prepareEngine(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("bookToImport"), QUrl::fromLocalFile(m_data.filePath(QStringLiteral("coastal.json"))));
    }
    void cleanupTestCase() { m_main.reset(); }

private:
    QTemporaryDir m_data;
    std::unique_ptr<Main> m_main;
};

QUICK_TEST_MAIN_WITH_SETUP(korvane_prices, Setup)

#include "qmltests.moc"
