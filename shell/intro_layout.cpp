/*
 * Computes the intro's rectangles and font sizes from the viewport size, as offsets from its
 * centre in a 540 by 960 design.
 */
#include "shell/intro_layout.h"

#include <algorithm>
#include <cmath>

IntroLayout IntroLayout::of(QSizeF viewport_size)
{
    IntroLayout l;
    const double w = viewport_size.width();
    const double h = viewport_size.height();
    l.viewport = QRectF(0, 0, w, h);
    l.scale = std::min(w / 540.0, h / 960.0);
    l.center = QPointF(w / 2.0, h / 2.0);
    const double f = l.scale;
    // The square's middle falls at -236 + 148 = -88, the offset hero_center() uses; change both
    // together.
    l.hero = QRectF(l.center + QPointF(-148, -236) * f, QSizeF(296, 296) * f);
    l.title = QRectF(l.center + QPointF(-220, 78) * f, QSizeF(440, 92) * f);
    l.subtitle = QRectF(l.center + QPointF(-220, 211) * f, QSizeF(440, 40) * f);
    return l;
}

// The floor takes over at small scales: 0.25 would give 21, so 24 is used.
int IntroLayout::title_font_size() const { return std::max(24, int(std::lround(84.0 * scale))); }

int IntroLayout::subtitle_font_size() const { return std::max(14, int(std::lround(23.0 * scale))); }

double IntroLayout::line_width() const { return std::max(1.0, scale); }
