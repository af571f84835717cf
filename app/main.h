#pragma once
// Main: the one application object, and the only door from QML to the estimate.
//
// The program makes it once, before its first QML engine; every engine then gets that same
// object as the singleton Main (see create), and C++ reaches it as Main::instance().

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqml.h>  // QML_FOREIGN needs more than the registration macros
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

#include "estimate.h"
#include "prices/pricesform.h"
#include "prices/pricestore.h"
#include "resetform.h"
#include "settings/appsettings.h"

class QJSEngine;
class QQmlEngine;
class HomeForm;
namespace korvane { class RoomForm; }
class EnquirySender;
#include "platform/platform.h"  // a Q_PROPERTY type must be complete for moc

// Scale from sizes authored for a 240-dpi screen to logical pixels: the density class that a
// screen of physicalDpi falls into (120, 160, 240, 320, 480 or 640), over 240, in device pixels,
// over the device pixel ratio that Qt already applies.
double densityScale(double physicalDpi, double devicePixelRatio);

// What every program that shows the app's screens does once, after the QGuiApplication exists
// and before the first QML engine: the names its files go under, the controls' style and the
// embedded fonts.
void prepareApplication();
// What every QML engine that loads the app's screens needs: the module's own files are found
// in the resources, wherever the program happens to run from.
void prepareEngine(QQmlEngine &engine);

class Main : public QObject {
    Q_OBJECT
    // The grand-total text in the price book's symbol, "$1234.50"; empty while the estimate has none.
    Q_PROPERTY(QString valx READ valx NOTIFY valxChanged)
    Q_PROPERTY(bool hasValx READ hasValx NOTIFY valxChanged)
    // False while valx holds "$NaN" or an infinity: some room size is not a number.
    Q_PROPERTY(bool valxIsNumber READ valxIsNumber NOTIFY valxChanged)
    // What the screen shows for the total: valx, or a short warning in place of "$NaN" or of a
    // total worked out from a size that cannot be one.
    Q_PROPERTY(QString totalText READ totalText NOTIFY valxChanged)
    // The ticked rooms whose length or width is no usable size (no number, infinite or negative),
    // by name, joined by ", "; empty when every ticked room has a size. The report screens warn
    // with it.
    Q_PROPERTY(QString badSizeRooms READ badSizeRooms NOTIFY valxChanged)

    Q_PROPERTY(bool sentx READ sentx WRITE setSentx NOTIFY sentxChanged)
    Q_PROPERTY(bool sentxviz READ sentxviz WRITE setSentxviz NOTIFY sentxvizChanged)
    Q_PROPERTY(QString sentxmsg READ sentxmsg WRITE setSentxmsg NOTIFY sentxmsgChanged)
    Q_PROPERTY(QString sentxstatus READ sentxstatus WRITE setSentxstatus NOTIFY sentxstatusChanged)

    Q_PROPERTY(ResetForm *riset READ riset CONSTANT)
    Q_PROPERTY(AppSettings *settings READ settings CONSTANT)
    // The price book in use, its fields and its priced rows for the prices screen.
    Q_PROPERTY(PricesForm *prices READ prices CONSTANT)
    // One line for the home screen when the kept price book could not be used or kept; else empty.
    Q_PROPERTY(QString pricesNotice READ pricesNotice NOTIFY pricesNoticeChanged)
    // The window's width in logical pixels; screens scale their header pictures by it.
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY widthChanged)
    // Authored 240-dpi pixels to logical pixels; see densityScale.
    Q_PROPERTY(double scale READ scale CONSTANT)
    // Where the splash screen lives, or empty while the app has none.
    Q_PROPERTY(QUrl splashScreenUrl READ splashScreenUrl CONSTANT)
    // Reports and the enquiry
    // The share sheet, composer and opener; a test may put a recording platform here.
    Q_PROPERTY(Platform *platform READ platform WRITE setPlatform NOTIFY platformChanged)

public:
    explicit Main(QObject *parent = nullptr);
    ~Main() override;

    // The Main in use (the first one made that still lives), or null.
    static Main *instance();
    // What a QML engine calls for the singleton: the Main the program made, which stays the
    // program's to delete. A program that made none (a bare test runner) gets one that lives as
    // long as the engine asking.
    static Main *create(QQmlEngine *engine, QJSEngine *);

    korvane::Estimate &estimate() { return m_estimate; }
    const korvane::Estimate &estimate() const { return m_estimate; }

    // A change of the estimate from outside (a room row's commit); afterwards the screens hear
    // of the total if it moved, and of the recalculation.
    template <typename Change>
    void changeEstimate(Change &&change)
    {
        const std::optional<std::string> before = m_estimate.valx();
        change(m_estimate);
        afterChain(before);
    }

    QString valx() const;
    bool hasValx() const { return m_estimate.valx().has_value(); }
    bool valxIsNumber() const;
    QString totalText() const;
    QString badSizeRooms() const;

    bool sentx() const { return m_sentx; }
    bool sentxviz() const { return m_sentxviz; }
    QString sentxmsg() const { return m_sentxmsg; }
    QString sentxstatus() const { return m_sentxstatus; }
    void setSentx(bool v);
    void setSentxviz(bool v);
    void setSentxmsg(const QString &v);
    void setSentxstatus(const QString &v);

    ResetForm *riset() const { return m_riset; }
    AppSettings *settings() const { return m_settings; }
    PricesForm *prices() const { return m_prices; }
    QString pricesNotice() const { return m_pricesNotice; }
    Q_INVOKABLE void dismissPricesNotice();
    // Hands the price book in use to the share sheet, as "json" or "csv".
    Q_INVOKABLE void sharePrices(const QString &format);
    int width() const { return m_width; }
    void setWidth(int w);
    double scale() const { return m_scale; }
    QUrl splashScreenUrl() const;

    // A cell by name ("D39"): a number, a text, or undefined for a name outside the grid.
    Q_INVOKABLE QVariant cell(const QString &name) const;
    // Writes a number or a text; false (and nothing written) for an unknown name or a value
    // that is neither.
    Q_INVOKABLE bool setCell(const QString &name, const QVariant &value);

    Q_INVOKABLE void prepare();
    Q_INVOKABLE void init();
    // Runs init once, when the first frame is on screen; no recalculation at start.
    Q_INVOKABLE void applicationCompleteHandler();
    bool isComplete() const { return m_complete; }

    Q_INVOKABLE QString numberText(double v) const;
    Q_INVOKABLE double textToNumber(const QString &text) const;
    // NaN-safe number of a number or a text.
    Q_INVOKABLE double rval(const QVariant &value) const;
    // A size authored for 240 dpi, in logical pixels.
    Q_INVOKABLE double dp(double authored) const { return authored * m_scale; }

    // Reports and the enquiry
    // Builds the room schedule from the worksheet and sends it with this address.
    Q_INVOKABLE void emailData(const QString &email);
    // Sends one enquiry; the status fields follow as it goes.
    Q_INVOKABLE void enqx(const QString &msg, const QString &eml);
    // The bill for the worksheet now and this second of the minute (0 to 59).
    Q_INVOKABLE QString billText(int second) const;
    Q_INVOKABLE void shareBill(const QString &text);
    // Builds the stage totals text from the worksheet now and shares it.
    Q_INVOKABLE void shareStageTotals();
    // One map {heading, name, wholeHouse, column, cells, subtotal, labour, total, totalText,
    // fraction} per stage, then one for all stages (wholeHouse true); cells names the subtotal,
    // labour and total cells; fraction is the total over the dearest stage's, 0 to 1.
    Q_INVOKABLE QVariantList stageFigures() const;
    Q_INVOKABLE QString moneyText(double amount) const;

    // The name the estimate was last saved or loaded under; empty while it has none. The full
    // bill is headed with it.
    QString estimateName() const { return m_estimateName; }
    void setEstimateName(const QString &name) { m_estimateName = name; }
    // The rows of the home screen whose commit the worksheet took last, for what the full
    // bill's room schedule shows of a size that is no number; null before any commit.
    const korvane::RoomForm *lastForm() const;
    void setLastForm(HomeForm *form);
    // How the figure of one cell ("D39", "E213") was worked out, as the explanation screen shows
    // it: {found, cell, name, stage, valueText, words, expression, withNumbers, terms, priced,
    // costText, labourText}; each term {name, cell, valueText, derived}, derived when it has an
    // explanation of its own. found is false for a cell that no rule computes.
    Q_INVOKABLE QVariantMap explainCell(const QString &cell) const;
    Platform *platform() const;
    void setPlatform(Platform *platform);

signals:
    void valxChanged();
    void sentxChanged();
    void sentxvizChanged();
    void sentxmsgChanged();
    void sentxstatusChanged();
    void widthChanged();
    void pricesNoticeChanged();
    // A call from a screen that could not be carried out, in a sentence.
    void errorOccurred(const QString &message);
    // After every run of the chain (a commit, prepare, a reset).
    void recalculated();
    void platformChanged();  // reports and the enquiry

private:
    // Whatever ran, valx may have moved; the display bindings hear of it only if it did.
    void afterChain(const std::optional<std::string> &before);
    void setPricesNotice(const QString &notice);
    // Keeps the book the estimate now prices with, for the next start.
    void keepPrices();

    korvane::Estimate m_estimate;  // the engine owns every cell; Main only forwards
    ResetForm *m_riset;
    AppSettings *m_settings;
    korvane::PriceStore m_priceStore;
    PricesForm *m_prices;
    QString m_pricesNotice;
    bool m_complete = false;
    bool m_sentx = false;
    bool m_sentxviz = false;
    QString m_sentxmsg;
    QString m_sentxstatus;
    int m_width = 0;
    double m_scale = 1.0;

    // Reports and the enquiry
    EnquirySender *makeEnquirySender();
    Platform *makeDesktopPlatform();
    EnquirySender *m_enquiry = makeEnquirySender();
    Platform *m_desktop = makeDesktopPlatform();
    QPointer<Platform> m_platform;
    QString m_estimateName;
    QPointer<HomeForm> m_lastForm;  // one set from outside; the desktop's when unset or gone
};

// QML's name for the one Main. Qt 6.4 builds a singleton with its default constructor whenever
// the type has one, and Main has one (tests make their own), so the registration goes through
// this wrapper, whose create is always used.
struct MainSingleton {
    Q_GADGET
    QML_FOREIGN(Main)
    QML_NAMED_ELEMENT(Main)
    QML_SINGLETON
public:
    static Main *create(QQmlEngine *engine, QJSEngine *js) { return Main::create(engine, js); }
};
