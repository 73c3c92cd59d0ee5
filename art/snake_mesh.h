#pragma once

#include "platform/draw/triangle_mesh.h"

#include <QColor>
#include <QPointF>

class QPainter;

// Vertex-coloured triangles of a snake's body, built in board units and drawn
// through the painter's transform. Slivers are dropped as they are added.
class SnakeMesh {
public:
    static constexpr double MIN_DOUBLED_AREA = 0.001;

    int add_vertex(QPointF position, const QColor& colour);
    // False (and nothing added) for an index out of range or a sliver.
    bool add_triangle(int a, int b, int c);
    void clear() { mesh_.clear(); }

    int vertex_count() const { return mesh_.vertex_count(); }
    int triangle_count() const { return mesh_.triangle_count(); }
    bool is_empty() const { return mesh_.triangle_count() == 0; }
    const TriangleMesh& mesh() const { return mesh_; }

    void draw(QPainter& painter) const;

private:
    TriangleMesh mesh_;
};
