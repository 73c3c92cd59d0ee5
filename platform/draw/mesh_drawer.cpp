/*
 * Rasterises a mesh into an image and lets QPainter composite that image. draw() picks one of two
 * routes by the type of the painter's device: a fixed scale for recordings, or exact pixels for
 * images and pixmaps. Both replace the painter's transform, which the rasterised pixels already
 * contain, so the work sits between save() and restore().
 */
#include "platform/draw/mesh_drawer.h"

#include "platform/draw/painter.h"
#include "platform/draw/triangle_rasterizer.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {
double& stored_recording_scale()
{
    static double scale = 2.0;
    return scale;
}

// Anything but a picture in memory keeps what is painted for a later replay.
bool is_recording(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return !device || (device->devType() != QInternal::Image && device->devType() != QInternal::Pixmap);
}

// Only the bounding box of the clip, rounded outwards to whole pixels, limits the rasterising; the
// painter's own clip still cuts the exact shape when the image is drawn.
QRect device_clip(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    QRect area(0, 0, device->width() * device->devicePixelRatio(), device->height() * device->devicePixelRatio());
    if (painter.hasClipping())
        area = area.intersected(painter.deviceTransform().mapRect(painter.clipBoundingRect()).toAlignedRect());
    return area;
}
}

void MeshDrawer::set_recording_scale(double pixels_per_unit)
{
    // The scale is later used as a divisor, so zero, negative and non-finite values leave the
    // previous one in place.
    if (std::isfinite(pixels_per_unit) && pixels_per_unit > 0.0)
        stored_recording_scale() = pixels_per_unit;
}

double MeshDrawer::recording_scale() { return stored_recording_scale(); }

void MeshDrawer::draw(Painter& painter, const TriangleMesh& mesh, MeshColor multiply, double pixels_per_unit)
{
    QPainter& q = painter.qpainter();
    if (mesh.triangle_count() == 0 || !q.isActive())
        return;
    q.save();
    if (is_recording(q)) {
        const double scale =
            std::isfinite(pixels_per_unit) && pixels_per_unit > 0.0 ? pixels_per_unit : recording_scale();
        const TriangleRasterizer::Region region =
            TriangleRasterizer::rasterize(mesh, q.worldTransform() * QTransform::fromScale(scale, scale), {}, multiply);
        if (!region.is_null()) {
            q.setRenderHint(QPainter::SmoothPixmapTransform, true);
            // At scale 2 a corner at (10, 5) is rasterised at pixel (20, 10), and this half-size
            // transform puts it back at (10, 5).
            q.setWorldTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale));
            q.drawImage(region.origin, region.image);
        }
    } else {
        const TriangleRasterizer::Region region =
            TriangleRasterizer::rasterize(mesh, q.deviceTransform(), device_clip(q), multiply);
        if (!region.is_null()) {
            // The device transform counts device pixels; drawing is in logical ones.
            const double ratio = q.device()->devicePixelRatio();
            QImage image = region.image;
            image.setDevicePixelRatio(ratio);
            // With a ratio of 2, a region starting at device pixel (30, 20) is drawn at (15, 10),
            // and its image covers half as many units as it has pixels.
            q.resetTransform();
            q.drawImage(QPointF(region.origin) / ratio, image);
        }
    }
    q.restore();
}
