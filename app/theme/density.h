#pragma once
// Display units: the screens are drawn in pixels of a 240-dpi phone (Theme::kDpi), scaled to the
// screen the app runs on.

// Scale from sizes authored for a 240-dpi screen to logical pixels: the density class that a
// screen of physicalDpi falls into (120, 160, 240, 320, 480 or 640), over 240, in device pixels,
// over the device pixel ratio that Qt already applies.
double densityScale(double physicalDpi, double devicePixelRatio);

// The scale of the screen this program runs on: a phone's own density; a desktop window stands
// for a 240-dpi phone, unless KORVANE_DPI says otherwise.
double screenScale();
