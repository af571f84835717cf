#pragma once
// The separators of the person's own locale, for the figures a screen shows (engine/displaytext.h),
// and the locale's short date. Shared texts and files never go through here.

#include "displaytext.h"

#include <QDateTime>
#include <QString>

// The default locale's group separator and decimal point.
korvane::NumberForm localNumberForm();

// A date and time in the default locale's short form ("26/12/2026 00:13"), local time.
QString shortDateTimeText(const QDateTime &when);
