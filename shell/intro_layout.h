#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the opening intro places its parts in a viewport: everything scales by
// f = min(w / 540, h / 960) about the viewport's centre.
struct IntroLayout {
    QRectF viewport;
    double scale = 1.0;
    QPointF center;
    QRectF hero;
    QRectF title;
    QRectF subtitle;

    static IntroLayout of(QSizeF viewport_size);
    // The centre of the brand mark and of everything drawn behind it.
    QPointF hero_center() const { return center + QPointF(0, -88) * scale; }
    int title_font_size() const;
    int subtitle_font_size() const;
    // Line widths never go below one unit.
    double line_width() const;
};
