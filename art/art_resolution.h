#pragma once

class CanvasItem;
class Painter;

// How many device pixels a unit of drawing covers. A canvas item's drawing is
// recorded in its own units and replayed later at the window's scale times the
// item's global scale, so rasterised art asks here what resolution to make.
class ArtResolution {
public:
    ArtResolution() = delete;

    static bool is_recording(Painter& painter);
    // For MeshDrawer: pixels per unit of the item's recording (0 when painting straight to pixels).
    static double recording_pixels(Painter& painter, const CanvasItem& item);
    // Pixels per unit of the painter's present transform, recorded or not.
    static double pixels_per_unit(Painter& painter, const CanvasItem& item);
};
