#pragma once
// What a program that shows the app's screens does before the first of them, once per program
// and once per QML engine. Main is the program's one application object; these set up around it.

class QQmlEngine;

// Once, after the QGuiApplication exists and before the first QML engine: the names its files
// go under, the controls' style and the embedded fonts.
void prepareApplication();
// For every QML engine that loads the app's screens: the module's own files are found in the
// resources, wherever the program happens to run from.
void prepareEngine(QQmlEngine &engine);
