/*
 * Connects the motion state to the scene node: calls that change the motion return events, and
 * apply() turns those into processing state, signals, redraws and finished rolls. A play_roll
 * caller is suspended on a shared waiter that carries its ticket and its verdict. When a roll
 * finishes or the die is destroyed, the waiters are released and their coroutines resumed later
 * from the scene tree or the event loop. Changing the skin reloads the appearance and drops the
 * caches that depend on it.
 */
#include "art/die.h"

#include "art/art_color.h"
#include "art/collection_art.h"
#include "platform/system/assets.h"
#include "platform/scene/scene_tree.h"
#include "shell/catalog/materials.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>

const QString Die::FACE_ATLAS_PATH = QStringLiteral("assets/dice-faces-027.png");
const std::array<QVector3D, 6>& Die::NORMALS = DieMotion::NORMALS;

// Suspends a play_roll caller until its roll ends. The die resumes it from the
// frame's deferred step, never from inside the call that ended the roll, and
// resumes it with false when the die itself goes away.
class Die::RollAwaiter {
public:
    // Shares ownership of the waiter, so the verdict can still be read after the die is gone.
    explicit RollAwaiter(std::shared_ptr<Waiter> waiter) : waiter_(std::move(waiter)) { }
    bool await_ready() const noexcept { return waiter_->released; }
    void await_suspend(std::coroutine_handle<> handle) { waiter_->handle = handle; }
    bool await_resume() const noexcept { return waiter_->landed; }

private:
    std::shared_ptr<Waiter> waiter_;
};

// Derives colours from the default appearance, so the shading fields are filled before a skin is
// loaded.
Die::Die() { load_surface_parameters(); }

Die::~Die()
{
    // Destruction counts as not landed for callers still in the list.
    for (auto& waiter : waiters_)
        waiter->landed = false;
    release_waiters();
}

void Die::ready()
{
    // An atlas set before the die was placed is kept.
    if (face_atlas_.isNull() && Assets::exists(FACE_ATLAS_PATH))
        set_face_atlas(Assets::load_image(FACE_ATLAS_PATH));
    set_skin(skin_id_);
    // At rest this switches the update off; a motion begun before the die was
    // placed keeps running rather than freezing mid-air.
    set_process(motion_.processing());
}

void Die::set_skin(const QString& id)
{
    // A matching id alone is not enough: a new die already carries "dice_classic" with no
    // appearance loaded, so the first call must go through. An id without a catalogue entry is
    // looked up again each time.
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
    // The body geometry depends on the skin's roundness and the moving-face keys leave out the
    // skin, so both must go. Atlas textures carry the skin id in their key and may stay.
    solid_geometry_.clear();
    moving_faces_.clear();
    // Fetches both detail levels that solid_segments() can choose, so a roll does not have to look
    // them up first.
    cached_solid_geometry(6);
    cached_solid_geometry(10);
    queue_redraw();
}

void Die::load_surface_parameters()
{
    surface_body_ = appearance_.body;
    surface_roughness_ = appearance_.clamped_roughness();
    surface_metallic_ = appearance_.is_metallic();
    // Runs from 82 for a smooth surface down to 17 for a fully rough one; roughness 0.28 gives 82
    // - 65 * 0.28 = 63.8.
    surface_reflection_power_ = 82.0 + (17.0 - 82.0) * surface_roughness_;
    // Metal reflects a pale tint of its own colour, other materials a warm near-white.
    surface_highlight_ = surface_metallic_ ? ArtColor::lighten(surface_body_, 0.75) : QColor(0xff, 0xfd, 0xf4);
    surface_dark_ = ArtColor::darken(surface_body_, 0.4);
    surface_light_ = ArtColor::lighten(surface_body_, 0.075);
    surface_specular_scale_ = (surface_metallic_ ? 0.43 : 0.32) * (1.0 - 0.6 * surface_roughness_);
}

void Die::set_face_atlas(const QImage& atlas)
{
    face_atlas_ = atlas;
    // The cached tiles were cut from the previous atlas and their keys do not tell atlases apart.
    face_textures_.clear();
    queue_redraw();
}

QRect Die::atlas_tile(int face) const
{
    if (face_atlas_.isNull() || face_atlas_column_ < 0 || face < 0 || face > 5)
        return {};
    // Columns are skins and rows are faces: column 2, face 3 starts at (384, 576). A tile reaching
    // past the atlas counts as absent, and the face is then drawn another way.
    const QRect tile(face_atlas_column_ * FACE_TILE, face * FACE_TILE, FACE_TILE, FACE_TILE);
    return face_atlas_.rect().contains(tile) ? tile : QRect();
}

void Die::show_value(int face) { apply(motion_.show_value(face)); }

void Die::cancel_roll(int face) { apply(motion_.cancel_roll(face)); }

void Die::begin_pending_roll(bool reduced) { apply(motion_.begin_pending_roll(reduced)); }

void Die::reduce_current_motion() { apply(motion_.reduce_current_motion()); }

void Die::pose_at(double p)
{
    // Sets the pose without going through apply(), so no signals go out and processing stays as it
    // was.
    motion_.pose_at(p);
    queue_redraw();
}

void Die::process(double delta) { apply(motion_.advance(delta)); }

QCoro::Task<bool> Die::play_roll(int face, bool reduced)
{
    DieMotion::RollStart start = motion_.begin_roll(face, reduced);
    if (!start.accepted)
        co_return false;
    auto waiter = std::make_shared<Waiter>();
    waiter->ticket = start.ticket;
    // Applied before the new waiter joins the list, so a finish among these events concerns
    // earlier rolls and does not release this caller.
    apply(start.events);
    waiters_.push_back(waiter);
    // Nothing after this point may touch the die, since its destruction also resumes the caller.
    const bool landed = co_await RollAwaiter(waiter);
    co_return landed;
}

// Signals go out only once the motion's state is whole again, and released
// callers resume later still, from the frame's deferred step.
void Die::apply(const DieMotion::Events& events)
{
    if (is_processing() != motion_.processing())
        set_process(motion_.processing());
    for (double strength : events.contacts)
        emit contact(strength);
    if (events.pending_wait)
        emit pending_wait();
    if (events.redraw)
        queue_redraw();
    if (events.roll_finished) {
        // One finish event settles all listed callers: true needs the caller's own ticket to have
        // won and the motion to have stopped, so a superseded roll gets false.
        for (auto& waiter : waiters_)
            waiter->landed = motion_.won(waiter->ticket) && !motion_.running();
        emit roll_finished();
        release_waiters();
    }
}

void Die::release_waiters()
{
    // Emptying the member list first means each waiter is scheduled once.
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
            // Clearing the stored handle before resuming keeps the coroutine from being resumed
            // twice; the captured waiter needs no die.
            auto handle = std::exchange(waiter->handle, {});
            handle.resume();
        }
    };
    // Without a scene tree the event loop does the deferring, so the caller still resumes outside
    // the present call.
    if (SceneTree* tree = SceneTree::current())
        tree->call_deferred(nullptr, resume);
    else
        QTimer::singleShot(0, QCoreApplication::instance(), resume);
}
