#pragma once

#include "platform/draw/mesh_color.h"
#include "platform/draw/triangle_mesh.h"

class Painter;

// Puts triangle meshes on a Painter. Painting straight onto an image or pixmap,
// the mesh is rasterised at exactly the device's pixels and composited one to
// one. Recording (a canvas item's draw, any other device), the final device is not
// known yet, so the mesh is rasterised at recording_scale() pixels per unit of
// the recording and drawn back scaled; the scene sets that scale to its own.
class MeshDrawer {
public:
    // pixels_per_unit, when above 0, replaces recording_scale() for this mesh:
    // an item drawn scaled passes the window's scale times its own.
    static void draw(Painter& painter, const TriangleMesh& mesh, MeshColor multiply = {}, double pixels_per_unit = 0.0);

    static void set_recording_scale(double pixels_per_unit);
    static double recording_scale();
};
