#pragma once

#include <QColor>
#include <QPointF>
#include <vector>

// Where the ornament of one die face goes: points are face coordinates
// (x along the face, y up on it). The die projects them; tests record them.
class ReliefCanvas {
public:
    virtual ~ReliefCanvas() = default;
    virtual void relief_polygon(const std::vector<QPointF>& points, const QColor& colour) = 0;
    virtual void relief_line(const std::vector<QPointF>& points, const QColor& colour, double width = 0.65) = 0;
    // How far above the face what follows lies; a flat canvas has no depth.
    virtual void set_layer(double polygon_depth, double line_depth)
    {
        (void)polygon_depth;
        (void)line_depth;
    }
};
