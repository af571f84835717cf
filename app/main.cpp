#include "main.h"

Main::Main(QObject *parent) : QObject(parent) {}
