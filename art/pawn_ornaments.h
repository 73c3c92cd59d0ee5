#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class Painter;

// The flat relief plates that crown a pawn skin (a cypress, a crown, a mace,
// wings...) rasterised with bevelled rims, and the engraved strokes over them.
class PawnOrnaments {
public:
    PawnOrnaments() = delete;

    static const QRectF DETAIL_RECT;
    static constexpr int PIXELS_PER_UNIT = 3;

    struct Silhouette {
        QString name;
        std::vector<QPointF> polygon;
        bool gold = false;
        double depth = 3.5;
    };

    static std::vector<Silhouette> silhouette_shapes(const QString& skin);
    // Null for a skin without silhouettes; otherwise built once per skin and tint.
    static QImage ornament_texture(const QString& skin, const QColor& tint);
    static QImage rasterize(const std::vector<Silhouette>& shapes, const QColor& tint);
    static void engraved_details(Painter& painter, const QString& skin, const QColor& tint);
    static int cached_count();
};
