/*
 * Draws the die back to front: a soft shadow, the shaded body, then the faces turned toward the
 * viewer. The body is lit per vertex on the CPU and projected to a flat mesh; once settled, that
 * mesh is shared by dice with the same skin and orientation. Each face takes one of three routes:
 * a ready-made collection or atlas picture, a cached flat painting while a premium die moves, or
 * relief shapes drawn directly. draw() must set the two resolution fields first, because the steps
 * after it read them.
 */
#include "art/die.h"

#include "art/art_color.h"
#include "art/art_resolution.h"
#include "art/die_face_canvas.h"
#include "art/die_relief.h"
#include "art/flat_face_canvas.h"
#include "platform/draw/mesh_drawer.h"
#include "platform/draw/painter.h"

#include <algorithm>
#include <cmath>

namespace {
// Plain float channels without alpha; blends may leave 0..1 in between and are clamped when turned
// back into a QColor.
struct Rgb {
    float r, g, b;
    static Rgb of(const QColor& c) { return {float(c.redF()), float(c.greenF()), float(c.blueF())}; }
    Rgb mixed(const Rgb& o, float w) const { return {r + (o.r - r) * w, g + (o.g - g) * w, b + (o.b - b) * w}; }
    Rgb darker(float k) const { return {r * (1 - k), g * (1 - k), b * (1 - k)}; }
    QColor color() const
    {
        return QColor::fromRgbF(std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f));
    }
};

const QVector3D& fixed_surface_light()
{
    // Normalised so that its dot product with a unit normal is the cosine of the angle between
    // them. It does not turn with the die, so shading shifts across the body as it rolls.
    static const QVector3D light = QVector3D(-0.48f, 0.72f, 1.0f).normalized();
    return light;
}

// Grid position from -1 to 1, multiplied by PIP_SPACING to reach face units.
struct Pip {
    float x, y;
};

const std::vector<Pip>& pips_of(int value)
{
    static const std::vector<Pip> layout[6] = {
        {{0, 0}},
        {{-1, 1}, {1, -1}},
        {{-1, 1}, {0, 0}, {1, -1}},
        {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}},
        {{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}},
        {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}},
    };
    // Out-of-range values use the nearest layout: 0 shows one pip, 9 shows six.
    return layout[std::clamp(value, 1, 6) - 1];
}

constexpr double PIP_SPACING = 10.7;
constexpr double PIP_DEPTH = 24.08;
constexpr double PATTERN_DEPTH = 24.025;

double pip_radius(int value) { return value == 1 ? 3.85 : 3.3; }

// One cache for the whole process with no lock, so dice have to be drawn from a single thread.
// Entries stay until forget_shared_meshes().
QHash<QString, std::shared_ptr<const TriangleMesh>>& shared_settled_meshes()
{
    static QHash<QString, std::shared_ptr<const TriangleMesh>> meshes;
    return meshes;
}

// A disc of radius 1 built once; ellipse() stretches it, so shadows need no new geometry.
const TriangleMesh& contact_shadow_unit_mesh()
{
    static const TriangleMesh mesh = [] {
        TriangleMesh disc;
        for (int i = 0; i < 28; ++i) {
            const double a = 2.0 * M_PI * i / 28.0;
            disc.add_vertex(QPointF(std::cos(a), std::sin(a)));
        }
        // A fan from vertex 0 covers the convex disc: 28 points give 26 triangles.
        for (int i = 1; i + 1 < 28; ++i)
            disc.add_triangle(0, i, i + 1);
        return disc;
    }();
    return mesh;
}

// Rounded square outline of a face: four corners of five points each.
std::vector<QPointF> rounded_square(double half, double radius)
{
    std::vector<QPointF> points;
    points.reserve(20);
    const QPointF signs[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    const double inner = half - radius;
    for (int k = 0; k < 4; ++k) {
        const QPointF centre = signs[k] * inner;
        for (int j = 0; j < 5; ++j) {
            // Corner k sweeps from 90k to 90k + 90 degrees in steps of 22.5, so corner 1 runs from
            // 90 to 180 degrees around its centre. The points follow the outline in order, which
            // the triangle fan and the closed pattern line both rely on.
            const double a = (90.0 * k + 22.5 * j) * M_PI / 180.0;
            points.push_back(centre + QPointF(std::cos(a), std::sin(a)) * radius);
        }
    }
    return points;
}
}

// The limits keep the body's edges visibly rounded for sharp skins and stop very round ones at
// 7.5.
double Die::bevel_radius() const { return std::clamp(HALF * appearance_.roundness, 3.0, 7.5); }

// Unlike the bevel, not clamped: a rounder skin shows rounder face pictures.
double Die::face_corner_radius() const { return HALF * appearance_.roundness; }

int Die::solid_segments() const { return running() && progress() < DETAIL_FROM_PROGRESS ? 6 : 10; }

const DieGeometry& Die::cached_solid_geometry(int detail)
{
    if (detail == 0)
        detail = solid_segments();
    // Detail alone is enough as a key, because the bevel stays the same until set_skin clears this
    // hash.
    auto found = solid_geometry_.constFind(detail);
    if (found != solid_geometry_.constEnd())
        return **found;
    const DieGeometry& shared = DieGeometry::shared(bevel_radius(), detail);
    // Keeps the address of the shared geometry, so that object must outlive this entry.
    solid_geometry_.insert(detail, &shared);
    return shared;
}

bool Die::is_settled() const
{
    return motion_.settled();
}

QColor Die::surface_color(const QVector3D& p, const QVector3D& n) const
{
    const QVector3D& light = fixed_surface_light();
    // The eye sits on the z axis at the camera distance, in the same space as the turned point.
    const QVector3D view = (QVector3D(0, 0, float(CAMERA_DISTANCE)) - p).normalized();
    const double diffuse = std::max(0.0f, QVector3D::dotProduct(n, light));
    // The highlight peaks where the normal lies halfway between light and eye; a higher power
    // makes it smaller and sharper.
    const double reflection =
        std::pow(std::max(0.0f, QVector3D::dotProduct(n, (light + view).normalized())), surface_reflection_power_);
    // Even a point turned away from the light keeps 22 percent of the light tone, so the shaded
    // side does not go flat dark.
    Rgb colour = Rgb::of(surface_dark_).mixed(Rgb::of(surface_light_), float(0.22 + 0.78 * diffuse));
    colour = colour.mixed(Rgb::of(surface_highlight_), float(reflection * surface_specular_scale_));
    // A narrow glossy band where n.x is near -0.36 * n.z. A normal pointing straight at the viewer
    // gives exp(-11.8), practically nothing, so the band shows mainly on the bevels.
    const double strip = std::exp(-std::pow((n.x() + 0.36 * n.z()) / 0.105, 2.0)) * std::max(0.0, 0.32 * n.y() + n.z())
        * 0.1 * (1.0 - surface_roughness_);
    // A broad soft reflection centred on (-10, 12) and strongest on surfaces facing the viewer;
    // full roughness leaves a fifth of it.
    const double box = std::exp(-std::pow((p.x() + 10.0) / 18.0, 2.0) - std::pow((p.y() - 12.0) / 12.0, 2.0))
        * std::max(0.0f, n.z()) * 0.18 * (1.0 - 0.8 * surface_roughness_);
    // Darkens toward growing x and falling y by at most 6.5 percent: (24, -24) gives 60 / 85 *
    // 0.065, about 4.6 percent.
    colour = colour.darker(float(std::clamp((p.x() - p.y() + 12.0) / 85.0, 0.0, 1.0) * 0.065));
    // The reflections go on last, so the darkening above does not dull them.
    colour = colour.mixed(Rgb {1.0f, 253.0f / 255.0f, 248.0f / 255.0f}, float(strip + box));
    return colour.color();
}

std::vector<int> Die::visible_faces() const
{
    std::vector<std::pair<float, int>> faces;
    for (int face = 0; face < 6; ++face) {
        const float z = view_normal(face).z();
        // Leaves out faces tilted more than about 71 degrees from the viewer, where the body mesh
        // alone is shown.
        if (z >= 0.32f)
            faces.emplace_back(z, face);
    }
    // Ascending z puts the face turned most toward the viewer last, so it is painted over the
    // others; equal depths fall back to the face index.
    std::sort(faces.begin(), faces.end());
    std::vector<int> out;
    for (const auto& entry : faces)
        out.push_back(entry.second);
    return out;
}

void Die::draw(Painter& painter)
{
    mesh_pixels_ = ArtResolution::recording_pixels(painter, *this);
    face_pixels_ = ArtResolution::pixels_per_unit(painter, *this);
    draw_contact_shadow(painter);
    draw_solid(painter);
    for (int face : visible_faces()) {
        const QVector3D n = view_normal(face);
        if (draw_cached_face(painter, face, n))
            continue;
        // Classic faces have few shapes and are drawn directly even in motion.
        if (running() && !design_.is_classic())
            draw_moving_face(painter, face, n);
        else
            draw_face_details(painter, face, n);
    }
}

void Die::ellipse(Painter& painter, QPointF centre, QPointF radii, const QColor& colour)
{
    painter.push();
    painter.translate(centre);
    // The radii become the scale of the unit disc; push and pop keep that scale from reaching
    // later drawing.
    painter.scale(radii.x(), radii.y());
    MeshDrawer::draw(painter, contact_shadow_unit_mesh(), MeshColor::from(colour), mesh_pixels_);
    painter.pop();
}

void Die::draw_contact_shadow(Painter& painter)
{
    // The shadow fades as the die rises: lift 20 gives 0.28 - 0.08 = 0.2. Above lift 70 this turns
    // negative, and the clamp below makes the shadow vanish.
    const double a = 0.28 - 0.004 * lift();
    // Five overlapping ellipses, each wider and fainter than the last, add up to a dark middle
    // with a soft edge. The horizontal radius grows from 25 to 33.4 at rest.
    for (int k = 0; k < 5; ++k) {
        const double s = 2.1 * k;
        ellipse(painter, QPointF(0.35 * drift().x() + 4.0, 26.0),
            QPointF(25.0 + s + 0.12 * lift(), 6.0 + 0.32 * s + 0.06 * lift()),
            QColor::fromRgbF(0.03f, 0.02f, 0.012f, float(std::clamp(a * (0.22 - 0.028 * k), 0.0, 1.0))));
    }
}

QString Die::settled_key() const
{
    const QQuaternion q = orientation();
    // Holds skin and orientation to six decimals but neither lift nor drift, so the key suits a
    // settled die only.
    return skin_id_ + ":" + QString::asprintf("%.6f,%.6f,%.6f,%.6f", q.scalar(), q.x(), q.y(), q.z());
}

void Die::fill_body_mesh(TriangleMesh& mesh, const DieGeometry& geometry) const
{
    mesh.clear();
    // Brings the eye into the cube's own space, so hidden triangles can be rejected with the
    // stored normals and centres, without turning each of them.
    const QVector3D eye = orientation().inverted().rotatedVector(QVector3D(0, 0, float(CAMERA_DISTANCE)));
    // Maps a geometry point to its vertex in the mesh, -1 while not yet added. Triangles sharing a
    // point then share one vertex, and its costly colour is worked out once.
    std::vector<int> emitted(geometry.points.size(), -1);
    const int triangles = geometry.triangle_count();
    // Roughly half of a closed body faces the eye, so half the counts is a fair first guess; the
    // mesh may still grow.
    mesh.reserve(int(geometry.points.size() / 2), triangles / 2);
    for (int t = 0; t < triangles; ++t) {
        // Dropping triangles that face away also removes the need for depth sorting, since the
        // front of a convex body does not overlap itself.
        if (QVector3D::dotProduct(geometry.triangle_normals[size_t(t)], eye - geometry.centers[size_t(t)]) <= 0.0f)
            continue;
        int corners[3];
        for (int i = 0; i < 3; ++i) {
            const int source = geometry.indices[size_t(3 * t + i)];
            int& target = emitted[size_t(source)];
            if (target < 0) {
                const QVector3D& point = geometry.points[size_t(source)];
                // Shading needs the turned point and normal, whereas project() is given the
                // unturned point.
                const QVector3D turned = orientation().rotatedVector(point);
                const QVector3D normal = orientation().rotatedVector(geometry.normals[size_t(source)]);
                target = mesh.add_vertex(project(point), MeshColor::from(surface_color(turned, normal)));
            }
            corners[i] = target;
        }
        mesh.add_triangle(corners[0], corners[1], corners[2]);
    }
}

void Die::draw_solid(Painter& painter)
{
    if (is_settled()) {
        const QString key = settled_key();
        auto& meshes = shared_settled_meshes();
        auto found = meshes.constFind(key);
        if (found == meshes.constEnd()) {
            auto mesh = std::make_shared<TriangleMesh>();
            fill_body_mesh(*mesh, cached_solid_geometry());
            // The mesh is filled before it is stored, and the iterator from insert serves the draw
            // below.
            found = meshes.insert(key, mesh);
        }
        MeshDrawer::draw(painter, **found, {}, mesh_pixels_);
        return;
    }
    // A moving body changes pose from frame to frame, so it is rebuilt in the die's own mesh
    // instead of filling the shared cache.
    fill_body_mesh(surface_mesh_, cached_solid_geometry());
    MeshDrawer::draw(painter, surface_mesh_, {}, mesh_pixels_);
}

const Texture& Die::face_texture(int face)
{
    const QString key = skin_id_ + ":" + QString::number(face);
    auto found = face_textures_.find(key);
    // Needs a non-empty tile, which draw_cached_face checks first: QImage::copy with a null
    // rectangle would take the whole atlas. The returned reference points into the hash, so use it
    // before another insertion.
    if (found == face_textures_.end())
        found = face_textures_.insert(key, Texture(face_atlas_.copy(atlas_tile(face))));
    return *found;
}

bool Die::draw_cached_face(Painter& painter, int face, const QVector3D& n)
{
    const bool collection = !collection_face_.isNull();
    if (!collection && atlas_tile(face).isEmpty())
        return false;
    // Half the width of the picture in face units. Atlas tiles reach past the face: with span 30,
    // x = -24 maps to 6 / 60 = 0.1, not to the picture's edge.
    const double span = collection ? 24.0 : 30.0;
    const std::vector<QPointF> outline = rounded_square(HALF, face_corner_radius());
    TriangleMesh mesh;
    // Dims the picture as the face turns away: 1.0 straight on, about 0.81 at the 0.32 visibility
    // limit.
    const float s = float(0.72 + 0.28 * n.z());
    for (const QPointF& p : outline) {
        // v is flipped, because face y grows upward while image rows grow downward.
        const QPointF uv((p.x() + span) / (2 * span), (span - p.y()) / (2 * span));
        mesh.add_vertex(project(face_point(face, p.x(), p.y())), MeshColor::grey(s), uv);
    }
    for (int i = 1; i + 1 < int(outline.size()); ++i)
        mesh.add_triangle(0, i, i + 1);
    mesh.set_texture(collection ? collection_face_ : face_texture(face).image());
    MeshDrawer::draw(painter, mesh, {}, mesh_pixels_);
    // A collection picture is the same for all six faces, so the pips go on top; atlas tiles are
    // specific to a face and need none.
    if (collection) {
        DieFaceCanvas canvas(*this, painter, face);
        for (const Pip& pip : pips_of(face + 1))
            DieRelief::draw_gem_pip(canvas, QPointF(pip.x, pip.y) * PIP_SPACING, pip_radius(face + 1), design_);
    }
    return true;
}

void Die::draw_face_details(Painter& painter, int face, const QVector3D& n)
{
    DieFaceCanvas canvas(*this, painter, face);
    // The base colour is sampled at the middle of the turned face, which lies HALF along its
    // normal.
    paint_face_details(canvas, face, surface_color(n * float(HALF), n), running(), progress());
}

void Die::paint_face_details(ReliefCanvas& canvas, int face, const QColor& base, bool running, double progress) const
{
    // Order matters: pattern first, then ornaments, then pips, each painted over what came before.
    surface_pattern(canvas, base);
    DieRelief::Look look;
    look.body = appearance_.body;
    look.edge = appearance_.edge;
    look.bevel = bevel_radius();
    look.running = running;
    look.progress = progress;
    canvas.set_layer(DieFaceCanvas::POLYGON_DEPTH, DieFaceCanvas::LINE_DEPTH);
    DieRelief::draw_premium_face(canvas, design_, look);
    const double radius = pip_radius(face + 1);
    // Lifts the pips above the ornament polygons; set_layer holds until the next call, so one call
    // serves all pips.
    canvas.set_layer(PIP_DEPTH, DieFaceCanvas::LINE_DEPTH);
    for (const Pip& pip : pips_of(face + 1)) {
        const QPointF centre = QPointF(pip.x, pip.y) * PIP_SPACING;
        if (design_.is_classic())
            draw_classic_pip(canvas, centre, radius, base);
        else
            DieRelief::draw_gem_pip(canvas, centre, radius, design_);
    }
}

void Die::draw_classic_pip(ReliefCanvas& canvas, QPointF centre, double radius, const QColor& base) const
{
    struct Layer {
        QPointF offset;
        double grow;
        double scale;
        QColor colour;
    };
    const QColor pip = appearance_.pips;
    // Painted from largest to smallest, so each disc leaves a rim of the one below: for radius 3.3
    // the radii are 3.72, 3.48, 3.3 and about 2.54. The last, shifted and lighter, gives the pip
    // its rounded look.
    const Layer layers[4] = {
        {{0, -0.2}, 0.42, 1.0, ArtColor::lighten(base, 0.18)},
        {{0, 0}, 0.18, 1.0, ArtColor::darken(appearance_.edge, 0.42)},
        {{0, -0.14}, 0.0, 1.0, ArtColor::darken(pip, 0.12)},
        {{0.3, -0.62}, 0.0, 0.77, ArtColor::lighten(pip, 0.06)},
    };
    std::vector<QPointF> disc(16);
    for (const Layer& layer : layers) {
        const double r = radius * layer.scale + layer.grow;
        const QPointF c = centre + layer.offset;
        for (int i = 0; i < 16; ++i) {
            const double a = 2.0 * M_PI * i / 16.0;
            disc[size_t(i)] = QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        }
        canvas.relief_polygon(disc, layer.colour);
    }
}

void Die::surface_pattern(ReliefCanvas& canvas, const QColor& base) const
{
    const QString pattern = appearance_.pattern;
    const QColor edge = appearance_.edge;
    if (pattern == "none")
        return;
    if (pattern == "grain" || pattern == "bamboo") {
        canvas.set_layer(PATTERN_DEPTH, PATTERN_DEPTH);
        // Seven gently waving lines; the 0.8 * r phase shift keeps neighbouring rows from being
        // exact copies.
        for (int r = 0; r < 7; ++r) {
            std::vector<QPointF> row;
            for (int i = 0; i <= 10; ++i) {
                const double x = -18.0 + 3.6 * i;
                row.emplace_back(x, -16.0 + 5.0 * r + 0.8 * std::sin(0.22 * x + 0.8 * r));
            }
            canvas.relief_line(row, ArtColor::at_alpha(edge, 0.24), 0.65);
        }
    } else if (pattern == "vein" || pattern == "marble" || pattern == "stone") {
        canvas.set_layer(PATTERN_DEPTH, PATTERN_DEPTH);
        // Three stronger waves around y = -12, -1 and 10, each swinging up to 3 units either way.
        for (int r = 0; r < 3; ++r) {
            std::vector<QPointF> row;
            for (int i = 0; i <= 8; ++i)
                row.emplace_back(-17.0 + 4.0 * i, -12.0 + 11.0 * r + 3.0 * std::sin(1.2 * i + 2.0 * r));
            canvas.relief_line(row, ArtColor::at_alpha(edge, 0.18), 0.75);
        }
    } else if (pattern == "brushed" || pattern == "metal" || pattern == "carbon") {
        canvas.set_layer(HALF, HALF);
        for (int r = 0; r < 10; ++r) {
            const double y = -17.0 + 3.5 * r;
            // The line colour comes from the lit base rather than the edge colour, so the brushing
            // follows the face's shading.
            canvas.relief_line({QPointF(-17, y), QPointF(17, y)}, ArtColor::at_alpha(ArtColor::lighten(base, 0.65), 0.13), 0.5);
        }
    } else {
        canvas.set_layer(HALF, HALF);
        // Any other pattern name gets this inset outline. An inset of 5 takes only 1.75 off the
        // corner radius, which stays at 2 or more.
        std::vector<QPointF> outline = rounded_square(HALF - 5.0, std::max(2.0, face_corner_radius() - 0.35 * 5.0));
        // Repeating the first point closes the line.
        outline.push_back(outline.front());
        canvas.relief_line(outline, ArtColor::at_alpha(edge, 0.35), 0.8);
    }
}

// While the die moves, the many small shapes of a premium face come from flat
// pictures, two per face (with and without the side ornaments that appear as
// the die settles); a plain face is cheaper drawn as it is.
const Texture& Die::moving_face_texture(int face, bool side_ornaments, double pixels_per_unit)
{
    // Rounds up to the next half and limits the result to 1..12, so small changes of scale reuse a
    // picture: 2.3 becomes 2.5, and an unknown scale of 0 becomes 1.
    const double step = std::clamp(std::ceil(pixels_per_unit * 2.0) / 2.0, 1.0, 12.0);
    const QString key = QString::number(face) + (side_ornaments ? ":sides:" : ":plain:") + QString::number(step);
    auto found = moving_faces_.find(key);
    if (found != moving_faces_.end())
        return *found;
    const int side = int(std::ceil(2.0 * HALF * step));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the unpainted parts must let the body show through.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is handed to the texture.
        Painter painter(&image);
        painter.qpainter().setRenderHint(QPainter::Antialiasing);
        painter.translate(side / 2.0, side / 2.0);
        // With the origin in the middle, this maps face units to pixels and turns y upward, as the
        // face coordinates expect.
        painter.scale(side / (2.0 * HALF), -side / (2.0 * HALF));
        FlatFaceCanvas canvas(painter);
        const QVector3D facing(0, 0, 1);
        // Painted as if facing the viewer, since tilt is added later as a grey tint. Side
        // ornaments are requested by passing running as false.
        paint_face_details(canvas, face, surface_color(facing * float(HALF), facing), !side_ornaments, 0.0);
    }
    return *moving_faces_.insert(key, Texture(image));
}

void Die::draw_moving_face(Painter& painter, int face, const QVector3D& n)
{
    const bool sides = progress() >= DETAIL_FROM_PROGRESS;
    const Texture& picture = moving_face_texture(face, sides, face_pixels_);
    TriangleMesh mesh;
    // Each grid point is projected by itself, so 4 by 4 cells follow the perspective more closely
    // than two large triangles would.
    const int k = MOVING_FACE_GRID;
    const float s = float(0.72 + 0.28 * n.z());
    for (int row = 0; row <= k; ++row) {
        for (int column = 0; column <= k; ++column) {
            const double x = -HALF + 2.0 * HALF * column / k;
            const double y = HALF - 2.0 * HALF * row / k;
            // Laid at pip depth, so the flat picture sits just above the body as the relief pips
            // do.
            mesh.add_vertex(project(face_point(face, x, y, PIP_DEPTH)), MeshColor::grey(s),
                QPointF(double(column) / k, double(row) / k));
        }
    }
    for (int row = 0; row < k; ++row) {
        for (int column = 0; column < k; ++column) {
            // Rows hold k + 1 vertices: with k = 4, row 1 and column 2 give a = 7, and the cell's
            // other corners are 8, 13 and 12.
            const int a = row * (k + 1) + column;
            mesh.add_triangle(a, a + 1, a + k + 2);
            mesh.add_triangle(a, a + k + 2, a + k + 1);
        }
    }
    mesh.set_texture(picture.image());
    MeshDrawer::draw(painter, mesh, {}, mesh_pixels_);
}

int Die::shared_settled_mesh_count() { return int(shared_settled_meshes().size()); }

// Dice that draw a settled body afterwards build and store their mesh again.
void Die::forget_shared_meshes() { shared_settled_meshes().clear(); }
