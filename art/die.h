/*
 * Declares a scene node that joins three things: a DieMotion that holds pose and roll state, a
 * skin with its derived surface values, and the caches used for drawing. Callers start or end
 * motion through the die, process() advances it, and the resulting events become signals and
 * redraws. Most pose getters simply forward to the motion. Drawing reads the same pose, so
 * projection, shading and visible faces agree within a frame. Settled body meshes are shared
 * between dice, while face pictures belong to each die.
 */
#pragma once

#include "art/die_geometry.h"
#include "art/die_motion.h"
#include "art/premium_design.h"
#include "platform/scene/node2d.h"
#include "platform/draw/texture.h"
#include "platform/draw/triangle_mesh.h"
#include "shell/catalog/dice_appearance.h"

#include <QColor>
#include <QHash>
#include <QPointF>
#include <QQuaternion>
#include <QString>
#include <QVector3D>
#include <qcoro/qcorotask.h>

#include <array>
#include <coroutine>
#include <memory>
#include <vector>

class ReliefCanvas;

// The drawn die: a rounded cube posed in 3D and projected in software. Callers
// place, scale and tint it; the die only moves inside its own drawing.
class Die : public Node2D {
    Q_OBJECT

public:
    static constexpr double HALF = DieMotion::HALF;
    static constexpr double CAMERA_DISTANCE = DieMotion::CAMERA_DISTANCE;
    static constexpr double FULL_DURATION = DieMotion::FULL_DURATION;
    static constexpr double GENTLE_DURATION = DieMotion::GENTLE_DURATION;
    static constexpr double PENDING_HANDOFF = DieMotion::PENDING_HANDOFF;
    static constexpr double GENTLE_IMPACT = DieMotion::GENTLE_IMPACT;
    // While a roll is below this progress the body uses coarser geometry and premium faces leave
    // out their side ornaments; both change over at the same point.
    static constexpr double DETAIL_FROM_PROGRESS = 0.94;
    // Side of one square atlas tile, in pixels.
    static constexpr int FACE_TILE = 192;
    static const QString FACE_ATLAS_PATH;
    static const std::array<QVector3D, 6>& NORMALS;

    Die();
    ~Die() override;

    // Motion.
    void set_skin(const QString& id);
    void show_value(int face);
    // May end a roll whose caller is still waiting; that caller then resumes with false.
    void cancel_roll(int face = 0);
    void begin_pending_roll(bool reduced = false);
    // True when this roll landed; false for an invalid face, a cancel or a newer roll.
    QCoro::Task<bool> play_roll(int face, bool reduced = false);
    void reduce_current_motion();

    // Read-only, so changes to the motion go through the die's own methods, which also pass on the
    // events.
    const DieMotion& motion() const { return motion_; }
    int value() const { return motion_.value(); }
    int result() const { return motion_.result(); }
    bool running() const { return motion_.running(); }
    bool awaiting_result() const { return motion_.awaiting_result(); }
    bool pending_wait_emitted() const { return motion_.pending_wait_emitted(); }
    bool gentle() const { return motion_.gentle(); }
    int generation() const { return motion_.generation(); }
    double elapsed() const { return motion_.elapsed(); }
    double duration() const { return motion_.duration(); }
    double landing_rate() const { return motion_.landing_rate(); }
    double progress() const { return motion_.progress(); }
    QQuaternion orientation() const { return motion_.orientation(); }
    QQuaternion final_orientation() const { return motion_.final_orientation(); }
    double lift() const { return motion_.lift(); }
    QPointF drift() const { return motion_.drift(); }
    double squeeze() const { return motion_.squeeze(); }
    int impact_index() const { return motion_.impact_index(); }
    QString skin_id() const { return skin_id_; }
    const DiceAppearance& appearance() const { return appearance_; }
    bool has_appearance() const { return has_appearance_; }
    int face_atlas_column() const { return face_atlas_column_; }
    bool is_updating() const { return is_processing(); }

    // Pose and projection.
    void pose_at(double p);
    static QQuaternion target_orientation(int face) { return DieMotion::target_orientation(face); }
    static QQuaternion tumble_rotation(double u) { return DieMotion::tumble_rotation(u); }
    // Gives a point in the cube's own space, before the present orientation is applied; project()
    // expects points of this kind.
    static QVector3D face_point(int face, double x, double y, double depth = HALF)
    {
        return DieMotion::face_point(face, x, y, depth);
    }
    QPointF project(const QVector3D& point) const { return motion_.project(point); }

    // Surface.
    double bevel_radius() const;
    double face_corner_radius() const;
    // Point and normal must already be turned by the orientation, because light and eye are fixed
    // in view space.
    QColor surface_color(const QVector3D& point, const QVector3D& normal) const;
    // Detail 0 picks the level that suits the present motion. The reference is to geometry shared
    // between dice, not to a copy.
    const DieGeometry& cached_solid_geometry(int detail = 0);
    int solid_segments() const;
    bool is_settled() const;
    // Faces drawn this frame, farthest first.
    std::vector<int> visible_faces() const;
    const PremiumDesign& design() const { return design_; }

    // Face art.
    void set_face_atlas(const QImage& atlas);
    const QImage& face_atlas() const { return face_atlas_; }
    // Null when the skin has no collection picture; otherwise it takes precedence over the atlas.
    const QImage& collection_face() const { return collection_face_; }
    // The region of the atlas that shows a face (0..5) of this skin; empty without one.
    QRect atlas_tile(int face) const;

    void process(double delta) override;
    void ready() override;
    void draw(Painter& painter) override;

    // Premium faces in motion are painted flat once and laid on the face as a picture on this grid.
    static constexpr int MOVING_FACE_GRID = 4;
    // Counts meshes for the whole process, not for this die.
    static int shared_settled_mesh_count();
    static void forget_shared_meshes();

signals:
    // Can be emitted several times in one update, once for each contact in the step.
    void contact(double strength);
    void pending_wait();
    // Goes out before the play_roll callers resume, as those wait for a deferred step.
    void roll_finished();

private:
    // Shared by the die's list, the suspended coroutine and the deferred resume, so whichever
    // finishes last frees it.
    struct Waiter {
        // Identifies the roll, so the motion can tell whether this one or a newer one won.
        int ticket = 0;
        bool landed = false;
        // Set when the roll is over; a caller that has not suspended yet then goes straight on.
        bool released = false;
        // Empty until the coroutine suspends, and emptied again just before it is resumed.
        std::coroutine_handle<> handle;
    };
    class RollAwaiter;

    void load_surface_parameters();
    void apply(const DieMotion::Events& events);
    void release_waiters();
    static void resume_later(std::shared_ptr<Waiter> waiter);

    // Drawing steps.
    void draw_contact_shadow(Painter& painter);
    void draw_solid(Painter& painter);
    // Replaces the mesh's contents with the part of the body that faces the eye, already projected
    // and coloured.
    void fill_body_mesh(TriangleMesh& mesh, const DieGeometry& geometry) const;
    // Returns false, having drawn nothing, when the skin has no picture for the face.
    bool draw_cached_face(Painter& painter, int face, const QVector3D& n);
    void draw_face_details(Painter& painter, int face, const QVector3D& n);
    // Takes running and progress as arguments instead of reading the motion, so a flat picture can
    // be painted for a state other than the present one.
    void paint_face_details(ReliefCanvas& canvas, int face, const QColor& base, bool running, double progress) const;
    void draw_classic_pip(ReliefCanvas& canvas, QPointF centre, double radius, const QColor& base) const;
    void surface_pattern(ReliefCanvas& canvas, const QColor& base) const;
    void draw_moving_face(Painter& painter, int face, const QVector3D& n);
    const Texture& moving_face_texture(int face, bool side_ornaments, double pixels_per_unit);
    void ellipse(Painter& painter, QPointF centre, QPointF radii, const QColor& colour);
    QString settled_key() const;
    const Texture& face_texture(int face);
    // A larger z means the face is turned more toward the viewer; 1 is straight on.
    QVector3D view_normal(int face) const { return motion_.orientation().rotatedVector(NORMALS[size_t(face)]); }

    DieMotion motion_;

    QString skin_id_ = QStringLiteral("dice_classic");
    DiceAppearance appearance_;
    bool has_appearance_ = false;
    PremiumDesign design_;
    QColor surface_body_;
    double surface_roughness_ = 0.28;
    bool surface_metallic_ = false;
    // Matches the default roughness: 82 - 65 * 0.28 = 63.8.
    double surface_reflection_power_ = 63.8;
    QColor surface_highlight_;
    QColor surface_dark_;
    QColor surface_light_;
    double surface_specular_scale_ = 0.32;

    QImage face_atlas_;
    QImage collection_face_;
    int face_atlas_column_ = 0;
    // Borrowed from DieGeometry::shared and keyed by detail alone, so it must be cleared when the
    // skin's roundness may change.
    QHash<int, const DieGeometry*> solid_geometry_;
    // Tiles cut from the atlas, keyed by skin id and face.
    QHash<QString, Texture> face_textures_;
    // Keyed by face, ornament state and resolution, without the skin, so set_skin must clear it.
    QHash<QString, Texture> moving_faces_;
    // Pixels per drawing unit, refreshed at the start of each draw and used to choose the size of
    // moving-face pictures.
    double face_pixels_ = 0.0;
    // Refilled on each draw of an unsettled body, which lets its storage be reused from frame to
    // frame.
    TriangleMesh surface_mesh_;
    // Resolution handed to MeshDrawer, refreshed by each draw; 0 when painting straight to pixels.
    double mesh_pixels_ = 0.0;
    std::vector<std::shared_ptr<Waiter>> waiters_;
};
