#pragma once
// The look's shared values, handed to the skins in QML (the header bar's placement is
// HeaderBarLayout's).

#include <QColor>
#include <QObject>
#include <QString>
#include <QSizeF>

#include "theme/density.h"

#include <algorithm>

// One tab of the tab bar, as drawn for a density: its height, the paddings above and below its
// icon and label, its widest, and the picture of its sunk well while selected. Authored sizes.
struct TabMetrics {
    Q_GADGET
    Q_PROPERTY(int height MEMBER height CONSTANT FINAL)
    Q_PROPERTY(int top MEMBER top CONSTANT FINAL)
    Q_PROPERTY(int bottom MEMBER bottom CONSTANT FINAL)
    Q_PROPERTY(int maxWidth MEMBER maxWidth CONSTANT FINAL)
    Q_PROPERTY(QString selected MEMBER selected CONSTANT FINAL)
public:
    int dpi = 0;
    int height = 0;
    int top = 0;
    int bottom = 0;
    int maxWidth = 0;
    QString selected;
};

class Theme : public QObject {
    Q_OBJECT
    // Layouts are drawn for 240 dpi and scaled to the screen, so the 240-dpi skin values are the
    // ones that apply; the skins keep their 160- and 320-dpi values for a build that does not scale.
    Q_PROPERTY(int dpi READ dpi CONSTANT FINAL)
    // Authored 240-dpi pixels to logical pixels on this screen; see densityScale.
    Q_PROPERTY(double scale READ scale CONSTANT FINAL)
    // The window's text size, in authored units. A text that is empty for now takes it: each
    // size of its own would set up a font engine before the first frame for nothing shown.
    Q_PROPERTY(int textSize MEMBER textSize CONSTANT FINAL)
    Q_PROPERTY(QColor chrome READ chrome CONSTANT FINAL)
    Q_PROPERTY(double backgroundAlpha READ backgroundAlpha CONSTANT FINAL)
    Q_PROPERTY(QColor screenBackground READ screenBackground CONSTANT FINAL)
    Q_PROPERTY(QColor appBackground READ appBackground CONSTANT FINAL)
    // The screens' colours, by what they colour; the skins keep their own.
    Q_PROPERTY(QColor errorText READ errorText CONSTANT FINAL)
    Q_PROPERTY(QColor successText READ successText CONSTANT FINAL)
    Q_PROPERTY(QColor card READ card CONSTANT FINAL)
    Q_PROPERTY(QColor cardBorder READ cardBorder CONSTANT FINAL)
    Q_PROPERTY(QColor cardOff READ cardOff CONSTANT FINAL)
    Q_PROPERTY(QColor roomBorder READ roomBorder CONSTANT FINAL)
    Q_PROPERTY(QColor mutedText READ mutedText CONSTANT FINAL)
    Q_PROPERTY(QColor hintText READ hintText CONSTANT FINAL)
    Q_PROPERTY(QColor captionText READ captionText CONSTANT FINAL)
    Q_PROPERTY(QColor labelText READ labelText CONSTANT FINAL)
    Q_PROPERTY(QColor plainTermText READ plainTermText CONSTANT FINAL)
    Q_PROPERTY(QColor bodyText READ bodyText CONSTANT FINAL)
    Q_PROPERTY(QColor fieldText READ fieldText CONSTANT FINAL)
    Q_PROPERTY(QColor titleText READ titleText CONSTANT FINAL)
    Q_PROPERTY(QColor contactText READ contactText CONSTANT FINAL)
    Q_PROPERTY(QColor contactMutedText READ contactMutedText CONSTANT FINAL)
    Q_PROPERTY(QColor headingText READ headingText CONSTANT FINAL)
    Q_PROPERTY(QColor otherFileText READ otherFileText CONSTANT FINAL)
    Q_PROPERTY(QColor linkText READ linkText CONSTANT FINAL)
    Q_PROPERTY(QColor noticeBackground READ noticeBackground CONSTANT FINAL)
    Q_PROPERTY(QColor noticeText READ noticeText CONSTANT FINAL)
    Q_PROPERTY(QColor rowBackground READ rowBackground CONSTANT FINAL)
    Q_PROPERTY(QColor headingRowBackground READ headingRowBackground CONSTANT FINAL)
    Q_PROPERTY(QColor grandTotalRowBackground READ grandTotalRowBackground CONSTANT FINAL)
    Q_PROPERTY(QColor wholeHouseBackground READ wholeHouseBackground CONSTANT FINAL)
    Q_PROPERTY(QColor totalBarBackground READ totalBarBackground CONSTANT FINAL)
    Q_PROPERTY(QColor headerWarningText READ headerWarningText CONSTANT FINAL)
    Q_PROPERTY(QColor exportErrorText READ exportErrorText CONSTANT FINAL)
    Q_PROPERTY(QColor saveBarBackground READ saveBarBackground CONSTANT FINAL)
    Q_PROPERTY(QColor planHeadingText READ planHeadingText CONSTANT FINAL)
    Q_PROPERTY(QColor planRoomFill READ planRoomFill CONSTANT FINAL)
    Q_PROPERTY(QColor planRoomBorder READ planRoomBorder CONSTANT FINAL)
    Q_PROPERTY(QColor planRoomText READ planRoomText CONSTANT FINAL)
    Q_PROPERTY(QColor seriesA READ seriesA CONSTANT FINAL)
    Q_PROPERTY(QColor seriesB READ seriesB CONSTANT FINAL)
    Q_PROPERTY(QColor dearerText READ dearerText CONSTANT FINAL)
    Q_PROPERTY(QColor cheaperText READ cheaperText CONSTANT FINAL)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT FINAL)
    Q_PROPERTY(QColor reportBannerTop READ reportBannerTop CONSTANT FINAL)
    Q_PROPERTY(QColor reportBannerBottom READ reportBannerBottom CONSTANT FINAL)
    Q_PROPERTY(QColor historyBannerTop READ historyBannerTop CONSTANT FINAL)

public:
    explicit Theme(QObject *parent = nullptr) : QObject(parent), m_scale(screenScale()) {}

    static constexpr int kDpi = 240;
    static constexpr QRgb kChrome = 0x1F4E79;
    const int textSize = 18;

    int dpi() const { return kDpi; }
    double scale() const { return m_scale; }
    // A size authored for 240 dpi, in logical pixels.
    Q_INVOKABLE double dp(double authored) const { return authored * m_scale; }
    QColor chrome() const { return QColor(kChrome); }
    double backgroundAlpha() const { return 1.0; }
    QColor screenBackground() const { return QColor(0xEE, 0xEE, 0xEE); }
    QColor appBackground() const { return Qt::white; }

    // The screens' colours; none is written anywhere else but in the skins.
    QColor errorText() const { return QColor::fromRgba(0xFFA32222); }  // an error's sentence, and a field that holds one
    QColor successText() const { return QColor::fromRgba(0xFF1B6E2E); }  // a sentence that says it worked
    QColor card() const { return QColor::fromRgba(0xFFFFFFFF); }  // the panels and cards over the screen's background
    QColor cardBorder() const { return QColor::fromRgba(0xFFD0D0D0); }  // their border
    QColor cardOff() const { return QColor::fromRgba(0xFFF7F7F7); }  // the card of a room that is not ticked
    QColor roomBorder() const { return QColor::fromRgba(0xFFD6D6D6); }  // a room row's border
    QColor mutedText() const { return QColor::fromRgba(0xFF5A6B78); }  // a line that says less than the one above it
    QColor hintText() const { return QColor::fromRgba(0xFF555555); }  // a hint beside a field or a figure
    QColor captionText() const { return QColor::fromRgba(0xFF666666); }  // a small caption
    QColor labelText() const { return QColor::fromRgba(0xFF444444); }  // a label beside a figure
    QColor plainTermText() const { return QColor::fromRgba(0xFF333333); }  // a term that opens nothing
    QColor bodyText() const { return QColor::fromRgba(0xFF222222); }  // body text
    QColor fieldText() const { return QColor::fromRgba(0xFF202020); }  // a field's text
    QColor titleText() const { return QColor::fromRgba(0xFF263238); }  // a screen's own title text
    QColor contactText() const { return QColor::fromRgba(0xFF37474F); }  // the contact screen's text
    QColor contactMutedText() const { return QColor::fromRgba(0xFF607D8B); }  // the contact screen's quieter text
    QColor headingText() const { return QColor::fromRgba(0xFF1F3B52); }  // a heading and a save's name
    QColor otherFileText() const { return QColor::fromRgba(0xFF7A8A96); }  // the name of a file that is no save
    QColor linkText() const { return QColor::fromRgba(0xFF2A5D84); }  // a term that opens its own explanation
    QColor noticeBackground() const { return QColor::fromRgba(0xFFFFF4D6); }  // a notice's background
    QColor noticeText() const { return QColor::fromRgba(0xFF7A4B00); }  // a notice's text
    QColor saveBarBackground() const { return QColor::fromRgba(0xFFE0E0E0); }  // the bar that holds Save
    QColor planHeadingText() const { return QColor::fromRgba(0xFF455A64); }    // the plan's heading
    QColor planRoomFill() const { return QColor::fromRgba(0xFFFFF8E1); }       // a room on the plan
    QColor planRoomBorder() const { return QColor::fromRgba(0xFF5D4037); }     // its walls
    QColor planRoomText() const { return QColor::fromRgba(0xFF3E2723); }       // its name and area
    QColor rowBackground() const { return QColor::fromRgba(0xFFFAFAFA); }  // a row of a list
    QColor headingRowBackground() const { return QColor::fromRgba(0xFFE0E0E0); }  // a heading row of the full bill
    QColor grandTotalRowBackground() const { return QColor::fromRgba(0xFFF4E1EE); }  // the grand total's row of the full bill
    QColor wholeHouseBackground() const { return QColor::fromRgba(0xFFE4ECF2); }  // the whole house's group of the stage costs
    QColor totalBarBackground() const { return QColor::fromRgba(0xFFE3ECF2); }  // the bar under the header that holds the total
    QColor headerWarningText() const { return QColor::fromRgba(0xFFFFB4A9); }  // the header's warning in place of a total
    QColor exportErrorText() const { return QColor::fromRgba(0xFFB00020); }  // why an export failed
    QColor seriesA() const { return QColor::fromRgba(0xFF1F6E8C); }  // the first house of a comparison
    QColor seriesB() const { return QColor::fromRgba(0xFFC0562F); }  // the second house of a comparison, and the dearest stage
    QColor dearerText() const { return QColor::fromRgba(0xFFA34A1E); }  // a figure that grew, or a room that changed
    QColor cheaperText() const { return QColor::fromRgba(0xFF2E7D32); }  // a figure that fell
    QColor scrim() const { return QColor::fromRgba(0x66000000); }  // what dims the screen behind a sheet
    QColor reportBannerTop() const { return QColor::fromRgba(0xFF3E5378); }  // the top of a report's banner
    QColor reportBannerBottom() const { return QColor::fromRgba(0xFF2B3A55); }  // its bottom
    QColor historyBannerTop() const { return QColor::fromRgba(0xFF3D6B8C); }  // the top of the saved estimates' banner

    // The height of a banner drawn 850 wide and 342 high, shown across `width` of a window
    // `height` high: the drawing's own proportions, but never more than a share of the height,
    // so that on a wide window (a tablet held sideways) the banner heads the screen rather than
    // filling half of it. A phone's window is tall enough that its banners keep the proportions.
    static constexpr double kBannerMaxShareOfHeight = 0.3;
    Q_INVOKABLE static double bannerHeight(double width, double height)
    {
        const double drawn = 342 * width / 850;
        return height > 0 ? std::min(drawn, kBannerMaxShareOfHeight * height) : drawn;
    }

    // The tab's row for a density: 320 and 240 dpi have their own, anything else takes 160's.
    Q_INVOKABLE static TabMetrics tabMetrics(int dpi);

    // Moves each of red, green and blue `percent` % of the way towards 255; alpha is kept.
    Q_INVOKABLE static QColor lighten(const QColor &color, double percent);
    // `color` with its alpha multiplied by `alpha`.
    Q_INVOKABLE static QColor withAlpha(const QColor &color, double alpha);


private:
    double m_scale;
};
