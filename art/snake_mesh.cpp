#include "art/snake_mesh.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

int SnakeMesh::add_vertex(QPointF position, const QColor& colour)
{
    positions_.push_back(position);
    colours_.push_back(colour);
    return int(positions_.size()) - 1;
}

bool SnakeMesh::add_triangle(int a, int b, int c)
{
    const int n = vertex_count();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n)
        return false;
    const QPointF ab = positions_[b] - positions_[a];
    const QPointF ac = positions_[c] - positions_[a];
    if (std::abs(ab.x() * ac.y() - ab.y() * ac.x()) < MIN_DOUBLED_AREA)
        return false;
    indices_.insert(indices_.end(), { a, b, c });
    return true;
}

void SnakeMesh::clear()
{
    positions_.clear();
    colours_.clear();
    indices_.clear();
}

bool SnakeMesh::is_one_colour() const
{
    for (const QColor& c : colours_)
        if (c != colours_.front())
            return false;
    return true;
}

void SnakeMesh::draw(QPainter& painter) const
{
    if (is_empty())
        return;
    if (is_one_colour())
        draw_flat(painter);
    else
        draw_shaded(painter);
}

// One path for a single colour, so overlapping triangles of a tight bend do
// not blend twice.
void SnakeMesh::draw_flat(QPainter& painter) const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const QPointF a = positions_[indices_[i]], b = positions_[indices_[i + 1]], c = positions_[indices_[i + 2]];
        const bool clockwise = (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x()) > 0;
        path.moveTo(a);
        path.lineTo(clockwise ? b : c);
        path.lineTo(clockwise ? c : b);
        path.closeSubpath();
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours_.front());
    painter.drawPath(path);
    painter.restore();
}

void SnakeMesh::draw_shaded(QPainter& painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        const QColor &ca = colours_[a], &cb = colours_[b], &cc = colours_[c];
        const QColor average = QColor::fromRgbF((ca.redF() + cb.redF() + cc.redF()) / 3,
            (ca.greenF() + cb.greenF() + cc.greenF()) / 3, (ca.blueF() + cb.blueF() + cc.blueF()) / 3,
            (ca.alphaF() + cb.alphaF() + cc.alphaF()) / 3);
        painter.setPen(QPen(average, 0.6));
        painter.setBrush(average);
        const QPointF corners[3] = { positions_[a], positions_[b], positions_[c] };
        painter.drawConvexPolygon(corners, 3);
    }
    painter.restore();
}
