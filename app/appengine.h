#pragma once
// The QML engine the app's window is made in: prepared for the app's screens (prepareEngine), it
// makes the window and ends it before itself, as a QQmlApplicationEngine does. Unlike that one it
// puts no file selector in front of every URL it loads: the app has no "+selector" folders, and
// looking for them beside each QML file and picture took 6 % of the start-up.

#include <QPointer>
#include <QQmlEngine>

class QQuickWindow;

class AppEngine : public QQmlEngine {
    Q_OBJECT
public:
    explicit AppEngine(QObject *parent = nullptr);
    ~AppEngine() override;

    // Makes the app's window (AppWindow.qml), shown as the file says, and returns it; null, with
    // the reasons on stderr, when it could not be made. One window per engine.
    QQuickWindow *load();
    // The window made by load; null before it.
    QQuickWindow *window() const;

signals:
    // As soon as the window is made, before its first frame.
    void windowCreated(QQuickWindow *window);

private:
    QPointer<QObject> m_root;
};
