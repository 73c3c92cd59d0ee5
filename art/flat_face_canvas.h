#pragma once

#include "art/relief_canvas.h"

class Painter;

// A face laid flat: face coordinates go straight to a painter whose transform
// already turns them into picture space (y up on the face, down in the picture).
class FlatFaceCanvas : public ReliefCanvas {
public:
    explicit FlatFaceCanvas(Painter& painter) : painter_(painter) { }

    void relief_polygon(const std::vector<QPointF>& points, const QColor& colour) override;
    void relief_line(const std::vector<QPointF>& points, const QColor& colour, double width = 0.65) override;

private:
    Painter& painter_;
};
