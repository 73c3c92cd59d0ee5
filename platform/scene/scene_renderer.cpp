/*
 * Repaints only the parts of a kept frame image that changed since the last pass. render()
 * flattens the tree into a draw list, skips what an opaque cover hides, compares each remaining
 * item with the state stored in its shown_, and hands the collected damage to paint(). Painting
 * plays an item's recording directly, or blits a tinted or cached picture that is remade when
 * stale. Cached pictures may be made on background threads, with the old one shown meanwhile, and
 * spare time in a covered frame goes to preparing the hidden items.
 */
#include "platform/scene/scene_renderer.h"

#include "platform/scene/background_work.h"
#include "platform/scene/canvas_item.h"
#include "platform/scene/scene_tree.h"

#include <QElapsedTimer>
#include <QPainter>
#include <cmath>

namespace {
// Above this many rectangles the damage becomes its bounding box, trading some extra painted area
// for a simpler clip.
constexpr int MAX_DAMAGE_RECTS = 24;
// How long a frame spends making ready what a cover hides: the cover's own
// frames stay well inside the display's period.
constexpr qint64 PREPARE_BUDGET_NSEC = 4'000'000;
// A cover sized to the frame in floating point may end a hair short of its edge.
constexpr double COVER_TOLERANCE = 0.01;

// Alpha is left out on purpose: a fade without a tint is handled by painter opacity and needs no
// multiplied picture. The tolerance is about half of one 8-bit colour step.
bool is_white(const QColor& c)
{
    return std::abs(c.redF() - 1.0f) < 0.002f && std::abs(c.greenF() - 1.0f) < 0.002f
        && std::abs(c.blueF() - 1.0f) < 0.002f;
}

bool same_linear(const QTransform& a, const QTransform& b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22();
}

void multiply_pixels(QImage& image, const QColor& tint)
{
    const float r = std::max(0.0f, tint.redF()), g = std::max(0.0f, tint.greenF()),
                b = std::max(0.0f, tint.blueF()), a = std::clamp(tint.alphaF(), 0.0f, 1.0f);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int pa = qAlpha(p);
            if (pa == 0)
                continue;
            // Pixels are premultiplied, so no channel may exceed the new alpha. With alpha 200,
            // red 100 and a tint of red 3 at full alpha, 300 is cut to 200; with red 0.5 and alpha
            // 0.5, alpha becomes 100 and red 25.
            const float na = pa * a;
            auto channel = [na](float v) { return int(std::min(na, v) + 0.5f); };
            line[x] = qRgba(channel(qRed(p) * r * a), channel(qGreen(p) * g * a), channel(qBlue(p) * b * a),
                int(na + 0.5f));
        }
    }
}
}

bool SceneRenderer::same_placement(const CanvasItem* item, const QTransform& linear)
{
    // Only the linear part and the fraction of a pixel count, since callers pass a
    // cache_transform() result. The fraction gets a small tolerance because it comes from
    // floating-point subtraction.
    return !item->cached_image_.isNull() && same_linear(item->cached_for_, linear)
        && std::abs(item->cached_for_.dx() - linear.dx()) < 0.01 && std::abs(item->cached_for_.dy() - linear.dy()) < 0.01;
}

QTransform SceneRenderer::cache_transform(const QTransform& device)
{
    // Keeps the fraction within a pixel and drops the whole part, so an item moved by whole pixels
    // reuses its image. A dx of 10.25 leaves 0.25, and -3.25 leaves 0.75 because floor gives -4.
    return QTransform(device.m11(), device.m12(), device.m21(), device.m22(), device.dx() - std::floor(device.dx()),
        device.dy() - std::floor(device.dy()));
}

bool SceneRenderer::redraws_in_background(CanvasItem* item, const QTransform& linear)
{
    // An image for the same placement must already exist, as it is what shows while the work runs.
    // A first image or a new scale is therefore made at once.
    return item->cache_off_thread_ && item->cache_as_image_ && same_placement(item, linear)
        && item->recording_.plays_on_any_thread();
}

// What the item shows: for one whose new image is being made in the
// background, the image still shown, so a frame that only starts that work
// repaints nothing of it.
quint64 SceneRenderer::shown_serial(CanvasItem* item, const QTransform& device)
{
    const quint64 recorded = item->recording_serial();
    if (item->cached_serial_ == recorded || !redraws_in_background(item, cache_transform(device)))
        return recorded;
    return item->cached_serial_;
}

QRect SceneRenderer::device_bounds(CanvasItem* item, const QTransform& device, const QRect& frame)
{
    const QRectF local = item->recording_bounds();
    if (local.isEmpty())
        return {};
    // A pixel more for antialiased fringes that round outward.
    return device.mapRect(local).toAlignedRect().adjusted(-1, -1, 1, 1).intersected(frame);
}

QRegion SceneRenderer::render(SceneTree& tree, QSize device_size, double scale)
{
    if (device_size.isEmpty())
        return {};
    // A new QImage holds undefined pixels, so every one of them has to be painted.
    if (frame_.size() != device_size) {
        frame_ = QImage(device_size, QImage::Format_ARGB32_Premultiplied);
        full_ = true;
    }
    const QRegion extra = tree.take_damage();
    // Returning before pass_ moves on keeps the stored state comparable: the last painted pass is
    // still the previous one next time.
    if (!tree.is_render_requested() && !full_ && extra.isEmpty())
        return {};
    tree.clear_render_request();
    const quint64 previous = pass_++;
    const QRect frame_rect(QPoint(), device_size);
    const QTransform to_device = QTransform::fromScale(scale, scale);
    const std::vector<DrawList::Entry> list = DrawList::build(tree.root());
    const size_t first = first_uncovered(list, frame_rect, scale);

    QRegion damage(extra);
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawList::Entry& e = list[i];
        CanvasItem* item = e.item;
        if (i < first) {
            // Not shown: when the cover goes it is painted as newly shown.
            item->shown_.render_pass = 0;
            continue;
        }
        const QTransform device = e.transform * to_device;
        QRect bounds = device_bounds(item, device, frame_rect);
        const QRectF clip = e.clipped ? to_device.mapRect(e.clip_rect) : QRectF();
        if (e.clipped)
            bounds = bounds.intersected(clip.toAlignedRect().adjusted(-1, -1, 1, 1));
        auto& s = item->shown_;
        const quint64 content = shown_serial(item, device);
        // The work is started here because an item whose shown image is unchanged adds no damage
        // and might never reach paint_cached().
        if (content != item->recording_serial()) {
            const QTransform linear = cache_transform(device);
            make_cache_in_background(item, linear,
                linear.mapRect(item->recording_bounds()).toAlignedRect().adjusted(-2, -2, 2, 2));
        }
        // A render_pass of 0 means not shown, so an item that was hidden or covered counts as new
        // and damages only its present bounds.
        const bool was_shown = s.render_pass == previous && previous != 0;
        const bool same = was_shown && !s.changed && s.device_transform == device && s.modulate == e.modulate
            && s.recording_serial == content && s.layer == e.layer && s.z == e.z
            && s.clipped == e.clipped && s.clip == clip;
        if (!same) {
            // Both places need repainting: the old bounds to uncover what was behind the item, the
            // new ones to draw it.
            if (was_shown)
                damage += s.device_bounds;
            damage += bounds;
        }
        s.render_pass = pass_;
        s.device_bounds = bounds;
        s.device_transform = device;
        s.modulate = e.modulate;
        s.recording_serial = content;
        s.layer = e.layer;
        s.z = e.z;
        s.clipped = e.clipped;
        s.clip = clip;
        s.changed = false;
    }
    for (const QPointer<CanvasItem>& gone : shown_last_) {
        // Items in this list now carry the new pass number or 0, so a match with the previous pass
        // means the item has dropped out, and its old area must be repainted.
        if (gone && gone->shown_.render_pass == previous && previous != 0) {
            damage += gone->shown_.device_bounds;
            gone->shown_.render_pass = 0;
        }
    }
    shown_last_.clear();
    shown_last_.reserve(list.size());
    for (const DrawList::Entry& e : list)
        shown_last_.emplace_back(e.item);

    if (full_) {
        damage = QRegion(frame_rect);
        full_ = false;
    }
    damage &= QRegion(frame_rect);
    if (damage.rectCount() > MAX_DAMAGE_RECTS)
        damage = QRegion(damage.boundingRect());
    if (!damage.isEmpty())
        paint(list, first, damage, scale);
    // Not in the first frame, which shows as soon as it can.
    if (first > 0 && (previous == 0 || prepare_covered(list, first, scale)))
        tree.request_render();
    return damage;
}

size_t SceneRenderer::first_uncovered(const std::vector<DrawList::Entry>& list, const QRect& frame, double scale)
{
    const QRectF needed = QRectF(frame).adjusted(COVER_TOLERANCE, COVER_TOLERANCE, -COVER_TOLERANCE, -COVER_TOLERANCE);
    const QTransform to_device = QTransform::fromScale(scale, scale);
    // Searched from the top down, so the highest cover found hides the most. Translucent, rotated
    // or sheared items are passed over, as is a clip that could cut into the frame. With no cover
    // the result is 0 and the whole list is painted.
    for (size_t i = list.size(); i-- > 0;) {
        const DrawList::Entry& e = list[i];
        const QRectF opaque = e.item->opaque_area();
        if (opaque.isEmpty() || e.modulate.alpha() != 255 || e.transform.type() > QTransform::TxScale)
            continue;
        if (e.clipped && !(e.clip_is_rect && to_device.mapRect(e.clip_rect).contains(needed)))
            continue;
        // For a frame 540 pixels wide the needed span is 0.01 to 539.99, so a cover ending at
        // 539.995 still counts.
        if ((e.transform * to_device).mapRect(opaque).contains(needed))
            return i;
    }
    return 0;
}

bool SceneRenderer::prepare_covered(const std::vector<DrawList::Entry>& list, size_t count, double scale)
{
    QElapsedTimer spent;
    spent.start();
    const QTransform to_device = QTransform::fromScale(scale, scale);
    // From the cover down: what lies just under it shows first as it fades.
    // An image still being made in the background, or one that will be when
    // shown, keeps the one it has meanwhile.
    const auto image_ready = [](CanvasItem* item, const QTransform& linear) {
        return !item->cache_as_image_ || (same_placement(item, linear) && item->cached_serial_ == item->recording_serial())
            || item->recording_.bounds().isEmpty() || redraws_in_background(item, linear);
    };
    for (size_t i = count; i-- > 0;) {
        CanvasItem* item = list[i].item;
        const QTransform linear = cache_transform(list[i].transform * to_device);
        if (!item->redraw_pending_ && image_ready(item, linear))
            continue;
        // The budget is checked between items, so a single slow drawing can run past it. True
        // tells render() that work is left for another frame.
        if (spent.nsecsElapsed() >= PREPARE_BUDGET_NSEC)
            return true;
        item->recording();
        // Tested again because recording() may have changed what the image has to match.
        if (!image_ready(item, linear))
            make_cache_now(item, linear);
    }
    return false;
}

void SceneRenderer::paint(const std::vector<DrawList::Entry>& list, size_t first, const QRegion& damage, double scale)
{
    painted_items_ = 0;
    QPainter painter(&frame_);
    painter.setClipRegion(damage);
    // Source mode replaces the old pixels along with their alpha; blending a translucent clear
    // colour would let the last frame show through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : damage)
        painter.fillRect(r, clear_color_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QTransform to_device = QTransform::fromScale(scale, scale);
    for (size_t i = first; i < list.size(); ++i) {
        const DrawList::Entry& e = list[i];
        // These bounds were stored by render() in this same pass, so paint() depends on that loop
        // having run over the same list.
        const QRect& bounds = e.item->shown_.device_bounds;
        if (bounds.isEmpty() || !damage.intersects(bounds))
            continue;
        if (e.modulate.alphaF() <= 0.0f)
            continue;
        painter.save();
        // The item's clip is intersected with the damage clip, and the save and restore around it
        // keep it from reaching the next item.
        if (e.clipped) {
            if (e.clip_is_rect)
                painter.setClipRect(to_device.mapRect(e.clip_rect), Qt::IntersectClip);
            else
                painter.setClipPath(to_device.map(e.clip_path), Qt::IntersectClip);
        }
        paint_entry(painter, e, e.transform * to_device);
        painter.restore();
        ++painted_items_;
    }
}

void SceneRenderer::paint_entry(QPainter& painter, const DrawList::Entry& e, const QTransform& device)
{
    CanvasItem* item = e.item;
    if (!is_white(e.modulate)) {
        paint_tinted(painter, item, device, e.modulate);
        return;
    }
    if (item->is_cached_as_image()) {
        paint_cached(painter, item, device, e.modulate.alphaF());
        return;
    }
    painter.setTransform(device);
    painter.setOpacity(e.modulate.alphaF());
    item->recording_.play(painter);
}

// A colour multiply is made on a picture of what can show of the item (its
// part inside the frame and its clip), which stays while the item, its tint and
// its place within a pixel stay and it still holds what shows: a greyed card
// scrolled by whole pixels is blitted, not drawn and multiplied every frame.
void SceneRenderer::paint_tinted(QPainter& painter, CanvasItem* item, const QTransform& device, const QColor& tint)
{
    const QTransform linear = cache_transform(device);
    // The whole pixels taken out of linear are added back at the blit. With dx 37.25 the picture
    // is made at 0.25, and an origin of -2 lands on pixel 35.
    const QPoint whole(int(std::floor(device.dx())), int(std::floor(device.dy())));
    QRect reach(QPoint(), frame_.size());
    if (item->shown_.clipped)
        reach &= item->shown_.clip.toAlignedRect().adjusted(-1, -1, 1, 1);
    // The frame and clip are shifted by -whole into the picture's own coordinates, so a large item
    // costs only the pixels that can show.
    const QRect needed = linear.mapRect(item->recording_bounds()).toAlignedRect().adjusted(-2, -2, 2, 2)
        & reach.translated(-whole);
    if (needed.isEmpty())
        return;
    // The picture may be larger than what is needed now, but once scrolling brings in a part it
    // lacks, the containment test fails and it is remade.
    const bool fresh = !item->tinted_image_.isNull() && item->tinted_serial_ == item->recording_serial()
        && item->tinted_by_ == tint && same_linear(item->tinted_for_, linear)
        && std::abs(item->tinted_for_.dx() - linear.dx()) < 0.01 && std::abs(item->tinted_for_.dy() - linear.dy()) < 0.01
        && QRect(item->tinted_origin_, item->tinted_image_.size()).contains(needed);
    if (!fresh) {
        QImage layer(needed.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter p(&layer);
            // Moves the top left corner of the needed area to pixel (0, 0) of the layer.
            p.setTransform(linear * QTransform::fromTranslate(-needed.left(), -needed.top()));
            item->recording_.play(p);
        }
        multiply_pixels(layer, tint);
        item->tinted_image_ = std::move(layer);
        item->tinted_for_ = linear;
        item->tinted_by_ = tint;
        item->tinted_serial_ = item->recording_serial();
        item->tinted_origin_ = needed.topLeft();
    }
    painter.resetTransform();
    painter.setOpacity(1.0);
    painter.drawImage(whole + item->tinted_origin_, item->tinted_image_);
}

void SceneRenderer::paint_cached(QPainter& painter, CanvasItem* item, const QTransform& device, double opacity)
{
    const double fx = std::floor(device.dx()), fy = std::floor(device.dy());
    const QTransform linear = cache_transform(device);
    const bool fresh = same_placement(item, linear) && item->cached_serial_ == item->recording_serial();
    if (!fresh) {
        const QRect area = linear.mapRect(item->recording_bounds()).toAlignedRect().adjusted(-2, -2, 2, 2);
        // The background path leaves cached_image_ alone, so the blit below draws the old picture
        // this time; the other path replaces it first.
        if (redraws_in_background(item, linear))
            make_cache_in_background(item, linear, area);
        else
            make_cache_now(item, linear);
    }
    painter.resetTransform();
    painter.setOpacity(opacity);
    // The fraction is already drawn into the image, so it lands on whole pixels and is not
    // resampled.
    painter.drawImage(QPointF(fx + item->cached_origin_.x(), fy + item->cached_origin_.y()), item->cached_image_);
}

void SceneRenderer::make_cache_now(CanvasItem* item, const QTransform& linear)
{
    // The two spare pixels on each side hold antialiased edges that spill past the recorded
    // bounds.
    const QRect area = linear.mapRect(item->recording_bounds()).toAlignedRect().adjusted(-2, -2, 2, 2);
    item->cached_image_ = cached_image(item->recording_, linear, area);
    item->cached_for_ = linear;
    item->cached_serial_ = item->recording_serial();
    item->cached_origin_ = area.topLeft();
}

// Uses only its arguments and no item state, which lets it run both here and on a background
// thread.
QImage SceneRenderer::cached_image(const PaintRecording& recording, const QTransform& linear, const QRect& area)
{
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setTransform(linear * QTransform::fromTranslate(-area.left(), -area.top()));
    recording.play(p);
    return image;
}

// The image shown stays until the new one is taken up; a drawing that changes
// again meanwhile waits for the work under way and then asks once more.
void SceneRenderer::make_cache_in_background(CanvasItem* item, const QTransform& linear, const QRect& area)
{
    // One job per item at a time, with a serial of 0 meaning that none is under way.
    if (item->cache_job_serial_ != 0)
        return;
    const quint64 serial = item->recording_serial();
    item->cache_job_serial_ = serial;
    item->cache_job_for_ = linear;
    // The work holds its own copy of the recording, so the item can be redrawn or deleted while it
    // runs.
    const PaintRecording recording = item->recording_;
    QPointer<CanvasItem> target(item);
    BackgroundWork::run<QImage>(item, [recording, linear, area] { return cached_image(recording, linear, area); },
        [target, serial, linear, area](QImage image) {
            if (!target)
                return;
            target->cache_job_serial_ = 0;
            // If the item was rescaled or turned meanwhile, its image has been remade for the new
            // transform, and this result is dropped rather than put over it.
            if (same_linear(target->cached_for_, linear)) {
                target->cached_image_ = std::move(image);
                target->cached_for_ = linear;
                target->cached_serial_ = serial;
                target->cached_origin_ = area.topLeft();
            }
            // Marked even when the result is dropped, so the next frame looks at the item again
            // and can start a job for a newer recording.
            target->mark_changed();
        });
}
