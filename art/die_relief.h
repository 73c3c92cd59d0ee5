#pragma once

#include "art/premium_design.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <vector>

class ReliefCanvas;

// The inlaid relief of the premium dice faces and their gem pips, in face
// coordinates. Stateless: a face depends on its design and on the die's look.
class DieRelief {
public:
    DieRelief() = delete;

    struct Look {
        QColor body { 0xff, 0xf8, 0xe6 };
        QColor edge { 0xba, 0xa7, 0x86 };
        double bevel = 6.0;
        bool running = false;
        double progress = 1.0;
    };

    static double ornament_half(double bevel) { return 0.94 * (24.0 - bevel); }

    static void draw_premium_face(ReliefCanvas& canvas, const PremiumDesign& design, const Look& look);
    static void draw_gem_pip(ReliefCanvas& canvas, QPointF centre, double radius, const PremiumDesign& design);

    static std::vector<QPointF> relief_frame(double radius, const QString& frame);
    // Quarter turns counter-clockwise on the face: (x, y) to (-y, x) each.
    static std::vector<QPointF> relief_rotate(const std::vector<QPointF>& points, int side);
    static bool crafted_perimeter(ReliefCanvas& canvas, const QString& architecture, double e);
    static std::vector<QPointF> gem_shape(QPointF centre, double radius, const QString& shape, double shift = 0.0);

private:
    static void draw_scallops(ReliefCanvas& canvas, const QColor& metal, double e);
    static void draw_corner_ornaments(ReliefCanvas& canvas, const PremiumDesign& design, const Look& look, double e);
    static void draw_side_ornaments(ReliefCanvas& canvas, const PremiumDesign& design, const Look& look, double e);
};
