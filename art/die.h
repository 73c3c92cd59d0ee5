#pragma once

#include "art/die_geometry.h"
#include "art/premium_design.h"
#include "platform/node2d.h"
#include "platform/texture.h"
#include "platform/triangle_mesh.h"
#include "shell/dice_appearance.h"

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

class DieRelief;

// The drawn die: a rounded cube posed in 3D and projected in software. Callers
// place, scale and tint it; the die only moves inside its own drawing.
class Die : public Node2D {
    Q_OBJECT

public:
    static constexpr double HALF = 24.0;
    static constexpr double CAMERA_DISTANCE = 520.0;
    static constexpr double FULL_DURATION = 0.46;
    static constexpr double GENTLE_DURATION = 0.08;
    static constexpr double PENDING_HANDOFF = 0.6;
    static constexpr double TUMBLE_END = 0.66;
    static constexpr double SETTLE_END = 0.87;
    static constexpr double GENTLE_IMPACT = 0.38;
    static constexpr double DETAIL_FROM_PROGRESS = 0.94;
    static constexpr int FACE_TILE = 192;
    static const QString FACE_ATLAS_PATH;
    static const std::array<QVector3D, 6> NORMALS;
    static const std::array<QVector3D, 6> U_AXES;
    static const std::array<QVector3D, 6> V_AXES;
    static const QVector3D TUMBLE;
    static const std::array<double, 3> IMPACT_PROGRESS;
    static const std::array<double, 3> IMPACT_STRENGTH;

    Die();
    ~Die() override;

    // Motion.
    void set_skin(const QString& id);
    void show_value(int face);
    void cancel_roll(int face = 0);
    void begin_pending_roll(bool reduced = false);
    // True when this roll landed; false for an invalid face, a cancel or a newer roll.
    QCoro::Task<bool> play_roll(int face, bool reduced = false);
    void reduce_current_motion();

    int value() const { return value_; }
    int result() const { return result_; }
    bool running() const { return running_; }
    bool awaiting_result() const { return awaiting_result_; }
    bool pending_wait_emitted() const { return pending_wait_emitted_; }
    bool gentle() const { return gentle_; }
    int generation() const { return generation_; }
    double elapsed() const { return elapsed_; }
    double duration() const { return duration_; }
    double landing_rate() const { return landing_rate_; }
    double progress() const { return progress_; }
    QQuaternion orientation() const { return orientation_; }
    QQuaternion final_orientation() const { return final_orientation_; }
    double lift() const { return lift_; }
    QPointF drift() const { return drift_; }
    double squeeze() const { return squeeze_; }
    int impact_index() const { return impact_index_; }
    QString skin_id() const { return skin_id_; }
    const DiceAppearance& appearance() const { return appearance_; }
    bool has_appearance() const { return has_appearance_; }
    int face_atlas_column() const { return face_atlas_column_; }
    bool is_updating() const { return is_processing(); }

    // Pose and projection.
    void pose_at(double p);
    static QQuaternion target_orientation(int face);
    static QQuaternion tumble_rotation(double u);
    static QVector3D face_point(int face, double x, double y, double depth = HALF);
    QPointF project(const QVector3D& point) const;

    // Surface.
    double bevel_radius() const;
    double face_corner_radius() const;
    QColor surface_color(const QVector3D& point, const QVector3D& normal) const;
    const DieGeometry& cached_solid_geometry(int detail = 0);
    int solid_segments() const;
    bool is_settled() const;
    // Faces drawn this frame, farthest first.
    std::vector<int> visible_faces() const;
    const PremiumDesign& design() const { return design_; }

    // Face art.
    void set_face_atlas(const QImage& atlas);
    const QImage& face_atlas() const { return face_atlas_; }
    const QImage& collection_face() const { return collection_face_; }
    // The region of the atlas that shows a face (0..5) of this skin; empty without one.
    QRect atlas_tile(int face) const;

    void process(double delta) override;
    void ready() override;
    void draw(Painter& painter) override;

    static int shared_settled_mesh_count();
    static void forget_shared_meshes();

signals:
    void contact(double strength);
    void pending_wait();
    void roll_finished();

private:
    struct Waiter {
        int ticket = 0;
        bool landed = false;
        bool released = false;
        std::coroutine_handle<> handle;
    };
    class RollAwaiter;

    void load_surface_parameters();
    void switch_update(bool on);
    void redraw() { queue_redraw(); }
    void advance_open_tumble();
    void land();
    void signal_finished();
    void release_waiters();
    static void resume_later(std::shared_ptr<Waiter> waiter);

    // Drawing steps.
    void draw_contact_shadow(Painter& painter);
    void draw_solid(Painter& painter);
    void fill_body_mesh(TriangleMesh& mesh, const DieGeometry& geometry) const;
    bool draw_cached_face(Painter& painter, int face, const QVector3D& n);
    void draw_face_details(Painter& painter, int face, const QVector3D& n);
    void draw_classic_pip(Painter& painter, int face, QPointF centre, double radius, const QColor& base);
    void surface_pattern(Painter& painter, int face, const QColor& base);
    void ellipse(Painter& painter, QPointF centre, QPointF radii, const QColor& colour);
    QString settled_key() const;
    const Texture& face_texture(int face);
    QVector3D view_normal(int face) const { return orientation_.rotatedVector(NORMALS[size_t(face)]); }

    friend class DieReliefPainter;

    int value_ = 1;
    int result_ = 1;
    bool running_ = false;
    bool awaiting_result_ = false;
    bool pending_wait_emitted_ = false;
    bool gentle_ = false;
    int generation_ = 0;
    double elapsed_ = 0.0;
    double duration_ = FULL_DURATION;
    double landing_rate_ = 1.0;
    double progress_ = 1.0;
    QQuaternion orientation_;
    QQuaternion origin_orientation_;
    QQuaternion final_orientation_;
    double lift_ = 0.0;
    QPointF drift_;
    double squeeze_ = 1.0;
    int impact_index_ = 0;

    QString skin_id_ = QStringLiteral("dice_classic");
    DiceAppearance appearance_;
    bool has_appearance_ = false;
    PremiumDesign design_;
    QColor surface_body_;
    double surface_roughness_ = 0.28;
    bool surface_metallic_ = false;
    double surface_reflection_power_ = 63.8;
    QColor surface_highlight_;
    QColor surface_dark_;
    QColor surface_light_;
    double surface_specular_scale_ = 0.32;

    QImage face_atlas_;
    QImage collection_face_;
    int face_atlas_column_ = 0;
    QHash<int, const DieGeometry*> solid_geometry_;
    QHash<QString, Texture> face_textures_;
    TriangleMesh surface_mesh_;
    std::vector<std::shared_ptr<Waiter>> waiters_;
};
