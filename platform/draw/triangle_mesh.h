#pragma once

#include "platform/draw/mesh_color.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <vector>

// Indexed triangles in 2D drawing units, a colour per vertex, optionally a
// texture (its region, when set, is what uv 0..1 spans; sampling never reads
// outside it, so atlas tiles do not bleed).
//
// Antialiasing is applied only to silhouette edges: an edge that two triangles
// share, lying on opposite sides of it, is filled exactly once by the fill rule
// and never softened, so adjacent triangles meet without seams or double blending.
// Edges are matched by position, so meshes that repeat vertices per triangle
// (painter-sorted figures) get the same treatment as indexed ones.
class TriangleMesh {
public:
    struct Vertex {
        float x = 0.0f;
        float y = 0.0f;
        float u = 0.0f;
        float v = 0.0f;
        MeshColor color;
    };

    int add_vertex(QPointF position, MeshColor color = {}, QPointF uv = {});
    // Out-of-range indices are refused (false) and add nothing.
    bool add_triangle(int a, int b, int c);
    bool set_vertex_position(int index, QPointF position);
    bool set_vertex_color(int index, MeshColor color);
    void reserve(int vertices, int triangles);
    void clear();

    int vertex_count() const { return int(m_vertices.size()); }
    int triangle_count() const { return int(m_indices.size() / 3); }
    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    QRectF bounds() const;

    void set_texture(const QImage& texture, QRect region = {});
    const QImage& texture() const { return m_texture; }
    QRect texture_region() const { return m_texture_region; }
    bool has_texture() const { return m_textured; }

    void set_antialiased(bool on) { m_antialiased = on; }
    bool antialiased() const { return m_antialiased; }

    // Per triangle, bit i set when edge i (corner i to corner i + 1) is a
    // silhouette edge. Worked out on first use after a change.
    const std::vector<std::uint8_t>& silhouette_edges() const;

private:
    void forget_edges() { m_edges_known = false; }
    void find_silhouette_edges() const;

    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    QImage m_texture;
    QRect m_texture_region;
    bool m_textured = false;
    bool m_antialiased = true;
    mutable std::vector<std::uint8_t> m_silhouette;
    mutable bool m_edges_known = false;
};
