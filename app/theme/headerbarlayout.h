#pragma once
// HeaderBarLayout: the header bar's placement rules (headerlayout.h) as an object a skin binds.
// The skin gives it the bar's size, paddings and the sizes its parts would like; it gives back
// where each part goes, the bar's preferred size and the density's metrics, all typed.

#include "theme/headerlayout.h"

#include <QObject>
#include <QSizeF>
#include <QString>

// One part's place in the bar.
struct HeaderBox {
    Q_GADGET
    Q_PROPERTY(double x MEMBER x FINAL)
    Q_PROPERTY(double y MEMBER y FINAL)
    Q_PROPERTY(double width MEMBER width FINAL)
    Q_PROPERTY(double height MEMBER height FINAL)
    Q_PROPERTY(bool visible MEMBER visible FINAL)
public:
    double x = 0, y = 0, width = 0, height = 0;
    bool visible = false;
    bool operator==(const HeaderBox &) const = default;
};

class HeaderBarLayout : public QObject {
    Q_OBJECT
    // What the skin gives: the density, the scale of authored sizes to the screen's, the bar's
    // size and paddings, and each part's preferred size; a part the screen lacks says so.
    Q_PROPERTY(int dpi MEMBER m_dpi NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double scale MEMBER m_scale NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double width MEMBER m_width NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double height MEMBER m_height NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double paddingLeft MEMBER m_paddingLeft NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double paddingRight MEMBER m_paddingRight NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double paddingTop MEMBER m_paddingTop NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double paddingBottom MEMBER m_paddingBottom NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool hasNavigation MEMBER m_hasNavigation NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double navigationWidth MEMBER m_navigationWidth NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double navigationHeight MEMBER m_navigationHeight NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool hasAction MEMBER m_hasAction NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double actionWidth MEMBER m_actionWidth NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double actionHeight MEMBER m_actionHeight NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool hasTitleContent MEMBER m_hasTitleContent NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double titleContentWidth MEMBER m_titleContentWidth NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double titleContentHeight MEMBER m_titleContentHeight NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double titlePaddingLeft MEMBER m_titlePaddingLeft NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double titlePaddingRight MEMBER m_titlePaddingRight NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double titleTextWidth MEMBER m_titleTextWidth NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double titleTextHeight MEMBER m_titleTextHeight NOTIFY inputsChanged FINAL)
    // "center" places the title on the middle of the whole bar; anything else fills from the left.
    Q_PROPERTY(QString titleAlign MEMBER m_titleAlign NOTIFY inputsChanged FINAL)

    // What it gives back: the density's row of the metrics table, in authored pixels...
    Q_PROPERTY(int contentHeight READ contentHeight NOTIFY inputsChanged FINAL)
    Q_PROPERTY(int titleSidePadding READ titleSidePadding NOTIFY inputsChanged FINAL)
    Q_PROPERTY(int border READ border NOTIFY inputsChanged FINAL)
    Q_PROPERTY(int shadow READ shadow NOTIFY inputsChanged FINAL)
    // ...where each part goes, and the bar's preferred size.
    Q_PROPERTY(HeaderBox navigation READ navigation NOTIFY placed FINAL)
    Q_PROPERTY(HeaderBox titleGroup READ titleGroup NOTIFY placed FINAL)
    Q_PROPERTY(HeaderBox titleText READ titleText NOTIFY placed FINAL)
    Q_PROPERTY(HeaderBox action READ action NOTIFY placed FINAL)
    // The left edge of the action group, or the bar's width without one.
    Q_PROPERTY(double actionEdge READ actionEdge NOTIFY placed FINAL)
    Q_PROPERTY(QSizeF measured READ measured NOTIFY measuredChanged FINAL)

public:
    explicit HeaderBarLayout(QObject *parent = nullptr);

    int contentHeight() const { return metrics().contentHeight; }
    int titleSidePadding() const { return metrics().titleSidePadding; }
    int border() const { return metrics().border; }
    int shadow() const { return metrics().shadow; }
    HeaderBox navigation() const { return box(m_layout.navigation); }
    HeaderBox titleGroup() const { return box(m_layout.titleGroup); }
    HeaderBox titleText() const { return box(m_layout.titleText); }
    HeaderBox action() const { return box(m_layout.action); }
    double actionEdge() const { return m_layout.actionEdge; }
    QSizeF measured() const { return m_measured; }

signals:
    void inputsChanged();
    // Only when a place or the size moved, so that a bar laid out again as it was moves nothing.
    void placed();
    void measuredChanged();

private:
    const korvane::HeaderBarMetrics &metrics() const;
    static HeaderBox box(const korvane::Box &b) { return {b.x, b.y, b.width, b.height, b.visible}; }
    korvane::HeaderPaddings paddings() const { return {m_paddingLeft, m_paddingRight, m_paddingTop, m_paddingBottom}; }
    void update();

    int m_dpi = 240;
    double m_scale = 1, m_width = 0, m_height = 0;
    double m_paddingLeft = 0, m_paddingRight = 0, m_paddingTop = 0, m_paddingBottom = 0;
    bool m_hasNavigation = false;
    double m_navigationWidth = 0, m_navigationHeight = 0;
    bool m_hasAction = false;
    double m_actionWidth = 0, m_actionHeight = 0;
    bool m_hasTitleContent = false;
    double m_titleContentWidth = 0, m_titleContentHeight = 0;
    double m_titlePaddingLeft = 0, m_titlePaddingRight = 0;
    double m_titleTextWidth = 0, m_titleTextHeight = 0;
    QString m_titleAlign = QStringLiteral("center");

    korvane::HeaderLayout m_layout;
    QSizeF m_measured;
};
