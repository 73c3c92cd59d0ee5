#pragma once

#include "platform/scene/node2d.h"

#include <QColor>
#include <QRectF>

// The thin bar along a scrolled viewport's edge that shows where the view is
// in its content. It shows while the view moves and fades out soon after.
class ScrollIndicator : public Node2D {
    Q_OBJECT

public:
    static constexpr double WIDTH = 4;
    static constexpr double LEAST_LENGTH = 28;
    static constexpr double SHOW_SECONDS = 0.7;
    static constexpr double FADE_SECONDS = 0.3;

    ScrollIndicator();

    QColor color() const { return m_color; }
    void set_color(const QColor& color);
    // Places the bar for a viewport of this size over content of this height
    // scrolled by offset, and shows it.
    void track(QSizeF viewport, double content_height, double offset);
    QRectF bar_rect() const { return m_bar; }
    double opacity() const { return m_opacity; }

    void draw(Painter& painter) override;
    void process(double delta) override;

private:
    void set_opacity(double opacity);

    QColor m_color = QColor(0xe8, 0xc7, 0x7b, 0xb0);
    QRectF m_bar;
    double m_opacity = 0;
    double m_idle = 0;
};
