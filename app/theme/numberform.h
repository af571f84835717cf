#pragma once
// The separators of the person's own locale, for the figures a screen shows (engine/displaytext.h).
// Shared texts and files never go through here.

#include "displaytext.h"


// The default locale's group separator and decimal point.
korvane::NumberForm localNumberForm();
