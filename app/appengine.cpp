#include "appengine.h"
#include "appsetup.h"

#include <QQmlComponent>
#include <QQuickWindow>

#include <cstdio>

AppEngine::AppEngine(QObject *parent) : QQmlEngine(parent) { prepareEngine(*this); }

AppEngine::~AppEngine()
{
    // Before the engine's own end takes the singletons and contexts its bindings read.
    delete m_root.data();
}

QQuickWindow *AppEngine::load()
{
    const QUrl url(QStringLiteral("qrc:/Korvane/App/qml/AppWindow.qml"));
    if (m_root)
        return nullptr;
    QQmlComponent component(this, url);
    QObject *root = component.isReady() ? component.beginCreate(rootContext()) : nullptr;
    if (root) {
        m_root = root;
        // A window's incubation controller lets Loaders made asynchronous grow between frames;
        // given before the window's items are completed, when they would start.
        if (auto *w = qobject_cast<QQuickWindow *>(root); w && !incubationController())
            setIncubationController(w->incubationController());
        component.completeCreate();
    }
    if (component.isError()) {
        for (const QQmlError &error : component.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        delete m_root.data();
        return nullptr;
    }
    auto *w = qobject_cast<QQuickWindow *>(root);
    if (!w) {
        std::fprintf(stderr, "%s made no window\n", qPrintable(url.toString()));
        return nullptr;
    }
    emit windowCreated(w);
    return w;
}

QQuickWindow *AppEngine::window() const { return qobject_cast<QQuickWindow *>(m_root.data()); }
