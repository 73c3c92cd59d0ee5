/*
 * Collects coloured triangles and hands them to the mesh drawer in one go. Vertices go in first,
 * and triangles then refer to them by the index add_vertex() returned.
 */
#include "art/snake_mesh.h"

#include "platform/draw/mesh_drawer.h"
#include "platform/draw/painter.h"

#include <cmath>

int SnakeMesh::add_vertex(QPointF position, const QColor& colour)
{
    return mesh_.add_vertex(position, MeshColor::from(colour));
}

bool SnakeMesh::add_triangle(int a, int b, int c)
{
    const int n = mesh_.vertex_count();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n)
        return false;
    const auto& v = mesh_.vertices();
    const double abx = v[b].x - v[a].x, aby = v[b].y - v[a].y;
    const double acx = v[c].x - v[a].x, acy = v[c].y - v[a].y;
    // The cross product is twice the area, and its absolute value accepts either winding. Corners
    // (0,0), (1,0) and (0.5,0.0005) give 0.0005 and are dropped; their vertices stay, so later
    // indices don't shift.
    if (std::abs(abx * acy - aby * acx) < MIN_DOUBLED_AREA)
        return false;
    return mesh_.add_triangle(a, b, c);
}

void SnakeMesh::draw(QPainter& painter) const
{
    if (is_empty())
        return;
    Painter wrapper(&painter);
    MeshDrawer::draw(wrapper, mesh_);
}
