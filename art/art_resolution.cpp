/*
 * Tells painting onto an image or pixmap from recording, and takes pixels per unit from the
 * painter's device transform in the first case and from the recording scale, item scale and world
 * transform in the second.
 */
#include "art/art_resolution.h"

#include "platform/scene/canvas_item.h"
#include "platform/draw/mesh_drawer.h"
#include "platform/draw/painter.h"

#include <QPaintDevice>
#include <cmath>

namespace {
// The square root of the area factor gives one scale for uneven stretching (2 by 3 gives about
// 2.45); abs keeps mirrored transforms positive.
double scale_of(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }
}

bool ArtResolution::is_recording(Painter& painter)
{
    const QPaintDevice* device = painter.qpainter().device();
    return !device || (device->devType() != QInternal::Image && device->devType() != QInternal::Pixmap);
}

double ArtResolution::recording_pixels(Painter& painter, const CanvasItem& item)
{
    if (!is_recording(painter))
        return 0.0;
    const double scale = MeshDrawer::recording_scale() * scale_of(item.global_transform());
    // A collapsed or non-finite transform reports 0 too, the same value as direct painting.
    return std::isfinite(scale) && scale > 0.0 ? scale : 0.0;
}

double ArtResolution::pixels_per_unit(Painter& painter, const CanvasItem& item)
{
    const QPainter& q = painter.qpainter();
    if (!is_recording(painter))
        return scale_of(q.deviceTransform());
    return recording_pixels(painter, item) * scale_of(q.worldTransform());
}
