#pragma once

#include <QVector3D>

#include <array>
#include <vector>

// The rounded cube's surface as a grid per face, for one bevel radius and one
// detail level (6: a 7 x 7 grid per face, 10: 11 x 11). Built once per run.
struct DieGeometry {
    std::vector<QVector3D> points;
    std::vector<QVector3D> normals;
    std::vector<int> indices;
    std::vector<QVector3D> centers;
    std::vector<QVector3D> triangle_normals;

    int triangle_count() const { return int(indices.size() / 3); }

    static std::vector<double> grid_lines(double bevel, int detail);
    static QVector3D rounded_point(const QVector3D& cube_point, double bevel, QVector3D* normal = nullptr);
    static DieGeometry build(double bevel, int detail);
    // The run-wide record for this bevel and detail; never evicted.
    static const DieGeometry& shared(double bevel, int detail);
    static int shared_count();
};
