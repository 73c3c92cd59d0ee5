/*
 * Stores triangles as flat vertex and index arrays, checks indices as they enter, and works out
 * which triangle edges form the outline. Changes to positions or triangles only mark the edge mask
 * stale; silhouette_edges() rebuilds it on the next request. The rebuild lists the edges of the
 * triangles that have area, keyed by position, sorts them so that equal edges become neighbours,
 * and clears the bit of an edge found exactly twice with its triangles on opposite sides.
 */
#include "platform/draw/triangle_mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {
std::uint64_t position_key(const TriangleMesh::Vertex& vertex)
{
    // +0.0 and -0.0 are one position.
    const float x = vertex.x == 0.0f ? 0.0f : vertex.x;
    const float y = vertex.y == 0.0f ? 0.0f : vertex.y;
    return (std::uint64_t(std::bit_cast<std::uint32_t>(x)) << 32) | std::bit_cast<std::uint32_t>(y);
}

struct EdgeUse {
    std::uint64_t low;
    std::uint64_t high;
    int triangle;
    int edge;
    bool operator<(const EdgeUse& other) const
    {
        return low != other.low ? low < other.low : high < other.high;
    }
    bool same_edge(const EdgeUse& other) const { return low == other.low && high == other.high; }
};

double side_of(const TriangleMesh::Vertex& a, const TriangleMesh::Vertex& b, const TriangleMesh::Vertex& p)
{
    // Twice the signed area of a, b, p: a=(0,0), b=(1,0), p=(0,1) gives 1, and p=(0,-1) gives -1.
    // Zero means the three are in line.
    return (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
}
}

int TriangleMesh::add_vertex(QPointF position, MeshColor color, QPointF uv)
{
    m_vertices.push_back({float(position.x()), float(position.y()), float(uv.x()), float(uv.y()), color});
    forget_edges();
    return int(m_vertices.size()) - 1;
}

bool TriangleMesh::add_triangle(int a, int b, int c)
{
    const int count = vertex_count();
    for (int index : {a, b, c})
        if (index < 0 || index >= count)
            return false;
    // All three indices are checked before any is stored, so m_indices holds whole triples of
    // valid entries; find_silhouette_edges() looks up vertices with no check of its own.
    m_indices.insert(m_indices.end(), {a, b, c});
    forget_edges();
    return true;
}

bool TriangleMesh::set_vertex_position(int index, QPointF position)
{
    if (index < 0 || index >= vertex_count())
        return false;
    m_vertices[index].x = float(position.x());
    m_vertices[index].y = float(position.y());
    forget_edges();
    return true;
}

bool TriangleMesh::set_vertex_color(int index, MeshColor color)
{
    if (index < 0 || index >= vertex_count())
        return false;
    // Colour has no part in edge matching, so the mask stays valid.
    m_vertices[index].color = color;
    return true;
}

void TriangleMesh::reserve(int vertices, int triangles)
{
    m_vertices.reserve(std::max(0, vertices));
    m_indices.reserve(std::max(0, triangles) * 3);
}

void TriangleMesh::clear()
{
    m_vertices.clear();
    m_indices.clear();
    forget_edges();
}

QRectF TriangleMesh::bounds() const
{
    if (m_vertices.empty())
        return {};
    float left = m_vertices[0].x, right = left, top = m_vertices[0].y, bottom = top;
    for (const Vertex& vertex : m_vertices) {
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
        top = std::min(top, vertex.y);
        bottom = std::max(bottom, vertex.y);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void TriangleMesh::set_texture(const QImage& texture, QRect region)
{
    m_texture = texture.isNull() || texture.format() == QImage::Format_ARGB32_Premultiplied
        ? texture
        : texture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect whole = m_texture.rect();
    m_texture_region = region.isValid() ? region.intersected(whole) : whole;
    // Dropping the texture here means has_texture() implies a region of at least one texel inside
    // the image.
    if (m_texture_region.isEmpty())
        m_texture = {};
    m_textured = !m_texture.isNull();
}

const std::vector<std::uint8_t>& TriangleMesh::silhouette_edges() const
{
    if (!m_edges_known)
        find_silhouette_edges();
    return m_silhouette;
}

void TriangleMesh::find_silhouette_edges() const
{
    const int triangles = triangle_count();
    m_silhouette.assign(triangles, 0x7);
    std::vector<EdgeUse> uses;
    uses.reserve(triangles * 3);
    for (int t = 0; t < triangles; ++t) {
        const Vertex* corner[3] = {&m_vertices[m_indices[3 * t]], &m_vertices[m_indices[3 * t + 1]],
                                   &m_vertices[m_indices[3 * t + 2]]};
        // A triangle without area keeps all its bits and adds no edges; as an extra use it would
        // make a pair count as three and turn a join into an outline.
        if (side_of(*corner[0], *corner[1], *corner[2]) == 0.0)
            continue;
        for (int e = 0; e < 3; ++e) {
            std::uint64_t from = position_key(*corner[e]);
            std::uint64_t to = position_key(*corner[(e + 1) % 3]);
            // Two triangles may run a shared edge in opposite directions; ordering the ends gives
            // both the same key.
            if (from > to)
                std::swap(from, to);
            uses.push_back({from, to, t, e});
        }
    }
    std::sort(uses.begin(), uses.end());
    for (std::size_t i = 0; i < uses.size();) {
        std::size_t end = i + 1;
        while (end < uses.size() && uses[end].same_edge(uses[i]))
            ++end;
        // One use is a border, and three or more have no single neighbour, so both keep their
        // bits.
        if (end - i == 2) {
            const EdgeUse& first = uses[i];
            const EdgeUse& second = uses[i + 1];
            const Vertex& a = m_vertices[m_indices[3 * first.triangle + first.edge]];
            const Vertex& b = m_vertices[m_indices[3 * first.triangle + (first.edge + 1) % 3]];
            // The apex is the corner not on the edge: edge 2 joins corners 2 and 0, and (2 + 2) %
            // 3 = 1.
            const Vertex& apex1 = m_vertices[m_indices[3 * first.triangle + (first.edge + 2) % 3]];
            const Vertex& apex2 = m_vertices[m_indices[3 * second.triangle + (second.edge + 2) % 3]];
            // A fold (both triangles on one side) is an outline, not a join.
            if ((side_of(a, b, apex1) > 0.0) != (side_of(a, b, apex2) > 0.0)) {
                m_silhouette[first.triangle] &= ~(1u << first.edge);
                m_silhouette[second.triangle] &= ~(1u << second.edge);
            }
        }
        i = end;
    }
    m_edges_known = true;
}
