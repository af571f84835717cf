// korvane-screenshots OUTDIR: renders every screen of the real app window offscreen, at phone
// size, as a new user would meet them, and saves one PNG per screen into OUTDIR.
#include "main.h"
#include "uidriver.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Korvane_AppPlugin)

namespace {

class Shooter {
public:
    Shooter(QQuickWindow *window, const QDir &dir) : m_window(window), m_dir(dir) {}

    bool shoot(const QString &name)
    {
        // Let bindings, layouts and any transition finish before the picture is taken.
        QTest::qWait(50);
        const QImage image = m_window->grabWindow();
        const QString path = m_dir.filePath(name + QStringLiteral(".png"));
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "Could not write %s\n", qPrintable(path));
            m_failed = true;
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }
    bool failed() const { return m_failed; }

private:
    QQuickWindow *m_window;
    QDir m_dir;
    bool m_failed = false;
};

QQuickItem *topOf(QQuickItem *stack) { return stack->property("currentItem").value<QQuickItem *>(); }

// Goes back to the stack's first screen through the screens' own back buttons.
void backToFirst(QQuickItem *stack)
{
    while (stack->property("depth").toInt() > 1) {
        uidriver::click(uidriver::get(topOf(stack), QStringLiteral("backBtn")));
        uidriver::settle(stack);
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    prepareApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane-screenshots OUTDIR\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "Cannot create %s\n", argv[1]);
        return 1;
    }

    QQmlApplicationEngine engine;
    QQuickWindow *window = uidriver::loadAppWindow(engine);
    if (!window)
        return 1;
    Shooter shooter(window, dir);
    QQuickItem *homeStack = uidriver::get(window, QStringLiteral("homeStack"));
    QQuickItem *home = topOf(homeStack);

    shooter.shoot(QStringLiteral("01-home-empty"));

    struct Entry {
        const char *rowId;
        const char *length;
        const char *width;
    };
    // The third length has a decimal comma: the field and the total show what is wrong.
    const Entry entries[] = {{"DE18T", "3.2", "2.4"}, {"DE19T", "2.5", "1.8"}, {"DE20T", "4,5", "4"}};
    for (const Entry &e : entries) {
        QQuickItem *row = uidriver::get(home, QString::fromLatin1(e.rowId));
        uidriver::click(uidriver::get(row, QStringLiteral("enbl")));
        uidriver::type(uidriver::get(row, QStringLiteral("len")), QString::fromLatin1(e.length));
        uidriver::type(uidriver::get(row, QStringLiteral("wid")), QString::fromLatin1(e.width));
    }
    uidriver::scrollIntoView(uidriver::get(home, QStringLiteral("DE18T")));
    shooter.shoot(QStringLiteral("02-home-error"));

    // The same rooms with the comma mended, so the reports have amounts to show.
    QQuickItem *mended = uidriver::get(uidriver::get(home, QStringLiteral("DE20T")), QStringLiteral("len"));
    uidriver::backspace(mended, 3);
    uidriver::type(mended, QStringLiteral("4.5"));
    window->contentItem()->forceActiveFocus();
    shooter.shoot(QStringLiteral("03-home-filled"));

    uidriver::click(uidriver::get(home, QStringLiteral("menuBackBtn")));
    uidriver::settle(homeStack);
    shooter.shoot(QStringLiteral("04-select"));

    const struct {
        const char *button;
        const char *shot;
    } reports[] = {{"billBtn", "05-bill"}, {"costsBtn", "06-costs"}};
    for (const auto &r : reports) {
        uidriver::click(uidriver::get(topOf(homeStack), QString::fromLatin1(r.button)));
        uidriver::settle(homeStack);
        if (homeStack->property("depth").toInt() != 3) {
            std::fprintf(stderr, "%s opened no screen\n", r.button);
            return 1;
        }
        shooter.shoot(QString::fromLatin1(r.shot));
        // Closes the share sheet that the stage costs screen raises as it opens.
        QTest::keyClick(window, Qt::Key_Escape);
        uidriver::click(uidriver::get(topOf(homeStack), QStringLiteral("backBtn")));
        uidriver::settle(homeStack);
    }
    backToFirst(homeStack);

    const struct {
        const char *tab;
        const char *shot;
    } tabs[] = {{"historyTab", "07-history"}, {"contactTab", "08-contact"}};
    for (const auto &t : tabs) {
        uidriver::click(uidriver::get(window, QString::fromLatin1(t.tab)));
        shooter.shoot(QString::fromLatin1(t.shot));
    }
    return shooter.failed() ? 1 : 0;
}
