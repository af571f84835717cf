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
#include "reports/estimatereports.h"
#include "prices/keptprices.h"
#include "resetform.h"
#include "settings/appsettings.h"

class QJSEngine;
class QQmlEngine;
#include "enquiry/enquirystatus.h"  // a Q_PROPERTY type must be complete for moc
#include "platform/platform.h"  // a Q_PROPERTY type must be complete for moc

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
    Q_PROPERTY(QString valx READ valx NOTIFY valxChanged FINAL)
    Q_PROPERTY(bool hasValx READ hasValx NOTIFY hasValxChanged FINAL)
    // False while valx holds "$NaN" or an infinity: some room size is not a number.
    Q_PROPERTY(bool valxIsNumber READ valxIsNumber NOTIFY valxIsNumberChanged FINAL)
    // What the screen shows for the total: valx, or a short warning in place of "$NaN" or of a
    // total worked out from a size that cannot be one.
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalTextChanged FINAL)
    // True while totalText is the total as a price, false while it warns or there is none; it
    // moves only with totalText.
    Q_PROPERTY(bool totalIsPrice READ totalIsPrice NOTIFY totalTextChanged FINAL)
    // The ticked rooms whose length or width is no usable size (no number, infinite or negative),
    // by name, joined by ", "; empty when every ticked room has a size. The report screens warn
    // with it.
    Q_PROPERTY(QString badSizeRooms READ badSizeRooms NOTIFY badSizeRoomsChanged FINAL)

    // The latest enquiry: whether it waits and how the last one ended (sentx and its fields).
    Q_PROPERTY(EnquiryStatus *enquiry READ enquiry CONSTANT FINAL)

    Q_PROPERTY(ResetForm *riset READ riset CONSTANT FINAL)
    Q_PROPERTY(AppSettings *settings READ settings CONSTANT FINAL)
    // The price book in use, its fields and its priced rows for the prices screen.
    Q_PROPERTY(PricesForm *prices READ prices CONSTANT FINAL)
    // The book kept for the next start, and the notice when it could not be used or kept.
    Q_PROPERTY(KeptPrices *keptPrices READ keptPrices CONSTANT FINAL)
    // The window's width in logical pixels; screens scale their header pictures by it.
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY widthChanged FINAL)
    // Where the splash screen lives, or empty while the app has none.
    Q_PROPERTY(QUrl splashScreenUrl READ splashScreenUrl CONSTANT FINAL)
    // The bill, the stage figures and the explanations of the estimate now, and their sharing.
    Q_PROPERTY(EstimateReports *reports READ reports CONSTANT FINAL)
    // The share sheet, composer and opener; a test may put a recording platform here.
    Q_PROPERTY(Platform *platform READ platform WRITE setPlatform NOTIFY platformChanged FINAL)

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
    bool totalIsPrice() const;
    QString badSizeRooms() const;

    EnquiryStatus *enquiry() const { return m_enquiry; }

    ResetForm *riset() const { return m_riset; }
    AppSettings *settings() const { return m_settings; }
    PricesForm *prices() const { return m_prices; }
    KeptPrices *keptPrices() const { return m_keptPrices; }
    EstimateReports *reports() const { return m_reports; }
    int width() const { return m_width; }
    void setWidth(int w);
    QUrl splashScreenUrl() const;

    // A cell by name ("D39"): a number, a text, or undefined for a name outside the grid.
    Q_INVOKABLE QVariant cell(const QString &name) const;
    // Writes a number or a text; false (and nothing written) for an unknown name or a value
    // that is neither. The answer is the caller's to check: nothing else tells of a refusal.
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

    // Builds the room schedule from the worksheet and sends it with this address.
    // The person's own question, when given, follows the schedule after a blank line.
    Q_INVOKABLE void emailData(const QString &email, const QString &question = QString());
    // Why the address cannot be sent from (the server would refuse it), or "".
    Q_INVOKABLE QString emailError(const QString &email) const;

    // A save renamed from the saved-estimates tab: rows that went by the old name go by the new
    // one, on every screen (estimateRenamed, which each HomeForm hears), so their next save
    // replaces that file.
    Q_INVOKABLE void noteSaveRenamed(const QString &from, const QString &to);
    Platform *platform() const;
    void setPlatform(Platform *platform);

signals:
    // Each of the five figures of the total notifies alone, and only when it changed: a keystroke
    // that leaves the header's text as it was lays nothing out again.
    void valxChanged();
    void hasValxChanged();
    void valxIsNumberChanged();
    void totalTextChanged();
    void badSizeRoomsChanged();
    void widthChanged();
    // After every run of the chain (a commit, prepare, a reset).
    void recalculated();
    void platformChanged();  // reports and the enquiry
    void estimateRenamed(const QString &from, const QString &to);

private:
    // Whatever ran, valx may have moved; the display bindings hear of it only if it did.
    void afterChain(const std::optional<std::string> &before);
    // Notifies valx when it moved (a reset says so whatever it was), and each other figure of
    // the total that differs from what the screens were last told.
    void publishTotals(bool valxMoved);
    struct ShownTotals {
        bool hasValx = false;
        bool valxIsNumber = false;
        QString totalText;
        QString badSizeRooms;
    } m_shown;

    korvane::Estimate m_estimate;  // the engine owns every cell; Main only forwards
    ResetForm *m_riset;
    AppSettings *m_settings;
    EnquiryStatus *m_enquiry;
    KeptPrices *m_keptPrices;
    PricesForm *m_prices;
    EstimateReports *m_reports;
    bool m_complete = false;
    int m_width = 0;

    // Reports and the enquiry
    Platform *makeDesktopPlatform();
    Platform *m_desktop = makeDesktopPlatform();
    QPointer<Platform> m_platform;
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
