#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <vector>

class QPainter;

// Vertex-coloured triangles of a snake's body, built in board units and drawn
// through the painter's transform. Slivers are dropped as they are added.
class SnakeMesh {
public:
    static constexpr double MIN_DOUBLED_AREA = 0.001;

    int add_vertex(QPointF position, const QColor& colour);
    // False (and nothing added) for an index out of range or a sliver.
    bool add_triangle(int a, int b, int c);
    void clear();

    int vertex_count() const { return int(positions_.size()); }
    int triangle_count() const { return int(indices_.size() / 3); }
    bool is_empty() const { return indices_.empty(); }
    const std::vector<QPointF>& positions() const { return positions_; }
    const std::vector<QColor>& colours() const { return colours_; }
    const std::vector<int>& indices() const { return indices_; }

    void draw(QPainter& painter) const;

private:
    void draw_flat(QPainter& painter) const;
    void draw_shaded(QPainter& painter) const;
    bool is_one_colour() const;

    std::vector<QPointF> positions_;
    std::vector<QColor> colours_;
    std::vector<int> indices_;
};
