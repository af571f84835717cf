// The hello-world floor: start-up to the first frame, the resident memory after it, and
// keystrokes into a text field shown by a label, measured exactly as korvane-app-bench measures
// the app. With --startup it ends at the first frame (for start-up runs and callgrind).
#include "measure.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool startupOnly = argc > 1 && std::strcmp(argv[1], "--startup") == 0;
    const int keystrokes = argc > 1 && !startupOnly ? std::max(10, atoi(argv[1])) : 400;
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    double firstFrameMs = -1;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [&](QObject *root) {
        if (auto *w = qobject_cast<QQuickWindow *>(root))
            noteFirstFrame(w, sinceStart, firstFrameMs, startupOnly);
    });
    engine.load(QUrl(QStringLiteral("qrc:/KorvaneHello/Hello.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window || !waitForFrame(window, 10000)) {
        std::fprintf(stderr, "the hello window showed no frame\n");
        return 1;
    }
    std::printf("start-up to first frame: %.3f ms\n", firstFrameMs);
    std::printf("resident memory after start-up: %ld KiB\n", residentKiB());

    window->requestActivate();
    QElapsedTimer waiting;
    waiting.start();
    while (!window->isActive() && waiting.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QObject *echo = window->findChild<QObject *>(QStringLiteral("echo"));
    if (!echo) {
        std::fprintf(stderr, "the hello window has no echo label\n");
        return 1;
    }
    KeystrokeTimes times;
    if (!timeKeystrokes(window, echo, keystrokes, 20, times))
        return 1;
    printKeystrokes("in the hello field", times);
    return 0;
}
