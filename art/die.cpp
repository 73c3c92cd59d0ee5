#include "art/die.h"

#include "art/art_color.h"
#include "art/collection_art.h"
#include "platform/assets.h"
#include "platform/scene_tree.h"
#include "shell/materials.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
constexpr double TURN_DEGREES = 360.0;

QQuaternion about(double x, double y, double z, double degrees)
{
    return QQuaternion::fromAxisAndAngle(float(x), float(y), float(z), float(degrees));
}

double tumble_curve(double progress) { return std::pow(std::max(0.0, progress) / Die::TUMBLE_END, 0.88); }
}

const QString Die::FACE_ATLAS_PATH = QStringLiteral("assets/dice-faces-027.png");

const std::array<QVector3D, 6> Die::NORMALS = {
    QVector3D(0, 0, 1), QVector3D(0, 1, 0), QVector3D(1, 0, 0),
    QVector3D(-1, 0, 0), QVector3D(0, -1, 0), QVector3D(0, 0, -1),
};
const std::array<QVector3D, 6> Die::U_AXES = {
    QVector3D(1, 0, 0), QVector3D(1, 0, 0), QVector3D(0, 0, -1),
    QVector3D(0, 0, 1), QVector3D(1, 0, 0), QVector3D(-1, 0, 0),
};
const std::array<QVector3D, 6> Die::V_AXES = {
    QVector3D(0, 1, 0), QVector3D(0, 0, -1), QVector3D(0, 1, 0),
    QVector3D(0, 1, 0), QVector3D(0, 0, 1), QVector3D(0, 1, 0),
};
const QVector3D Die::TUMBLE(1.55f, 0.83f, -0.55f);
const std::array<double, 3> Die::IMPACT_PROGRESS = {0.66, 0.87, 0.97};
const std::array<double, 3> Die::IMPACT_STRENGTH = {1.0, 0.52, 0.23};

// Suspends a play_roll caller until its roll ends. The die resumes it from the
// frame's deferred step, never from inside the call that ended the roll, and
// resumes it with false when the die itself goes away.
class Die::RollAwaiter {
public:
    explicit RollAwaiter(std::shared_ptr<Waiter> waiter) : waiter_(std::move(waiter)) { }
    bool await_ready() const noexcept { return waiter_->released; }
    void await_suspend(std::coroutine_handle<> handle) { waiter_->handle = handle; }
    bool await_resume() const noexcept { return waiter_->landed; }

private:
    std::shared_ptr<Waiter> waiter_;
};

Die::Die()
{
    orientation_ = origin_orientation_ = final_orientation_ = target_orientation(1);
    load_surface_parameters();
}

Die::~Die()
{
    for (auto& waiter : waiters_)
        waiter->landed = false;
    release_waiters();
}

void Die::ready()
{
    if (face_atlas_.isNull() && Assets::exists(FACE_ATLAS_PATH))
        set_face_atlas(Assets::load_image(FACE_ATLAS_PATH));
    set_skin(skin_id_);
    switch_update(false);
}

void Die::set_skin(const QString& id)
{
    if (id == skin_id_ && has_appearance_)
        return;
    skin_id_ = id;
    const QJsonObject entry = Materials::find("dice", id);
    has_appearance_ = !entry.isEmpty();
    appearance_ = DiceAppearance::from_json(entry);
    collection_face_ = CollectionArt::texture("dice", id);
    face_atlas_column_ = PremiumDesign::atlas_column(id);
    design_ = PremiumDesign::premium_design(id);
    load_surface_parameters();
    solid_geometry_.clear();
    cached_solid_geometry(6);
    cached_solid_geometry(10);
    redraw();
}

void Die::load_surface_parameters()
{
    surface_body_ = appearance_.body;
    surface_roughness_ = appearance_.clamped_roughness();
    surface_metallic_ = appearance_.is_metallic();
    surface_reflection_power_ = 82.0 + (17.0 - 82.0) * surface_roughness_;
    surface_highlight_ = surface_metallic_ ? ArtColor::lighten(surface_body_, 0.75) : QColor(0xff, 0xfd, 0xf4);
    surface_dark_ = ArtColor::darken(surface_body_, 0.4);
    surface_light_ = ArtColor::lighten(surface_body_, 0.075);
    surface_specular_scale_ = (surface_metallic_ ? 0.43 : 0.32) * (1.0 - 0.6 * surface_roughness_);
}

void Die::set_face_atlas(const QImage& atlas)
{
    face_atlas_ = atlas;
    face_textures_.clear();
    redraw();
}

QRect Die::atlas_tile(int face) const
{
    if (face_atlas_.isNull() || face_atlas_column_ < 0 || face < 0 || face > 5)
        return {};
    const QRect tile(face_atlas_column_ * FACE_TILE, face * FACE_TILE, FACE_TILE, FACE_TILE);
    return face_atlas_.rect().contains(tile) ? tile : QRect();
}

void Die::show_value(int face)
{
    if (face >= 1 && face <= 6)
        cancel_roll(face);
}

void Die::cancel_roll(int face)
{
    const bool was_running = running_;
    landing_rate_ = 1.0;
    ++generation_;
    running_ = awaiting_result_ = pending_wait_emitted_ = false;
    if (face >= 1 && face <= 6)
        value_ = face;
    result_ = value_;
    orientation_ = final_orientation_ = target_orientation(value_);
    progress_ = 1.0;
    lift_ = 0.0;
    drift_ = {};
    squeeze_ = 1.0;
    switch_update(false);
    redraw();
    if (was_running)
        signal_finished();
}

void Die::begin_pending_roll(bool reduced)
{
    cancel_roll();
    awaiting_result_ = true;
    gentle_ = reduced;
    origin_orientation_ = orientation_;
    elapsed_ = 0.0;
    progress_ = 0.0;
    duration_ = reduced ? GENTLE_DURATION : FULL_DURATION;
    running_ = true;
    if (!reduced) {
        elapsed_ = 1.0 / 240.0;
        pose_at(elapsed_ / FULL_DURATION);
    }
    switch_update(!reduced);
}

QCoro::Task<bool> Die::play_roll(int face, bool reduced)
{
    if (face < 1 || face > 6)
        co_return false;
    const bool continuing = awaiting_result_ && !gentle_ && !reduced;
    const QQuaternion present = orientation_;
    const double handoff = continuing ? std::min(elapsed_ / FULL_DURATION, PENDING_HANDOFF) : 0.0;
    cancel_roll();
    result_ = face;
    gentle_ = reduced;
    origin_orientation_ = continuing ? (tumble_rotation(tumble_curve(handoff)).inverted() * present).normalized()
                                     : target_orientation(value_);
    final_orientation_ = target_orientation(face);
    duration_ = reduced ? GENTLE_DURATION : FULL_DURATION;
    elapsed_ = handoff * duration_;
    progress_ = handoff;
    landing_rate_ = continuing ? FULL_DURATION * (1.0 - PENDING_HANDOFF) / GENTLE_DURATION : 1.0;
    impact_index_ = 0;
    running_ = true;
    pose_at(progress_);
    switch_update(true);
    auto waiter = std::make_shared<Waiter>();
    waiter->ticket = generation_;
    waiters_.push_back(waiter);
    const bool landed = co_await RollAwaiter(waiter);
    co_return landed;
}

void Die::reduce_current_motion()
{
    if (!running_ || gentle_)
        return;
    landing_rate_ = 1.0;
    gentle_ = true;
    if (awaiting_result_) {
        pose_at(0.0);
        switch_update(false);
        return;
    }
    duration_ = elapsed_ + GENTLE_DURATION;
    pose_at(elapsed_ / duration_);
}

QQuaternion Die::target_orientation(int face)
{
    switch (std::clamp(face, 1, 6)) {
    case 2:
        return about(1, 0, 0, 90);
    case 3:
        return about(0, 1, 0, -90);
    case 4:
        return about(0, 1, 0, 90);
    case 5:
        return about(1, 0, 0, -90);
    case 6:
        return about(1, 0, 0, 180);
    default:
        return {};
    }
}

QQuaternion Die::tumble_rotation(double u)
{
    const QQuaternion y = about(0, 1, 0, TUMBLE.y() * u * TURN_DEGREES);
    const QQuaternion x = about(1, 0, 0, TUMBLE.x() * u * TURN_DEGREES);
    const QQuaternion z = about(0, 0, 1, TUMBLE.z() * u * TURN_DEGREES);
    return (y * x * z).normalized();
}

QVector3D Die::face_point(int face, double x, double y, double depth)
{
    const size_t f = size_t(std::clamp(face, 0, 5));
    return NORMALS[f] * float(depth) + U_AXES[f] * float(x) + V_AXES[f] * float(y);
}

void Die::pose_at(double p)
{
    progress_ = std::clamp(p, 0.0, 1.0);
    if (gentle_ || progress_ >= 1.0) {
        orientation_ = final_orientation_;
        lift_ = 0.0;
        drift_ = {};
        squeeze_ = 1.0;
        redraw();
        return;
    }
    const double pr = progress_;
    if (pr < TUMBLE_END) {
        orientation_ = (tumble_rotation(tumble_curve(pr)) * origin_orientation_).normalized();
        lift_ = 29.0 * std::sin(M_PI * pr / TUMBLE_END);
    } else if (pr < SETTLE_END) {
        const double u = (pr - TUMBLE_END) / (SETTLE_END - TUMBLE_END);
        const QQuaternion end = (tumble_rotation(1.0) * origin_orientation_).normalized();
        const double w = 1.0 - std::pow(1.0 - u, 3.0);
        orientation_ = QQuaternion::slerp(end, final_orientation_, float(w)).normalized();
        lift_ = 8.2 * std::sin(M_PI * u);
    } else {
        orientation_ = final_orientation_;
        lift_ = 2.6 * std::sin(M_PI * std::clamp((pr - SETTLE_END) / 0.1, 0.0, 1.0));
    }
    drift_ = QPointF(8.0 * std::sin(M_PI * pr) + 2.2 * std::sin(4.0 * M_PI * pr), -lift_);
    const double h = std::exp(-std::pow((pr - 0.665) / 0.02, 2.0)) + 0.55 * std::exp(-std::pow((pr - 0.875) / 0.015, 2.0));
    squeeze_ = 1.0 - 0.1 * h;
    redraw();
}

QPointF Die::project(const QVector3D& point) const
{
    const QVector3D r = orientation_.rotatedVector(point);
    const double k = CAMERA_DISTANCE / (CAMERA_DISTANCE - r.z());
    const double zoom = 1.0 + 0.002 * lift_;
    return QPointF(r.x(), -r.y() * squeeze_) * (k * zoom) + drift_;
}

void Die::process(double delta)
{
    if (!running_)
        return;
    double remaining = std::max(delta, 0.0);
    if (landing_rate_ > 1.0 && !awaiting_result_) {
        const double normal = std::min(remaining, std::max(0.0, PENDING_HANDOFF * duration_ - elapsed_));
        elapsed_ += normal;
        remaining -= normal;
    }
    elapsed_ += remaining * landing_rate_;
    if (awaiting_result_) {
        advance_open_tumble();
        return;
    }
    const double p = std::clamp(elapsed_ / duration_, 0.0, 1.0);
    pose_at(p);
    if (!gentle_) {
        while (impact_index_ < 3 && p >= IMPACT_PROGRESS[size_t(impact_index_)]) {
            const double strength = IMPACT_STRENGTH[size_t(impact_index_)];
            ++impact_index_;
            emit contact(strength);
        }
    }
    if (p >= 1.0 || (!gentle_ && impact_index_ >= 3))
        land();
}

void Die::advance_open_tumble()
{
    if (gentle_)
        return;
    const double tp = elapsed_ / FULL_DURATION;
    pose_at(std::min(tp, PENDING_HANDOFF));
    orientation_ = (tumble_rotation(tumble_curve(tp)) * origin_orientation_).normalized();
    if (tp >= PENDING_HANDOFF && !pending_wait_emitted_) {
        pending_wait_emitted_ = true;
        emit pending_wait();
    }
}

void Die::land()
{
    progress_ = 1.0;
    value_ = result_;
    orientation_ = final_orientation_;
    lift_ = 0.0;
    drift_ = {};
    squeeze_ = 1.0;
    running_ = false;
    switch_update(false);
    if (gentle_)
        emit contact(GENTLE_IMPACT);
    redraw();
    signal_finished();
}

void Die::signal_finished()
{
    for (auto& waiter : waiters_)
        waiter->landed = waiter->ticket == generation_ && !running_;
    emit roll_finished();
    release_waiters();
}

void Die::release_waiters()
{
    std::vector<std::shared_ptr<Waiter>> released;
    released.swap(waiters_);
    for (auto& waiter : released) {
        waiter->released = true;
        resume_later(waiter);
    }
}

void Die::resume_later(std::shared_ptr<Waiter> waiter)
{
    auto resume = [waiter]() {
        if (waiter->handle) {
            auto handle = std::exchange(waiter->handle, {});
            handle.resume();
        }
    };
    if (SceneTree* tree = SceneTree::current())
        tree->call_deferred(nullptr, resume);
    else
        QTimer::singleShot(0, QCoreApplication::instance(), resume);
}

void Die::switch_update(bool on) { set_process(on); }
