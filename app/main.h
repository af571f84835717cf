#pragma once
// Main: the one application object, and the only door from QML to the estimate. It is the
// estimate with its totals (EstimateState), and holds the app's other state as typed parts.
//
// The program makes it once, before its first QML engine; every engine then gets that same
// object as the singleton Main (see create), and C++ reaches it as Main::instance().

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>

#include "estimatestate.h"
#include "prices/pricesform.h"
#include "reports/estimatereports.h"
#include "prices/keptprices.h"
#include "resetform.h"
#include "settings/appsettings.h"

#include "enquiry/enquirystatus.h"  // a Q_PROPERTY type must be complete for moc
#include "platform/platform.h"

class QJSEngine;
class QQmlEngine;

class Main : public EstimateState {
    Q_OBJECT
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
    [[nodiscard]] Q_INVOKABLE bool setCell(const QString &name, const QVariant &value);

    Q_INVOKABLE void prepare();
    Q_INVOKABLE void init();
    // Runs init once, when the first frame is on screen; no recalculation at start.
    Q_INVOKABLE void applicationCompleteHandler();
    bool isComplete() const { return m_complete; }

    // NaN-safe number of a number or a text.
    Q_INVOKABLE double rval(const QVariant &value) const;

    // A save renamed from the saved-estimates tab: rows that went by the old name go by the new
    // one, on every screen (estimateRenamed, which each HomeForm hears), so their next save
    // replaces that file.
    Q_INVOKABLE void noteSaveRenamed(const QString &from, const QString &to);
    Platform *platform() const;
    void setPlatform(Platform *platform);

signals:
    void widthChanged();
    void platformChanged();  // reports and the enquiry
    void estimateRenamed(const QString &from, const QString &to);

private:
    ResetForm *m_riset;
    AppSettings *m_settings;
    EnquiryStatus *m_enquiry;
    KeptPrices *m_keptPrices;
    PricesForm *m_prices;
    EstimateReports *m_reports;
    bool m_complete = false;
    int m_width = 0;

    Platform *m_desktop;
    QPointer<Platform> m_platform;
};

