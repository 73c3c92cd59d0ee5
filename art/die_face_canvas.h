#pragma once

#include "art/relief_canvas.h"

class Die;
class Painter;

// One face of a posed die as a relief canvas: fills a hair above the face and
// strokes a hair above that, both in the die's perspective.
class DieFaceCanvas : public ReliefCanvas {
public:
    static constexpr double POLYGON_DEPTH = 24.14;
    static constexpr double LINE_DEPTH = 24.15;

    DieFaceCanvas(const Die& die, Painter& painter, int face);

    void relief_polygon(const std::vector<QPointF>& points, const QColor& colour) override;
    void relief_line(const std::vector<QPointF>& points, const QColor& colour, double width = 0.65) override;
    void set_layer(double polygon_depth, double line_depth) override
    {
        polygon_depth_ = polygon_depth;
        line_depth_ = line_depth;
    }

    std::vector<QPointF> projected(const std::vector<QPointF>& points, double depth) const;

private:
    const Die& die_;
    Painter& painter_;
    int face_;
    double polygon_depth_ = POLYGON_DEPTH;
    double line_depth_ = LINE_DEPTH;
};
