#include "billpdf.h"

#include "billpdflayout.h"
#include "billpdfplan.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace korvane {

namespace {

constexpr int kResolution = 300;

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The app's own faces, registered once under their family; the PDF writer embeds what it draws.
QString billFontFamily()
{
    static const QString family = [] {
        QString name;
        for (const char *file : {":/Korvane/BillPdf/fonts/OpenSans-Regular.ttf", ":/Korvane/BillPdf/fonts/OpenSans-Bold.ttf"}) {
            QFile f(QString::fromLatin1(file));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const int id = QFontDatabase::addApplicationFontFromData(f.readAll());
            if (id >= 0 && name.isEmpty() && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                name = QFontDatabase::applicationFontFamilies(id).first();
        }
        return name;
    }();
    return family;
}

}  // namespace

bool ensureGuiApplication(QString *why)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return true;
    if (QCoreApplication::instance()) {
        if (why)
            *why = QStringLiteral("a PDF needs a graphical application object");
        return false;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "korvane";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

bool writeBillPdf(const BillDocument &doc, QIODevice &device)
{
    QPdfWriter writer(&device);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 12),
                                     QPageLayout::Millimeter));
    writer.setTitle(qs(kBillTitle) + QStringLiteral(": ") + qs(doc.estimateName));
    writer.setCreator(qs(doc.makerName));

    QFont base(billFontFamily().isEmpty() ? QStringLiteral("Sans") : billFontFamily());
    base.setPointSizeF(9);
    // Latin text needs no shaping; without it no ligature reaches the text layer, so a search
    // for "fitting" finds it.
    base.setStyleStrategy(QFont::PreferNoShaping);
    const QRect page = writer.pageLayout().paintRectPixels(kResolution);
    BillPages pages = layOutBill(doc, base, writer, page.size());
    const bool plan = hasPlanPage(doc.plan);
    pages.extraPages = plan ? 1 : 0;

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (std::size_t p = 0; p < pages.pages.size(); ++p) {
        if (p > 0 && !writer.newPage())
            return false;
        drawBillPage(painter, pages, p);
    }
    if (plan) {
        if (!writer.newPage())
            return false;
        drawPlanPage(painter, pages, doc.plan, pages.pages.size());
    }
    return painter.end();
}

FileWriteResult writeBillPdf(const BillDocument &doc, const std::string &path)
{
    auto failure = [&](const QString &why) { return fileFailure("write", path, FileError::Other, why.toStdString()); };
    QString why;
    if (!ensureGuiApplication(&why))
        return failure(why);
    // Drawn in memory first, then written by the program's one writer of files, so that what
    // stands at the path (a device, a link) is judged as for every other file.
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (!writeBillPdf(doc, out))
        return failure(QStringLiteral("the PDF could not be drawn"));
    return writeFileAtomically(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace korvane
