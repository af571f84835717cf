#include "main.h"

#include "platform/desktopplatform.h"
#include "enquiry.h"
#include "enquiry/enquirysender.h"
#include "explain.h"
#include "reports.h"

#include "catalogue.h"
#include "theme/fonts.h"
#include "storage/historyfolder.h"
#include "storage/historymodel.h"
#include "home/homeform.h"
#include "numtext.h"
#include "accessibility/quickaccessible.h"
#include "resetform.h"
#include "sizenote.h"
#include "settings/appsettings.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QScreen>

#include <cmath>
#include <cstdio>

namespace {

Main *s_instance = nullptr;

constexpr double kAuthoredDpi = 240;
const QString kSplashScreenFile = QStringLiteral(":/Korvane/App/qml/components/SplashScreen.qml");

// The density classes phones report, with the upper bound of the dpi each one takes.
struct DensityClass {
    double upTo;   // a screen of at most this many dpi belongs to the class
    double dpi;    // the class's nominal density
};
constexpr DensityClass kDensityClasses[] = {
    {140, 120}, {200, 160}, {280, 240}, {400, 320}, {560, 480}, {INFINITY, 640},
};

double screenScale()
{
    // A desktop window stands for a 240-dpi phone unless told otherwise, so the layout shows at
    // the size it was drawn for; a monitor's own dpi says nothing about a phone.
    double dpi = kAuthoredDpi;
    double ratio = 1.0;
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        dpi = screen->physicalDotsPerInch();
        ratio = screen->devicePixelRatio();
    }
#endif
    bool ok = false;
    const double forced = qEnvironmentVariable("KORVANE_DPI").toDouble(&ok);
    if (ok && forced > 0)
        dpi = forced;
    return densityScale(dpi, ratio);
}

}  // namespace

double densityScale(double physicalDpi, double devicePixelRatio)
{
    if (!(physicalDpi > 0) || !(devicePixelRatio > 0))
        return 1.0;
    double nominal = kAuthoredDpi;
    for (const auto &c : kDensityClasses) {
        if (physicalDpi <= c.upTo) {
            nominal = c.dpi;
            break;
        }
    }
    return nominal / kAuthoredDpi / devicePixelRatio;
}

void prepareApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Korvane Estimator"));
    // Basic is the style the screens and skins are drawn over; the platform's own would change
    // every control's look from one desktop to the next.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Without its fonts the app still works, in the system's; say why it looks different.
    for (const QString &problem : korvane::loadEmbeddedFonts())
        std::fprintf(stderr, "Font not loaded: %s\n", qPrintable(problem));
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
    : QObject(parent), m_riset(new ResetForm(m_estimate, this)), m_settings(new AppSettings(this)),
      m_priceStore(korvane::HistoryFolder::defaultStorageRoot()), m_prices(new PricesForm(*this, this)), m_scale(screenScale())
{
    connect(m_riset, &ResetForm::moneyReset, this, [this] {
        emit valxChanged();
        emit recalculated();
    });
    // Read before any screen shows a figure; nothing has been calculated yet, so nothing reprices.
    const korvane::PriceStoreLoad kept = m_priceStore.load();
    m_estimate.setPriceBook(kept.book);
    m_pricesNotice = kept.notice;
    connect(m_prices, &PricesForm::bookApplied, this, &Main::keepPrices);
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

QString Main::valx() const
{
    const auto &v = m_estimate.valx();
    return v ? QString::fromStdString(*v) : QString();
}

bool Main::valxIsNumber() const
{
    const auto &v = m_estimate.valx();
    const std::size_t symbol = m_estimate.priceBook().symbol.size();
    return v && v->size() > symbol && std::isfinite(korvane::textToNumber(std::string_view(*v).substr(symbol)));
}

void Main::setPricesNotice(const QString &notice)
{
    if (notice != m_pricesNotice) {
        m_pricesNotice = notice;
        emit pricesNoticeChanged();
    }
}

void Main::dismissPricesNotice() { setPricesNotice({}); }

void Main::keepPrices()
{
    const QString error = m_priceStore.save(m_estimate.priceBook());
    // The book stays in use either way; the user hears that it will not outlive this run.
    if (!error.isEmpty()) {
        setPricesNotice(error);
        emit errorOccurred(error);
    }
}


QString Main::totalText() const
{
    if (!hasValx())
        return {};
    // A negative size gives a total that is a number yet no price: warned of as a NaN is.
    const QString rooms = badSizeRooms();
    if (valxIsNumber() && rooms.isEmpty())
        return valx();
    // Which rooms to look at, so that nobody has to search eighteen rows for a stray comma.
    return rooms.isEmpty() ? tr("Check the room sizes") : tr("Check the room sizes: %1").arg(rooms);
}

QString Main::badSizeRooms() const
{
    QStringList rooms;
    for (int row = 18; row <= 35; ++row) {
        const QString r = QString::number(row);
        // The rule that gives each field its error, on the stored numbers, so the rooms named
        // here are those whose fields are red.
        if (cell(QStringLiteral("C") + r).toDouble() != 0
            && (!korvane::isUsableSize(cell(QStringLiteral("D") + r).toDouble())
                || !korvane::isUsableSize(cell(QStringLiteral("E") + r).toDouble())))
            rooms << cell(QStringLiteral("B") + r).toString().simplified();
    }
    return rooms.join(QStringLiteral(", "));
}

void Main::setSentx(bool v)
{
    if (v != m_sentx) {
        m_sentx = v;
        emit sentxChanged();
    }
}

void Main::setSentxviz(bool v)
{
    if (v != m_sentxviz) {
        m_sentxviz = v;
        emit sentxvizChanged();
    }
}

void Main::setSentxmsg(const QString &v)
{
    if (v != m_sentxmsg) {
        m_sentxmsg = v;
        emit sentxmsgChanged();
    }
}

void Main::setSentxstatus(const QString &v)
{
    if (v != m_sentxstatus) {
        m_sentxstatus = v;
        emit sentxstatusChanged();
    }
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
        emit errorOccurred(tr("Cell %1 takes a number or a text, not %2.").arg(name, QString::fromLatin1(value.typeName())));
        return false;
    }
    if (!written)
        emit errorOccurred(tr("There is no cell %1; cells run from A1 to Y255.").arg(name));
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

QString Main::numberText(double v) const { return QString::fromStdString(korvane::numberText(v)); }

double Main::textToNumber(const QString &text) const { return korvane::textToNumber(text.toStdString()); }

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

void Main::afterChain(const std::optional<std::string> &before)
{
    if (m_estimate.valx() != before)
        emit valxChanged();
    emit recalculated();
}

// Reports and the enquiry

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

EnquirySender *Main::makeEnquirySender()
{
    auto *sender = new EnquirySender(this);
    connect(sender, &EnquirySender::sendStarted, this, [this] {
        setSentx(false);
        setSentxstatus(fromUtf8(korvane::kEnquiryWaitText));
    });
    connect(sender, &EnquirySender::sendSettled, this, [this](bool success) {
        setSentxstatus(QString());
        setSentxviz(true);
        setSentx(success);
        setSentxmsg(fromUtf8(success ? korvane::kEnquirySuccessText : korvane::kEnquiryErrorText));
    });
    return sender;
}

Platform *Main::makeDesktopPlatform()
{
    return new DesktopPlatform(this);
}

void Main::emailData(const QString &email)
{
    enqx(fromUtf8(korvane::enquiryMessage(m_estimate.sheet())), email);
}

void Main::enqx(const QString &msg, const QString &eml)
{
    m_enquiry->enqx(msg, eml, QUrl(m_settings->enquiryEndpoint()), m_settings->enquiryTimeoutMs());
}

QString Main::billText(int second) const
{
    return fromUtf8(korvane::billText(m_estimate.sheet(), second, m_settings->makerWebAddress().toStdString(), m_estimate.priceBook()));
}

void Main::shareBill(const QString &text)
{
    platform()->share(fromUtf8(korvane::kShareTitle), text, fromUtf8(korvane::kChooserTitle));
}

void Main::shareStageTotals()
{
    const std::string text =
        korvane::stageTotalsText(m_estimate.sheet(), m_settings->makerWebAddress().toStdString(), m_estimate.priceBook());
    platform()->share(fromUtf8(korvane::kStageTotalsShareTitle), fromUtf8(text), fromUtf8(korvane::kChooserTitle));
}

void Main::sharePrices(const QString &format)
{
    platform()->share(QStringLiteral("Korvane price book"), m_prices->exportText(format), fromUtf8(korvane::kChooserTitle));
}

QVariantList Main::stageFigures() const
{
    const auto figures = korvane::stageFigures(m_estimate.sheet());
    // The bars compare the stages; a total that is not a finite positive amount gets none.
    const auto drawable = [](double total) { return std::isfinite(total) && total > 0; };
    double dearest = 0;
    for (std::size_t i = 0; i < korvane::kStages.size(); ++i)
        if (drawable(figures[i].total))
            dearest = std::max(dearest, figures[i].total);
    QVariantList list;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const auto &f = figures[i];
        const bool wholeHouse = i == korvane::kStages.size();
        const korvane::Stage &stage = wholeHouse ? korvane::kAllStages : korvane::kStages[i];
        const QString column(QLatin1Char(korvane::columnLetter(stage.cost)));
        list << QVariantMap{
            {QStringLiteral("heading"), fromUtf8(f.heading)},
            {QStringLiteral("name"), fromUtf8(stage.name)},
            {QStringLiteral("wholeHouse"), wholeHouse},
            {QStringLiteral("column"), column},
            // The cells of the subtotal, labour and total, as the labels are named ("E213").
            {QStringLiteral("cells"), QStringList{column + QString::number(korvane::kSubtotalRow),
                                                  column + QString::number(korvane::kLabourRow),
                                                  column + QString::number(korvane::kTotalRow)}},
            {QStringLiteral("subtotal"), f.subtotal},
            {QStringLiteral("labour"), f.labour},
            {QStringLiteral("total"), f.total},
            {QStringLiteral("totalText"), moneyText(f.total)},
            {QStringLiteral("fraction"), dearest > 0 && drawable(f.total) ? std::min(1.0, f.total / dearest) : 0.0},
        };
    }
    return list;
}

QString Main::moneyText(double amount) const
{
    return fromUtf8(korvane::moneyText(amount, m_estimate.priceBook().symbol));
}

QVariantMap Main::explainCell(const QString &cell) const
{
    const auto ref = korvane::parseCellName(cell.toStdString());
    const auto figure = ref ? korvane::Explainer(m_estimate).figure(*ref) : std::nullopt;
    if (!figure)
        return {{QStringLiteral("found"), false}, {QStringLiteral("cell"), cell}};
    QVariantList terms;
    for (const auto &t : figure->terms)
        terms << QVariantMap{
            {QStringLiteral("name"), fromUtf8(t.name)},
            {QStringLiteral("cell"), QString(QLatin1Char(korvane::columnLetter(t.cell.col))) + QString::number(t.cell.row)},
            {QStringLiteral("valueText"), fromUtf8(korvane::roundTripText(t.value))},
            {QStringLiteral("derived"), t.derived},
        };
    const auto percent = fromUtf8(korvane::roundTripText(figure->labourShare * 100));
    return {
        {QStringLiteral("found"), true},
        {QStringLiteral("cell"), cell},
        {QStringLiteral("name"), fromUtf8(korvane::figureName(*ref))},
        {QStringLiteral("stage"), fromUtf8(figure->stage)},
        {QStringLiteral("valueText"), fromUtf8(korvane::roundTripText(figure->value))},
        {QStringLiteral("words"), fromUtf8(figure->words)},
        {QStringLiteral("expression"), fromUtf8(figure->expression)},
        {QStringLiteral("withNumbers"), fromUtf8(figure->withNumbers)},
        {QStringLiteral("terms"), terms},
        {QStringLiteral("priced"), figure->priced},
        {QStringLiteral("costText"), figure->priced ? tr("Cost: %1 at %2 each, %3").arg(fromUtf8(korvane::roundTripText(figure->value)), moneyText(figure->unitPrice), moneyText(figure->cost)) : QString()},
        {QStringLiteral("labourText"), figure->priced ? tr("Labour at %1 %: %2").arg(percent, moneyText(figure->labour)) : QString()},
    };
}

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

const korvane::RoomForm *Main::lastForm() const
{
    return m_lastForm ? &m_lastForm->form() : nullptr;
}

void Main::setLastForm(HomeForm *form)
{
    m_lastForm = form;
}
