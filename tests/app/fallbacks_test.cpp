// What the app does when the thing asked for cannot be done as asked, in the real window: a save
// that will not open, figures from a size that is no number about to leave the app, and a
// desktop with no program to hand a call, a message, a mail or a page to.
#include "appwindowtest.h"
#include "desktophandlers.h"

#include "enquiryserverprocess.h"
#include "enquirystore.h"
#include "handoff.h"
#include "platform/recordingplatform.h"

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using uidriver::get;

namespace {

QString sentence(korvane::HandOff kind)
{
    const std::string_view s = korvane::noProgramSentence(kind);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Stands in for a desktop's dialler.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

QRectF boxIn(QQuickItem *item, QQuickItem *view)
{
    return item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
}

class FallbacksTest : public AppWindowTest {
public:
    // The enquiry goes to a real server of this run; settings are read when Main is made.
    static void SetUpTestSuite()
    {
        s_server = new EnquiryServerProcess();
        ASSERT_FALSE(s_server->endpoint().isEmpty()) << qPrintable(s_server->error());
        qputenv("KORVANE_ENQUIRY_ENDPOINT", s_server->endpoint().toEncoded());
    }
    static void TearDownTestSuite()
    {
        qunsetenv("KORVANE_ENQUIRY_ENDPOINT");
        delete s_server;
        s_server = nullptr;
    }

protected:
    static inline EnquiryServerProcess *s_server = nullptr;

    static std::size_t enquiriesStored()
    {
        return korvane::EnquiryStore(s_server->databasePath().toStdString(), korvane::EnquiryStore::Open::ExistingOnly).all().size();
    }
    QString savesFolder() const { return qEnvironmentVariable("KORVANE_DATA_DIR") + QStringLiteral("/myHistory"); }
    void writeSave(const QString &fname, const QByteArray &bytes, int minutesOld)
    {
        ASSERT_TRUE(QDir().mkpath(savesFolder()));
        QFile f(savesFolder() + u'/' + fname);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        // The bytes reach the file first: a write flushed after the time would stamp it now.
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesOld), QFileDevice::FileModificationTime));
    }
    void sizeMainBedroom(const QString &length)
    {
        QQuickItem *room = get(home, QStringLiteral("DE20T"));
        if (!get(room, QStringLiteral("enbl"))->property("checked").toBool())
            uidriver::click(get(room, QStringLiteral("enbl")));
        for (const char *field : {"len", "wid"})
            get(room, QString::fromLatin1(field))->setProperty("text", QString());
        uidriver::type(get(room, QStringLiteral("len")), length);
        uidriver::type(get(room, QStringLiteral("wid")), QStringLiteral("3"));
    }
    QQuickItem *openReport(const char *button)
    {
        uidriver::click(get(home, QStringLiteral("menuBackBtn")));
        EXPECT_TRUE(uidriver::settle(homeStack));
        uidriver::click(get(top(homeStack), QString::fromLatin1(button)));
        EXPECT_TRUE(uidriver::settle(homeStack));
        return top(homeStack);
    }
    void backHome()
    {
        while (depth(homeStack) > 1) {
            uidriver::click(get(top(homeStack), QStringLiteral("backBtn")));
            ASSERT_TRUE(uidriver::settle(homeStack));
        }
    }
};

// A save that cannot be loaded, chosen on History, keeps the user on History: the reason stands
// under its row, in view even from the bottom edge of the list, and the estimate is untouched.
TEST_F(FallbacksTest, HistoryOpenThatFailsStaysOnHistoryWithTheReason)
{
    sizeMainBedroom(QStringLiteral("4"));
    const QString totalBefore = main->valx();
    // Enough saves that the list scrolls; the failing one is the oldest, so it is listed last.
    for (int i = 0; i < 12; ++i)
        writeSave(QStringLiteral("KORVANE-good %1-HISTORY.txt").arg(i), "4-3-true", i + 1);
    const struct {
        const char *name;
        QByteArray bytes;
        bool removeAfterListing;
    } cases[] = {
        {"not UTF-8", "4-3-true-\xff\xfe", false},
        {"too large", QByteArray(128 * 1024, '4'), false},
        {"gone", "4-3-true", true},
    };
    QQuickItem *historyStack = get(window, QStringLiteral("historyStack"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString fname = QStringLiteral("KORVANE-bad-HISTORY.txt");
        writeSave(fname, c.bytes, 1000);
        uidriver::click(get(window, QStringLiteral("homeTab")));
        uidriver::click(get(window, QStringLiteral("historyTab")));
        ASSERT_TRUE(uidriver::settle(historyStack));
        QQuickItem *history = top(historyStack);
        QQuickItem *list = get(history, QStringLiteral("historyList"));
        list->setProperty("contentY", list->property("contentHeight").toDouble() - list->height());
        QQuickItem *row = nullptr;
        ASSERT_TRUE(uidriver::waitFor([&] {
            for (QQuickItem *r : list->property("contentItem").value<QQuickItem *>()->childItems())
                if (r->property("fileName").toString() == fname && r->isVisible())
                    row = r;
            return row != nullptr;
        }, "the row of the bad save"));
        // Its bottom edge on the list's: what appears under it starts out of view.
        list->setProperty("contentY", list->property("contentY").toDouble() + boxIn(row, list).bottom() - list->height());
        ASSERT_TRUE(uidriver::nextFrame(window));
        if (c.removeAfterListing)
            ASSERT_TRUE(QFile::remove(savesFolder() + u'/' + fname));

        uidriver::click(row);
        ASSERT_TRUE(uidriver::settle(historyStack));
        EXPECT_EQ(depth(historyStack), 1) << "an empty form was opened";
        EXPECT_EQ(top(historyStack), history);
        QQuickItem *reason = get(row, QStringLiteral("openProblem"));
        ASSERT_TRUE(uidriver::waitFor([reason] { return reason->isVisible(); }, "the reason under the row"));
        EXPECT_FALSE(reason->property("text").toString().isEmpty());
        ASSERT_TRUE(uidriver::nextFrame(window));
        ASSERT_TRUE(uidriver::nextFrame(window));
        const QRectF box = boxIn(reason, list);
        EXPECT_GE(box.top(), 0);
        EXPECT_LE(box.bottom(), list->height() + 0.5) << "the reason is below the list's edge";
        EXPECT_EQ(main->valx(), totalBefore);
        QFile::remove(savesFolder() + u'/' + fname);
    }
    QDir(savesFolder()).removeRecursively();
}

// Figures from a size that is no number are asked about before each way they leave the app;
// nothing leaves until "… anyway", and with good sizes nothing is asked.
TEST_F(FallbacksTest, ShareExportAndSendAskFirstWhenASizeIsNoNumber)
{
    RecordingPlatform recorder;
    main->setPlatform(&recorder);
    struct Way {
        const char *name, *report, *verb;
        std::function<void(QQuickItem *)> start;  // on the report just opened; empty: entering starts it
        std::function<bool()> done;
    };
    const auto recorded = [&recorder](const char *kind) {
        return [&recorder, kind] {
            return recorder.calls().size() == 1 && recorder.calls()[0].kind == QLatin1String(kind);
        };
    };
    std::size_t storedBefore = 0;
    const Way ways[] = {
        {"bill share", "billBtn", "share", [](QQuickItem *r) { uidriver::click(get(r, QStringLiteral("shareBtn"))); }, recorded("share")},
        {"stage totals on entering", "costsBtn", "share", nullptr, recorded("share")},
        {"full bill export", "fullBillBtn", "export",
         [](QQuickItem *r) {
             uidriver::click(get(r, QStringLiteral("exportBtn")));
             QQuickItem *pdf = get(r, QStringLiteral("exportPdf"));
             ASSERT_TRUE(uidriver::waitFor([pdf] { return pdf->isVisible(); }, "the export menu"));
             uidriver::click(pdf);
         },
         recorded("file")},
        {"enquiry", "billBtn", "send",
         [&storedBefore](QQuickItem *r) {
             storedBefore = enquiriesStored();
             uidriver::click(get(r, QStringLiteral("panelToggle")));
             QQuickItem *panel = get(r, QStringLiteral("emlholder"));
             uidriver::type(get(panel, QStringLiteral("fnamex")), QStringLiteral("me@example.org"));
             uidriver::click(get(panel, QStringLiteral("txt1")));
         },
         [this, &storedBefore] { return main->enquiry()->sentxviz() && enquiriesStored() == storedBefore + 1; }},
    };
    for (const char *length : {"4,5", "4.5"}) {
        const bool bad = QLatin1String(length) == QLatin1String("4,5");
        sizeMainBedroom(QString::fromLatin1(length));
        for (const Way &w : ways) {
            SCOPED_TRACE(std::string(w.name) + " with " + length);
            recorder.clear();
            QQuickItem *report = openReport(w.report);
            if (w.start)
                w.start(report);
            QQuickItem *goOn = get(report, QStringLiteral("sizeGoOn"));
            if (bad) {
                ASSERT_TRUE(uidriver::waitFor([goOn] { return goOn->isVisible(); }, "the question"));
                const QString question = get(report, QStringLiteral("sizeQuestion"))->property("text").toString();
                EXPECT_EQ(question, QStringLiteral("The size of MAIN BEDROOM cannot be used; %1 anyway?").arg(QLatin1String(w.verb)));
                EXPECT_TRUE(recorder.calls().empty()) << "handed on before the answer";
                EXPECT_FALSE(main->enquiry()->sentxviz());
                EXPECT_TRUE(main->enquiry()->sentxstatus().isEmpty()) << "sent before the answer";
                uidriver::click(goOn);
            } else {
                EXPECT_FALSE(goOn->isVisible()) << "asked with good sizes";
            }
            EXPECT_TRUE(uidriver::waitFor(w.done, w.name));
            EXPECT_FALSE(goOn->isVisible());
            if (QObject *sheet = window->findChild<QObject *>(QStringLiteral("shareSheet")); sheet && sheet->property("visible").toBool())
                QTest::keyClick(window, Qt::Key_Escape);
            backHome();
        }
    }
    main->setPlatform(nullptr);
}

// "Go back and fix" hands nothing on and returns to the estimator, where the size is typed.
TEST_F(FallbacksTest, GoBackAndFixReturnsToTheEstimatorWithNothingShared)
{
    RecordingPlatform recorder;
    main->setPlatform(&recorder);
    sizeMainBedroom(QStringLiteral("4,5"));
    QQuickItem *bill = openReport("billBtn");
    uidriver::click(get(bill, QStringLiteral("shareBtn")));
    QQuickItem *goBack = get(bill, QStringLiteral("sizeGoBack"));
    ASSERT_TRUE(uidriver::waitFor([goBack] { return goBack->isVisible(); }, "the question"));
    uidriver::click(goBack);
    ASSERT_TRUE(uidriver::settle(homeStack));
    EXPECT_EQ(top(homeStack), home);
    EXPECT_TRUE(recorder.calls().empty());
    main->setPlatform(nullptr);
}

// A desktop with no program at all for addresses: nothing on the PATH, no browser named.
class NoHandlers {
public:
    NoHandlers()
    {
        for (const char *name : {"PATH", "BROWSER", "DEFAULT_BROWSER"})
            m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("PATH", m_emptyFolder.path().toLocal8Bit());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }
    ~NoHandlers()
    {
        for (const auto &s : m_saved)
            s.wasSet ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }

private:
    struct Saved {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    QTemporaryDir m_emptyFolder;
    std::vector<Saved> m_saved;
};

// Each contact action that finds no program says so where it was pressed and puts the address or
// number on the clipboard; one that finds a program says nothing.
TEST_F(FallbacksTest, ContactActionsWithoutAProgramCopyAndSaySo)
{
    auto none = std::make_unique<NoHandlers>();
    AppSettings *s = main->settings();
    const struct {
        const char *button;
        QString copied;
        korvane::HandOff kind;
    } cases[] = {
        {"telBtn", s->makerPhoneNumber(), korvane::HandOff::Phone},
        {"smsBtn", s->makerPhoneNumber(), korvane::HandOff::ShortMessage},
        {"twBtn", s->makerTwitterPage(), korvane::HandOff::WebPage},
        {"fbBtn", s->makerFacebookPage(), korvane::HandOff::WebPage},
        {"emailBtn", s->makerEmailAddress(), korvane::HandOff::MailAddress},
        {"webBtn", s->makerWebAddress(), korvane::HandOff::WebPage},
    };
    uidriver::click(get(window, QStringLiteral("contactTab")));
    QQuickItem *contactStack = get(window, QStringLiteral("contactStack"));
    ASSERT_TRUE(uidriver::settle(contactStack));
    QQuickItem *contact = top(contactStack);
    QQuickItem *message = get(contact, QStringLiteral("handOffMessage"));
    QQuickItem *flick = get(contact, QStringLiteral("contactFlick"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        uidriver::click(get(contact, QString::fromLatin1(c.button)));
        ASSERT_TRUE(uidriver::waitFor([message] { return message->isVisible(); }, "the sentence"));
        EXPECT_EQ(message->property("text").toString(), sentence(c.kind));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied);
        ASSERT_TRUE(uidriver::nextFrame(window));
        ASSERT_TRUE(uidriver::nextFrame(window));
        EXPECT_LE(boxIn(message, flick).bottom(), flick->height() + 0.5);
        EXPECT_GE(boxIn(message, flick).top(), 0);
    }

    // With a program for the scheme the call goes to it and the sentence goes away; the desktop's
    // table is read by its own tool, which is on the PATH again.
    none.reset();
    DesktopHandlers handlers({QStringLiteral("tel")});
    OpenedUrls dialler;
    QDesktopServices::setUrlHandler(QStringLiteral("tel"), &dialler, "open");
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    uidriver::click(get(contact, QStringLiteral("telBtn")));
    ASSERT_TRUE(uidriver::nextFrame(window));
    QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
    EXPECT_EQ(dialler.urls, QList<QUrl>{QUrl(QStringLiteral("tel:") + s->makerPhoneNumber())});
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// The share sheet's "Send by e-mail" without a mail program: the sheet stays open, says the text
// was copied, and the clipboard holds the shared text.
TEST_F(FallbacksTest, ShareSheetMailWithoutAProgramCopiesTheText)
{
    const NoHandlers none;
    QQuickItem *bill = openReport("billBtn");
    uidriver::click(get(bill, QStringLiteral("shareBtn")));
    QQuickItem *mail = get(window, QStringLiteral("shareMail"));
    ASSERT_TRUE(uidriver::waitFor([mail] { return mail->isVisible(); }, "the share sheet"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    uidriver::click(mail);
    QQuickItem *outcome = get(window, QStringLiteral("shareOutcome"));
    ASSERT_TRUE(uidriver::waitFor([outcome] { return outcome->isVisible(); }, "the sentence"));
    EXPECT_EQ(outcome->property("text").toString(), sentence(korvane::HandOff::MailText));
    EXPECT_TRUE(mail->isVisible()) << "the sheet closed as if mailed";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), bill->property("textx").toString());
    QTest::keyClick(window, Qt::Key_Escape);
}

}  // namespace

#include "fallbacks_test.moc"
