/*
 * Gives the screen tests a second source for what they check: texts and figures are worked out
 * afresh from the worksheet of the current Main, the one fillRooms commits into. A Main must
 * therefore exist before those calls, though not for the constructor. Mail links come back through
 * a URL handler into a list, and sent enquiries are read straight from the server's database.
 */
#include "reportstesthelper.h"

#include "platform/desktopplatform.h"
#include "enquiryserverprocess.h"
#include "home/homeform.h"
#include "main.h"
#include "platform/recordingplatform.h"
#include "resetform.h"
#include "settings/appsettings.h"

#include "enquiry.h"
#include "enquirystore.h"
#include "numtext.h"
#include "reports.h"

#include <QClipboard>
#include <QFile>
#include <QDesktopServices>
#include <QGuiApplication>

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Looked up on each call, since a new Main may replace the old one between test files and a kept
// reference would dangle.
const korvane::Worksheet &sheet()
{
    return Main::instance()->estimate().sheet();
}

std::string webAddress()
{
    return Main::instance()->settings()->makerWebAddress().toStdString();
}

}  // namespace

// The server is held by reference and must outlive this object. Qt calls the handler by its name,
// so "open" has to stay a slot taking a QUrl.
ReportsTestHelper::ReportsTestHelper(const EnquiryServerProcess &server, QObject *parent)
    : QObject(parent), m_server(server), m_recorder(new RecordingPlatform(this)), m_desktop(new DesktopPlatform(this))
{
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open");
}

ReportsTestHelper::~ReportsTestHelper()
{
    // The handler is registered for the whole process, so it must go before its object does.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
}

QObject *ReportsTestHelper::recorder() const { return m_recorder; }
QObject *ReportsTestHelper::desktop() const { return m_desktop; }
QString ReportsTestHelper::waitText() const { return fromUtf8(korvane::kEnquiryWaitText); }
QString ReportsTestHelper::successText() const { return fromUtf8(korvane::kEnquirySuccessText); }
QString ReportsTestHelper::errorText() const { return fromUtf8(korvane::kEnquiryErrorText); }

QString ReportsTestHelper::engineBillText(int second) const
{
    return fromUtf8(korvane::billText(sheet(), second, webAddress()));
}

QString ReportsTestHelper::engineStageTotalsText() const
{
    return fromUtf8(korvane::stageTotalsText(sheet(), webAddress()));
}

double ReportsTestHelper::cellNumber(const QString &cell) const
{
    const auto c = sheet().find(cell.toStdString());
    // NaN equals nothing, itself included, so a mistyped cell cannot pass an equality check.
    return c ? c->number() : qQNaN();
}

QString ReportsTestHelper::engineMoneyText(const QString &cell) const
{
    return fromUtf8(korvane::moneyText(cellNumber(cell)));
}

void ReportsTestHelper::fillRooms(double scale)
{
    HomeForm rooms(Main::instance());  // commits into the program's Main, rows 18 to 35 as 0 to 17
    // The scale applies to both sides, so 2 turns 4.5 by 4 into "9" by "8", four times the area.
    const auto size = [scale](double metres) { return QString::number(metres * scale); };
    rooms.edit(20 - 18, true, size(4.5), size(4));      // main bedroom
    rooms.edit(19 - 18, true, size(2.5), size(2));      // common bath
    rooms.edit(27 - 18, true, size(6), size(5));        // main lounge
    rooms.edit(29 - 18, true, size(4), size(3.5));      // kitchen
    rooms.edit(34 - 18, true, size(6), size(3));        // single garage
}

void ReportsTestHelper::clearRooms()
{
    Main::instance()->riset()->resetMoney();
}

QString ReportsTestHelper::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

QStringList ReportsTestHelper::storedEmails() const
{
    QStringList out;
    try {
        const korvane::EnquiryStore store(m_server.databasePath().toStdString(), korvane::EnquiryStore::Open::ExistingOnly);
        for (const auto &e : store.all())
            out << QString::fromStdString(e.email);
    } catch (const korvane::StoreError &) {
        // Nothing stored yet: the server creates its file with the first enquiry or at start.
    }
    return out;
}

QString ReportsTestHelper::tempFolder()
{
    // Made on the first call; later calls return the same folder.
    if (!m_temp)
        m_temp = std::make_unique<QTemporaryDir>();
    return m_temp->path();
}

bool ReportsTestHelper::writeText(const QString &path, const QString &text) const
{
    QFile f(path);
    // Compares UTF-8 bytes, not characters: "é" is one character but two bytes.
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

QString ReportsTestHelper::fileHead(const QString &path, int bytes) const
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.read(bytes)) : QString();
}
