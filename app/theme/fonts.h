#pragma once
// The app's three font families, each registered twice: once under its own name and once with
// "CFF" appended, so the style sheet can give the two embeddings to different kinds of text.

#include <QString>
#include <QStringList>

namespace korvane {

struct EmbeddedFont {
    const char *family;  // the name the style sheet asks for
    const char *file;    // resource path of the font file that serves it
};

inline constexpr EmbeddedFont kEmbeddedFonts[] = {
    {"swissNormal", ":/Korvane/App/assets/fonts/OpenSans-Regular.ttf"},
    {"swissNormal", ":/Korvane/App/assets/fonts/OpenSans-Bold.ttf"},
    {"thinNormal",  ":/Korvane/App/assets/fonts/Roboto-Light.ttf"},
    {"thinItalics", ":/Korvane/App/assets/fonts/Roboto-LightItalic.ttf"},
};

// Registers every embedding with QFontDatabase; call it once after the QGuiApplication exists
// and before the first window loads. Returns an empty list when all were registered, otherwise
// one sentence per font that was not; the app then falls back to the system's fonts.
QStringList loadEmbeddedFonts();

}  // namespace korvane
