#pragma once
// The QML names of the classes that the folders' libraries hold. The module's type registration
// reads only the module's own sources, so each class from a library is named to QML here, once,
// with what QML may and may not do with it.

#include <QtQml/qqml.h>

#include "main.h"
#include "accessibility/typingpause.h"
#include "compare/savecomparison.h"
#include "enquiry/enquirystatus.h"
#include "fullbill/fullbill.h"
#include "home/homeform.h"
#include "home/homeformrow.h"
#include "home/workkeeper.h"
#include "home/houseplanmodel.h"
#include "prices/keptprices.h"
#include "prices/pricesform.h"
#include "records/recordlist.h"
#include "reports/estimatereports.h"

#include "settings/appsettings.h"
#include "settings/firstrunhelp.h"
#include "contact/contactactions.h"
#include "contact/contactways.h"
#include "platform/desktopplatform.h"
#include "storage/history.h"
#include "storage/historymodel.h"
#include "storage/savesharing.h"
#include "platform/platform.h"
#include "platform/recordingplatform.h"
#include "theme/headerbarlayout.h"
#include "theme/theme.h"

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

// Main's estimate part, whose properties QML reads as Main's own (Main.valx).
struct EstimateStateForeign {
    Q_GADGET
    QML_FOREIGN(EstimateState)
    QML_ANONYMOUS
};

struct AppSettingsForeign {
    Q_GADGET
    QML_FOREIGN(AppSettings)
    QML_NAMED_ELEMENT(AppSettings)
    QML_UNCREATABLE("Main.settings holds the settings of this run")
};

// One for the window: the help sheet shows it, the report menu asks for it again.
struct FirstRunHelpForeign {
    Q_GADGET
    QML_FOREIGN(FirstRunHelp)
    QML_NAMED_ELEMENT(FirstRunHelp)
    QML_SINGLETON
};

struct PlatformForeign {
    Q_GADGET
    QML_FOREIGN(Platform)
    QML_NAMED_ELEMENT(Platform)
    QML_UNCREATABLE("Platform is an interface; Main holds the one in use")
};

struct DesktopPlatformForeign {
    Q_GADGET
    QML_FOREIGN(DesktopPlatform)
    QML_NAMED_ELEMENT(DesktopPlatform)
    QML_UNCREATABLE("Main creates the desktop platform")
};

// Tests make one and hand it to Main.platform, so it stays creatable.
struct RecordingPlatformForeign {
    Q_GADGET
    QML_FOREIGN(RecordingPlatform)
    QML_NAMED_ELEMENT(RecordingPlatform)
};

struct PlatformCallForeign {
    Q_GADGET
    QML_FOREIGN(PlatformCall)
    QML_VALUE_TYPE(platformCall)
};

// Each header bar skin makes one to place its parts.
struct HeaderBarLayoutForeign {
    Q_GADGET
    QML_FOREIGN(HeaderBarLayout)
    QML_NAMED_ELEMENT(HeaderBarLayout)
};

struct HeaderBoxForeign {
    Q_GADGET
    QML_FOREIGN(HeaderBox)
    QML_VALUE_TYPE(headerBox)
};

struct ThemeForeign {
    Q_GADGET
    QML_FOREIGN(Theme)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
};

struct TabMetricsForeign {
    Q_GADGET
    QML_FOREIGN(TabMetrics)
    QML_VALUE_TYPE(tabMetrics)
};

struct HistoryForeign {
    Q_GADGET
    QML_FOREIGN(History)
    QML_NAMED_ELEMENT(History)
    QML_SINGLETON
};

struct HistoryModelForeign {
    Q_GADGET
    QML_FOREIGN(HistoryModel)
    QML_NAMED_ELEMENT(HistoryModel)
};

// Each screen that shares or opens save files makes its own.
struct SaveSharingForeign {
    Q_GADGET
    QML_FOREIGN(SaveSharing)
    QML_NAMED_ELEMENT(SaveSharing)
};

struct ContactWaysForeign {
    Q_GADGET
    QML_FOREIGN(ContactWays)
    QML_NAMED_ELEMENT(ContactWays)
};

struct ContactActionsForeign {
    Q_GADGET
    QML_FOREIGN(ContactActions)
    QML_NAMED_ELEMENT(ContactActions)
    QML_SINGLETON
};

// The base class of the list models as a type QML tools can see, so that a HomeForm property is
// fully typed.
struct AbstractItemModelForeign {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

// Each home screen makes its own form, its rows and the keeper of its work.
struct HomeFormForeign {
    Q_GADGET
    QML_FOREIGN(HomeForm)
    QML_NAMED_ELEMENT(HomeForm)
};

struct SaveStepForeign {
    Q_GADGET
    QML_FOREIGN(SaveStep)
    QML_NAMED_ELEMENT(SaveStep)
    QML_UNCREATABLE("HomeForm.saving is each form's own")
};

struct LoadStepForeign {
    Q_GADGET
    QML_FOREIGN(LoadStep)
    QML_NAMED_ELEMENT(LoadStep)
    QML_UNCREATABLE("HomeForm.loading is each form's own")
};

struct TypingPauseForeign {
    Q_GADGET
    QML_FOREIGN(TypingPause)
    QML_NAMED_ELEMENT(TypingPause)
};

struct HomeFormRowForeign {
    Q_GADGET
    QML_FOREIGN(HomeFormRow)
    QML_NAMED_ELEMENT(HomeFormRow)
};

struct PlanRoomsModelForeign {
    Q_GADGET
    QML_FOREIGN(PlanRoomsModel)
    QML_ANONYMOUS
};

struct HousePlanModelForeign {
    Q_GADGET
    QML_FOREIGN(HousePlanModel)
    QML_NAMED_ELEMENT(HousePlanModel)
};

struct WorkKeeperForeign {
    Q_GADGET
    QML_FOREIGN(WorkKeeper)
    QML_NAMED_ELEMENT(WorkKeeper)
};

struct PricesFormForeign {
    Q_GADGET
    QML_FOREIGN(PricesForm)
    QML_NAMED_ELEMENT(PricesForm)
    QML_UNCREATABLE("Main.prices is the one PricesForm")
};

struct KeptPricesForeign {
    Q_GADGET
    QML_FOREIGN(KeptPrices)
    QML_NAMED_ELEMENT(KeptPrices)
    QML_UNCREATABLE("Main.keptPrices is the one KeptPrices")
};

struct EstimateReportsForeign {
    Q_GADGET
    QML_FOREIGN(EstimateReports)
    QML_NAMED_ELEMENT(EstimateReports)
    QML_UNCREATABLE("Main.reports is the one EstimateReports")
};

// The typed lists the screens are given; a delegate reads a record's properties as its roles.
struct RecordListForeign {
    Q_GADGET
    QML_FOREIGN(RecordList)
    QML_ANONYMOUS
};

struct ComparedAmountsForeign {
    Q_GADGET
    QML_FOREIGN(ComparedAmounts)
    QML_VALUE_TYPE(comparedAmounts)
};

struct CellExplanationForeign {
    Q_GADGET
    QML_FOREIGN(CellExplanation)
    QML_NAMED_ELEMENT(CellExplanation)
    QML_UNCREATABLE("Main.reports.explainCell makes each explanation")
};

struct StageFiguresForeign {
    Q_GADGET
    QML_FOREIGN(StageFigures)
    QML_NAMED_ELEMENT(StageFigures)
    QML_UNCREATABLE("Main.reports.stageFigures makes them")
};

struct StageFigureForeign {
    Q_GADGET
    QML_FOREIGN(StageFigure)
    QML_VALUE_TYPE(stageFigure)
};

struct FileActionForeign {
    Q_GADGET
    QML_FOREIGN(FileAction)
    QML_VALUE_TYPE(fileAction)
};

struct SaveComparisonForeign {
    Q_GADGET
    QML_FOREIGN(SaveComparison)
    QML_NAMED_ELEMENT(SaveComparison)
};

struct FullBillForeign {
    Q_GADGET
    QML_FOREIGN(FullBill)
    QML_NAMED_ELEMENT(FullBill)
};

struct EnquiryStatusForeign {
    Q_GADGET
    QML_FOREIGN(EnquiryStatus)
    QML_NAMED_ELEMENT(EnquiryStatus)
    QML_UNCREATABLE("Main.enquiry is the one EnquiryStatus")
};
