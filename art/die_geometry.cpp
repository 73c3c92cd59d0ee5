/*
 * Builds the rounded cube's mesh by laying a grid on each cube face, pulling the grid points onto
 * the bevel and cutting the cells into triangles. Grid lines crowd into the bevel zone, where the
 * surface bends. shared() runs the build on the first request for a bevel and detail and returns
 * the stored record afterwards.
 */
#include "art/die_geometry.h"

#include "art/die.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <memory>

namespace {
QHash<QString, std::shared_ptr<const DieGeometry>>& shared_records()
{
    static QHash<QString, std::shared_ptr<const DieGeometry>> records;
    return records;
}
}

std::vector<double> DieGeometry::grid_lines(double b, int detail)
{
    const double h = Die::HALF;
    const double c = h - b;
    if (detail >= 10)
        return {-h, -c - 0.72 * b, -c - 0.35 * b, -c, -0.5 * c, 0.0, 0.5 * c, c, c + 0.35 * b, c + 0.72 * b, h};
    // With a half of 24 and a bevel of 4, c is 20 and the lines fall at -24, -22.2, -20, 0, 20,
    // 22.2 and 24.
    return {-h, -c - 0.55 * b, -c, 0.0, c, c + 0.55 * b, h};
}

// Clamps the point to an inner cube smaller by b, then steps b outwards from there. With a half of
// 24 and b = 4, (24, 24, 0) has the core (20, 20, 0) and lands near (22.83, 22.83, 0). b must not
// exceed the half, or the clamp bounds cross.
QVector3D DieGeometry::rounded_point(const QVector3D& q, double b, QVector3D* normal)
{
    const float c = float(Die::HALF - b);
    const QVector3D core(std::clamp(q.x(), -c, c), std::clamp(q.y(), -c, c), std::clamp(q.z(), -c, c));
    QVector3D out = q - core;
    if (out.lengthSquared() < 1e-12f)
        out = q.normalized();
    out.normalize();
    if (normal)
        *normal = out;
    return core + out * float(b);
}

DieGeometry DieGeometry::build(double bevel, int detail)
{
    DieGeometry g;
    const std::vector<double> lines = grid_lines(bevel, detail);
    const int n = int(lines.size());
    g.points.reserve(size_t(6 * n * n));
    g.normals.reserve(g.points.capacity());
    for (int face = 0; face < 6; ++face) {
        for (double y : lines) {
            for (double x : lines) {
                QVector3D normal;
                g.points.push_back(rounded_point(Die::face_point(face, x, y), bevel, &normal));
                g.normals.push_back(normal);
            }
        }
    }
    // Entry t of centers and triangle_normals belongs to indices 3t to 3t + 2. Points and normals
    // must be filled before this runs.
    auto add = [&g](int a, int b, int c) {
        g.indices.insert(g.indices.end(), {a, b, c});
        g.centers.push_back((g.points[size_t(a)] + g.points[size_t(b)] + g.points[size_t(c)]) / 3.0f);
        g.triangle_normals.push_back((g.normals[size_t(a)] + g.normals[size_t(b)] + g.normals[size_t(c)]).normalized());
    };
    for (int face = 0; face < 6; ++face) {
        const int first = face * n * n;
        for (int row = 0; row + 1 < n; ++row) {
            for (int column = 0; column + 1 < n; ++column) {
                const int a = first + row * n + column;
                const int b = a + 1;
                const int c = b + n;
                const int d = a + n;
                add(a, b, c);
                add(a, c, d);
            }
        }
    }
    return g;
}

const DieGeometry& DieGeometry::shared(double bevel, int detail)
{
    const QString key = QString::number(bevel) + ":" + QString::number(detail);
    auto& records = shared_records();
    auto found = records.constFind(key);
    // The shared_ptr keeps a record at its address when the hash grows, so references handed out
    // earlier stay valid.
    if (found == records.constEnd())
        found = records.insert(key, std::make_shared<const DieGeometry>(build(bevel, detail)));
    return **found;
}

int DieGeometry::shared_count() { return int(shared_records().size()); }
