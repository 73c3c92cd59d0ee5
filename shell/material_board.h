#pragma once

#include "platform/draw/mesh_color.h"

#include <QImage>
#include <QString>
#include <array>
#include <span>

// The theme's finish on a Ludo board picture: its outer frame and the dark
// ground of its four yards take the theme's surface, inlays its accent, with a
// grain, sheen or veins by material; coloured markings keep their own colours.
// Run per pixel over the rasterised board, cached per source, theme and size.
class MaterialBoard {
public:
    MaterialBoard() = delete;

    static constexpr double BOARD_UNITS = 800;
    static constexpr double FRAME = 44;
    static constexpr double RIM = 6;

    // Parameters: surface rgb, accent rgb, edge rgb, finish kind.
    using Parameters = std::array<float, 10>;

    static int finish_kind(const QString& material);
    static Parameters parameters(const QString& theme_id);
    // The classic theme gives the source unchanged.
    static QImage apply(const QImage& board, const QString& theme_id);
    static bool has_finish(const QString& theme_id) { return theme_id != "theme_classic"; }

    static MeshColor finish(float u, float v, MeshColor source, std::span<const float> parameters);
    static bool in_frame(double x, double y);
    static bool in_yard(double x, double y);
    static bool is_ground(MeshColor colour);
    static double smooth_step(double e0, double e1, double s);
};
