#include "main.h"
#include "appsetup.h"

#include "platform/desktopplatform.h"
#include "enquiry.h"
#include "reports.h"
#include "room.h"

#include "catalogue.h"
#include "theme/fonts.h"
#include "storage/historyfolder.h"
#include "storage/historymodel.h"
#include "numtext.h"
#include "accessibility/quickaccessible.h"
#include "resetform.h"
#include "sizenote.h"
#include "settings/appsettings.h"
#include "theme/numberform.h"
#include "theme/theme.h"
#include "displaytext.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>

#include <cstdio>

namespace {

Main *s_instance = nullptr;

const QString kSplashScreenFile = QStringLiteral(":/Korvane/App/qml/components/SplashScreen.qml");

}  // namespace

void prepareApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Korvane Estimator"));
    // Basic is the style the screens and skins are drawn over; the platform's own would change
    // every control's look from one desktop to the next.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Without its fonts the app still works, in the system's; say why it looks different.
    const QStringList problems = korvane::loadEmbeddedFonts();
    for (const QString &problem : problems)
        std::fprintf(stderr, "Font not loaded: %s\n", qPrintable(problem));
    // The window gives its controls this family and size too, but a control made before it has
    // a parent (every row a repeater makes, the tabs) would first lay out its text in the
    // system's family and size, and have a font made for them at start-up (each costs more than
    // a row), only to lay it out again once it is placed.
    QFont font = QGuiApplication::font();
    if (problems.isEmpty())
        font.setFamilies({QString::fromLatin1(korvane::kEmbeddedFonts[0].family)});
    // As AppWindow.qml gives it, Theme.dp(Theme.textSize), made whole as QML makes it.
    const Theme theme;
    font.setPixelSize(int(theme.dp(theme.textSize)));
    QGuiApplication::setFont(font);
}

void prepareEngine(QQmlEngine &engine)
{
    // The module lives at qrc:/Korvane/App; without this the engine finds its qmldir only by
    // chance, when a build folder with a copy happens to sit next to the program.
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Before any screen is made, so that the size fields are ours from the first time a screen
    // reader asks for them.
    installQuickAccessibleFactory();
}

Main::Main(QObject *parent)
    : EstimateState(parent), m_riset(new ResetForm(m_estimate, this)), m_settings(new AppSettings(this)),
      m_enquiry(new EnquiryStatus(m_estimate, *m_settings, this)),
      m_keptPrices(new KeptPrices(korvane::HistoryFolder::defaultStorageRoot(), this)), m_prices(new PricesForm(*this, this)),
      m_reports(new EstimateReports(*this, this)), m_desktop(new DesktopPlatform(this))
{
    connect(m_riset, &ResetForm::moneyReset, this, [this] {
        publishTotals(true);
        emit recalculated();
    });
    // Read before any screen shows a figure; nothing has been calculated yet, so nothing reprices.
    m_estimate.setPriceBook(m_keptPrices->load());
    connect(m_prices, &PricesForm::bookApplied, this, [this] { m_keptPrices->keep(m_estimate.priceBook()); });
    if (!s_instance) {
        s_instance = this;
        // The saved estimates' totals are today's: priced with the book this estimate uses.
        HistoryModel::setPriceBookSource([this]() -> const korvane::PriceBook & { return m_estimate.priceBook(); });
    }
}

Main::~Main()
{
    if (s_instance == this) {
        s_instance = nullptr;
        HistoryModel::setPriceBookSource({});
    }
}

Main *Main::instance() { return s_instance; }

Main *Main::create(QQmlEngine *engine, QJSEngine *)
{
    Main *main = s_instance ? s_instance : new Main(engine);
    // Never the engine's to collect: the program, or the engine as parent, ends it.
    QJSEngine::setObjectOwnership(main, QJSEngine::CppOwnership);
    return main;
}

void Main::setWidth(int w)
{
    if (w != m_width) {
        m_width = w;
        emit widthChanged();
    }
}

QUrl Main::splashScreenUrl() const
{
    return QFile::exists(kSplashScreenFile) ? QUrl(QLatin1String("qrc") + kSplashScreenFile) : QUrl();
}

QVariant Main::cell(const QString &name) const
{
    const auto c = m_estimate.sheet().find(name.toStdString());
    if (!c)
        return {};
    if (c->isText())
        return QString::fromUtf8(c->text().data(), qsizetype(c->text().size()));
    return c->number();
}

bool Main::setCell(const QString &name, const QVariant &value)
{
    const std::string cellName = name.toStdString();
    bool written = false;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        written = m_estimate.sheet().setNumber(cellName, value.toDouble());
        break;
    case QMetaType::QString:
        written = m_estimate.sheet().setText(cellName, value.toString().toStdString());
        break;
    default:
        break;
    }
    return written;
}

void Main::prepare()
{
    const auto before = m_estimate.valx();
    m_estimate.prepare();
    afterChain(before);
}

void Main::init() { m_estimate.init(); }

void Main::applicationCompleteHandler()
{
    if (m_complete)
        return;
    m_complete = true;
    init();
}

double Main::rval(const QVariant &value) const
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return 0;
    case QMetaType::QString:
        return korvane::rval(value.toString().toStdString());
    default:
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? korvane::rval(d) : korvane::rval(value.toString().toStdString());
    }
}

void Main::noteSaveRenamed(const QString &from, const QString &to) { emit estimateRenamed(from, to); }

Platform *Main::platform() const
{
    return m_platform ? m_platform.data() : m_desktop;
}

void Main::setPlatform(Platform *platform)
{
    if (m_platform == platform)
        return;
    m_platform = platform;
    emit platformChanged();
}

