#pragma once
// HeaderPlacement: the header bar's placement rules (theme/headerlayout.h) as a QML object. The
// bar binds what it measures of its parts to the inputs and puts each part where the outputs
// say; the rules run once the bar is made and again whenever an input moves.

#include "theme/headerlayout.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>

class HeaderPlacement : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // What the bar is drawn for: the density its table row is picked by, and the scale from
    // authored sizes to the screen's (Theme.scale).
    Q_PROPERTY(int dpi MEMBER m_dpi NOTIFY inputChanged FINAL)
    Q_PROPERTY(double scale MEMBER m_scale NOTIFY inputChanged FINAL)
    // The bar's own size and paddings.
    Q_PROPERTY(double width MEMBER m_width NOTIFY inputChanged FINAL)
    Q_PROPERTY(double height MEMBER m_height NOTIFY inputChanged FINAL)
    Q_PROPERTY(double paddingLeft MEMBER m_paddingLeft NOTIFY inputChanged FINAL)
    Q_PROPERTY(double paddingRight MEMBER m_paddingRight NOTIFY inputChanged FINAL)
    Q_PROPERTY(double paddingTop MEMBER m_paddingTop NOTIFY inputChanged FINAL)
    Q_PROPERTY(double paddingBottom MEMBER m_paddingBottom NOTIFY inputChanged FINAL)
    // The groups' preferred sizes; a group the screen leaves empty is not placed.
    Q_PROPERTY(bool hasNavigation MEMBER m_hasNavigation NOTIFY inputChanged FINAL)
    Q_PROPERTY(double navigationWidth MEMBER m_navigationWidth NOTIFY inputChanged FINAL)
    Q_PROPERTY(double navigationHeight MEMBER m_navigationHeight NOTIFY inputChanged FINAL)
    Q_PROPERTY(bool hasAction MEMBER m_hasAction NOTIFY inputChanged FINAL)
    Q_PROPERTY(double actionWidth MEMBER m_actionWidth NOTIFY inputChanged FINAL)
    Q_PROPERTY(double actionHeight MEMBER m_actionHeight NOTIFY inputChanged FINAL)
    // A screen's own title content, in place of the title text; its preferred size is read here.
    Q_PROPERTY(QQuickItem *titleContent READ titleContent WRITE setTitleContent NOTIFY inputChanged FINAL)
    Q_PROPERTY(double titlePaddingLeft MEMBER m_titlePaddingLeft NOTIFY inputChanged FINAL)
    Q_PROPERTY(double titlePaddingRight MEMBER m_titlePaddingRight NOTIFY inputChanged FINAL)
    Q_PROPERTY(double titleTextWidth MEMBER m_titleTextWidth NOTIFY inputChanged FINAL)
    Q_PROPERTY(double titleTextHeight MEMBER m_titleTextHeight NOTIFY inputChanged FINAL)
    // "center" places the title on the middle of the whole bar; anything else fills from the left.
    Q_PROPERTY(QString titleAlign MEMBER m_titleAlign NOTIFY inputChanged FINAL)

    // Where each part goes, and whether it shows.
    Q_PROPERTY(QRectF navigation READ navigation NOTIFY placed FINAL)
    Q_PROPERTY(bool navigationVisible READ navigationVisible NOTIFY placed FINAL)
    Q_PROPERTY(QRectF titleGroup READ titleGroup NOTIFY placed FINAL)
    Q_PROPERTY(bool titleGroupVisible READ titleGroupVisible NOTIFY placed FINAL)
    Q_PROPERTY(QRectF titleText READ titleText NOTIFY placed FINAL)
    Q_PROPERTY(bool titleTextVisible READ titleTextVisible NOTIFY placed FINAL)
    Q_PROPERTY(QRectF action READ action NOTIFY placed FINAL)
    Q_PROPERTY(bool actionVisible READ actionVisible NOTIFY placed FINAL)
    // The bar's preferred size. It has a signal of its own: the bar's size follows it, and the
    // placement follows the bar's size.
    Q_PROPERTY(QSizeF measured READ measured NOTIFY measuredChanged FINAL)
    // The density's padding beside a screen's own title content, and the background's shadow,
    // both scaled.
    Q_PROPERTY(double titleSidePadding READ titleSidePadding NOTIFY metricsChanged FINAL)
    Q_PROPERTY(double shadow READ shadow NOTIFY metricsChanged FINAL)

public:
    explicit HeaderPlacement(QObject *parent = nullptr);

    QQuickItem *titleContent() const { return m_titleContent; }
    void setTitleContent(QQuickItem *item);

    QRectF navigation() const { return rect(m_layout.navigation); }
    bool navigationVisible() const { return m_layout.navigation.visible; }
    QRectF titleGroup() const { return rect(m_layout.titleGroup); }
    bool titleGroupVisible() const { return m_layout.titleGroup.visible; }
    QRectF titleText() const { return rect(m_layout.titleText); }
    bool titleTextVisible() const { return m_layout.titleText.visible; }
    QRectF action() const { return rect(m_layout.action); }
    bool actionVisible() const { return m_layout.action.visible; }
    QSizeF measured() const { return {m_measured.width, m_measured.height}; }
    double titleSidePadding() const;
    double shadow() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void inputChanged();
    void placed();
    void measuredChanged();
    void metricsChanged();

private:
    static QRectF rect(const korvane::Box &b) { return {b.x, b.y, b.width, b.height}; }
    const korvane::HeaderBarMetrics &metrics() const;
    void place();

    bool m_complete = false;
    int m_dpi = 240;
    double m_scale = 1;
    double m_width = 0;
    double m_height = 0;
    double m_paddingLeft = 0;
    double m_paddingRight = 0;
    double m_paddingTop = 0;
    double m_paddingBottom = 0;
    bool m_hasNavigation = false;
    double m_navigationWidth = 0;
    double m_navigationHeight = 0;
    bool m_hasAction = false;
    double m_actionWidth = 0;
    double m_actionHeight = 0;
    QPointer<QQuickItem> m_titleContent;
    QMetaObject::Connection m_contentWatch[2];
    double m_titlePaddingLeft = 0;
    double m_titlePaddingRight = 0;
    double m_titleTextWidth = 0;
    double m_titleTextHeight = 0;
    QString m_titleAlign = QStringLiteral("center");

    korvane::HeaderLayout m_layout;
    korvane::Size m_measured;
    bool m_everPlaced = false;
    double m_placedScale = 1;
    int m_placedDpi = 240;
};
