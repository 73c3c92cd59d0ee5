#pragma once

#include "platform/draw/style_box_flat.h"

#include <QColor>
#include <cstdlib>
#include <memory>

// A flat skin of one fill and no border, and a colour check that forgives
// the rounding of antialiasing and blending.
inline std::shared_ptr<StyleBoxFlat> skin(const QColor& fill)
{
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(fill);
    box->set_border_width_all(0);
    return box;
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}
