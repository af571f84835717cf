// The report screens, the e-mail panel and the share sheet in a real Qt Quick window, on the
// real Main, with enquiries going to the development server on 127.0.0.1.

#include "enquiryserverprocess.h"
#include "appsetup.h"
#include "main.h"
#include "reportstesthelper.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        prepareApplication();
        // Saves made by the screens' tests stay in a folder of their own.
        qputenv("KORVANE_DATA_DIR", m_data.path().toLocal8Bit());
        m_server = std::make_unique<EnquiryServerProcess>();
        if (!m_server->endpoint().isValid())
            qFatal("The development enquiry server did not start: %s", qPrintable(m_server->error()));
        // The screens' sends go where a user's settings would send them; each test file's
        // engine makes its own Main, which reads this.
        qputenv("KORVANE_ENQUIRY_ENDPOINT", m_server->endpoint().toEncoded());
        m_helper = std::make_unique<ReportsTestHelper>(*m_server);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        prepareEngine(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("reportsTest"), m_helper.get());
    }

    void cleanupTestCase()
    {
        m_helper.reset();
        m_server.reset();
    }

private:
    QTemporaryDir m_data;
    std::unique_ptr<EnquiryServerProcess> m_server;
    std::unique_ptr<ReportsTestHelper> m_helper;
};

QUICK_TEST_MAIN_WITH_SETUP(reports, Setup)
#include "tst_reports.moc"
