#pragma once

#include "platform/draw/triangle_mesh.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVector3D>

#include <memory>
#include <vector>

// The pawn's turned body: a profile of (radius, y) anchors spun on a lathe
// into a lit, painter-sorted triangle mesh, seen obliquely from a little above.
class PawnSculpture {
public:
    PawnSculpture() = delete;

    // The one view of the figure. A point (x, y, z), z toward the viewer and y
    // down, is drawn at (x, y + VIEW_TILT·z); culling, depth order and the
    // highlight all look along (0, -VIEW_TILT, 1), so the tops of the rims face
    // the viewer and the front of the base sits lowest on the board.
    static constexpr double VIEW_TILT = 0.28;
    static constexpr int SLICES = 48;
    static const QColor GOLD;
    static const QVector3D LIGHT;

    static QPointF drawn(const QVector3D& point) { return {point.x(), point.y() + VIEW_TILT * point.z()}; }
    static QVector3D toward_viewer() { return QVector3D(0.0f, float(-VIEW_TILT), 1.0f); }
    static double depth(const QVector3D& point) { return point.z() - VIEW_TILT * point.y(); }

    static QColor lit(const QVector3D& normal, const QColor& base, bool metal = false);
    static std::vector<QPointF> profile(const QString& skin);
    static std::vector<QPointF> samples(const std::vector<QPointF>& anchors);
    static TriangleMesh build(const QString& skin, const QColor& tint);
    // Built once per skin and tint for the whole run.
    static std::shared_ptr<const TriangleMesh> sculpture(const QString& skin, const QColor& tint);
    static int cached_count();
};
