#pragma once

#include "platform/draw/mesh_color.h"
#include "platform/draw/triangle_mesh.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTransform>

#include <vector>

// Draws triangle meshes into an ARGB32 premultiplied image at device
// resolution. Interiors follow a top-left fill rule on a 1/16 pixel grid with
// exact integer edge tests, so triangles that share an edge cover every pixel
// centre exactly once; silhouette edges are softened by their pixel coverage.
// Triangles whose corners lie beyond a million pixels of the origin, or that
// are not finite, are skipped.
class TriangleRasterizer {
public:
    struct Region {
        QImage image;
        QPoint origin;
        bool is_null() const { return image.isNull(); }
    };

    explicit TriangleRasterizer(QImage& target);

    void set_transform(const QTransform& to_device) { m_transform = to_device; }
    const QTransform& transform() const { return m_transform; }
    void set_clip(const QRect& device_rect);
    QRect clip() const { return m_clip; }
    void set_color_multiply(MeshColor color) { m_multiply = color; }
    MeshColor color_multiply() const { return m_multiply; }

    // False when the target cannot be drawn into (null or another format).
    bool draw(const TriangleMesh& mesh);

    // The mesh drawn alone into a transparent image just large enough to hold
    // it (within clip, when given); origin is the image's device position.
    // Regions over 4096 x 4096 pixels are refused (null).
    static Region rasterize(const TriangleMesh& mesh, const QTransform& to_device, const QRect& clip = {},
                            MeshColor multiply = {});
    static QRect device_bounds(const TriangleMesh& mesh, const QTransform& to_device);

    static constexpr int MAX_REGION_SIDE = 4096;

private:
    struct DevicePoint {
        double x = 0.0;
        double y = 0.0;
        long long fixed_x = 0;
        long long fixed_y = 0;
        bool usable = false;
    };
    struct Setup;
    struct Canvas {
        uchar* bits = nullptr;
        qsizetype stride = 0;
        QRect clip;
    };

    void place_vertices(const TriangleMesh& mesh);
    void fill_triangle(const TriangleMesh& mesh, int triangle, unsigned soft_edges, const Canvas& canvas);
    void fill_rows(const Setup& setup, const TriangleMesh& mesh);

    QImage& m_target;
    QTransform m_transform;
    QRect m_clip;
    MeshColor m_multiply;
    std::vector<DevicePoint> m_points;
};
