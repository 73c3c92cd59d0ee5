/*
 * Shows its children through a viewport by shifting them all by one offset, which
 * set_scroll_vertical() clamps, applies and announces. A left press records the controls above the
 * container and starts tracking. Moves are forwarded to those controls until one passes the dead
 * zone; then their press is cancelled and the pointer drives the offset. A release either finishes
 * a tap or turns the latest samples into a velocity, which process() applies and decays frame by
 * frame.
 */
#include "platform/scene/controls/scroll_container.h"

#include "platform/scene/controls/button.h"
#include "platform/scene/input_event.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/controls/scroll_indicator.h"

#include <cmath>

namespace {

constexpr double NOTCH = 120.0;
constexpr double SAMPLE_WINDOW = 0.1;
// Decay rate used by process(): after a quarter of a second the speed is down to about 37%.
constexpr double GLIDE_FRICTION = 4.0;
constexpr double GLIDE_STOP = 8.0;
constexpr double GLIDE_LEAST = 60.0;

}

ScrollContainer::ScrollContainer()
{
    set_clip_children(true);
    set_pointer_mode(PointerMode::Pass);
    m_indicator = new ScrollIndicator;
    add_child(m_indicator);
}

void ScrollContainer::set_scroll_vertical(double offset)
{
    offset = qBound(0.0, offset, max_scroll());
    // Stopping here keeps the indicator and the signal for real movement. process() also relies on
    // an unchanged offset to notice that a glide has hit an end.
    if (offset == m_scroll)
        return;
    m_scroll = offset;
    place_children();
    m_indicator->track(size(), content_height(), m_scroll);
    emit scroll_changed(m_scroll);
}

double ScrollContainer::content_height() const
{
    double height = 0;
    // Children all start at the same top, so the tallest one decides the height.
    for (Control* child : sorted_children())
        height = qMax(height, child->size().height());
    return height;
}

double ScrollContainer::max_scroll() const { return qMax(0.0, content_height() - size().height()); }

void ScrollContainer::set_follow_focus(bool follow)
{
    m_follow_focus = follow;
    update_processing();
}

void ScrollContainer::set_glide(bool glide)
{
    m_glide = glide;
    if (!glide)
        m_velocity = 0;
}

void ScrollContainer::ensure_visible(Control* control)
{
    if (!control || !is_ancestor_of(control))
        return;
    // Positions are read below, so the layout has to be settled first.
    sort_now();
    const QRectF shown = control->local_rect();
    const QPointF top_left = to_local(control->to_global(shown.topLeft()));
    const QPointF bottom_right = to_local(control->to_global(shown.bottomRight()));
    const double top = qMin(top_left.y(), bottom_right.y());
    const double bottom = qMax(top_left.y(), bottom_right.y());
    // In a view 100 high, a control spanning 130 to 150 scrolls by 50, and one spanning -20 to 0
    // scrolls by -20. One taller than the view is aligned by its top.
    if (top < 0 || bottom - top > size().height())
        set_scroll_vertical(m_scroll + top);
    else if (bottom > size().height())
        set_scroll_vertical(m_scroll + bottom - size().height());
}

QSizeF ScrollContainer::measure_minimum() const
{
    double width = 0;
    for (Control* child : sorted_children())
        width = qMax(width, least_size(child).width());
    // Only the width is demanded; the height stays zero because taller content can be scrolled.
    return QSizeF(width, 0);
}

void ScrollContainer::gui_input(InputEvent& event)
{
    switch (event.type()) {
    case InputEvent::Type::PointerPress:
        if (event.button() == Qt::LeftButton)
            press_event(event);
        break;
    case InputEvent::Type::PointerMove:
        if (m_tracking)
            move_event(event);
        break;
    case InputEvent::Type::PointerRelease:
        if (m_tracking && event.button() == Qt::LeftButton)
            release_event(event);
        break;
    case InputEvent::Type::Wheel:
        if (max_scroll() > 0 && event.wheel_delta().y() != 0) {
            m_velocity = 0;
            // A delta of 120 is one step: from offset 100 with a step of 60 it leads to 40.
            set_scroll_vertical(m_scroll - event.wheel_delta().y() / NOTCH * m_wheel_step);
            event.accept();
        }
        break;
    default:
        break;
    }
}

void ScrollContainer::process(double delta)
{
    if (m_follow_focus)
        follow_focus_now();
    if (m_velocity == 0 || m_dragging)
        return;
    const double before = m_scroll;
    set_scroll_vertical(m_scroll + m_velocity * delta);
    // The exponential makes the slowdown independent of the frame rate: two frames of 0.01 slow it
    // as much as one of 0.02.
    m_velocity *= std::exp(-GLIDE_FRICTION * delta);
    if (std::abs(m_velocity) < GLIDE_STOP || m_scroll == before)
        m_velocity = 0;
    update_processing();
}

void ScrollContainer::sort_event()
{
    for (Control* child : sorted_children()) {
        const QSizeF least = least_size(child);
        const double width = (child->h_size_flags() & SIZE_FILL) ? size().width() : least.width();
        // At least the view's height, so short content still fills the viewport.
        child->set_size(QSizeF(width, qMax(least.height(), size().height())));
    }
    // Needed even though the next call places children too, since that call returns early when the
    // offset is still in range. It is there to clamp the offset after the content or the view
    // changed size.
    place_children();
    set_scroll_vertical(m_scroll);
}

void ScrollContainer::press_event(InputEvent& event)
{
    m_tracking = true;
    m_dragging = false;
    m_velocity = 0;
    m_press_point = event.local_position();
    m_samples.clear();
    collect_pass_through(event);
    event.accept();
}

void ScrollContainer::move_event(InputEvent& event)
{
    const double y = event.local_position().y();
    if (!m_dragging) {
        // Forwarded before the distance test, so the move that starts the drag still reaches the
        // targets ahead of their cancel.
        forward(event);
        if (std::abs(y - m_press_point.y()) > m_dead_zone && max_scroll() > 0)
            begin_drag(y);
    } else {
        // The content follows the pointer: anchored at y 200 with offset 50, a move to 170 gives
        // 80.
        set_scroll_vertical(m_drag_start_scroll - (y - m_drag_anchor));
        note_sample(y);
    }
    event.accept();
}

void ScrollContainer::release_event(InputEvent& event)
{
    m_tracking = false;
    if (!m_dragging) {
        // Has to run before the list of targets is cleared; the focus moves before the release is
        // delivered.
        focus_tapped();
        forward(event);
        m_pass_through.clear();
        event.accept();
        return;
    }
    note_sample(event.local_position().y());
    m_dragging = false;
    if (m_glide) {
        m_velocity = release_velocity();
        if (std::abs(m_velocity) < GLIDE_LEAST)
            m_velocity = 0;
    }
    update_processing();
    emit drag_ended();
    event.accept();
}

void ScrollContainer::begin_drag(double y)
{
    m_dragging = true;
    // Anchoring here and not at the press point keeps the content from jumping by the dead zone.
    m_drag_anchor = y;
    m_drag_start_scroll = m_scroll;
    cancel_pass_through();
    note_sample(y);
    emit drag_started();
}

// The router gives the capture to the container; the controls above it that
// let the press pass see the rest of the gesture through here.
void ScrollContainer::forward(InputEvent& event)
{
    // Iterates over a copy because a handler may change the list, and the QPointers turn null if a
    // handler deletes a target.
    const std::vector<QPointer<Control>> targets = m_pass_through;
    for (const QPointer<Control>& target : targets) {
        if (!target)
            continue;
        InputEvent copy = event;
        // Each target starts with an unaccepted event in its own coordinates; what it does to the
        // copy does not reach the original.
        copy.ignore();
        copy.set_local_position(target->to_local(event.position()));
        target->gui_input(copy);
    }
}

void ScrollContainer::collect_pass_through(const InputEvent& event)
{
    m_pass_through.clear();
    if (!tree())
        return;
    for (Control* control : tree()->input().controls_at(event.position())) {
        if (control == this)
            break;
        if (is_ancestor_of(control))
            m_pass_through.emplace_back(control);
    }
}

// A tap gives the focus as a press on the control itself would; a drag gives
// none, so following the focus never fights the finger.
void ScrollContainer::focus_tapped()
{
    for (const QPointer<Control>& target : m_pass_through) {
        if (target && target->focus_mode() != FocusMode::None) {
            target->grab_focus();
            return;
        }
    }
}

void ScrollContainer::cancel_pass_through()
{
    // Buttons are told to drop their press; other targets just receive nothing more of this
    // gesture, not even the release.
    for (const QPointer<Control>& target : m_pass_through)
        if (auto* button = qobject_cast<Button*>(target.data()))
            button->cancel_press();
    m_pass_through.clear();
}

void ScrollContainer::note_sample(double y)
{
    const double now = tree() ? tree()->scene_time() : 0;
    m_samples.push_back({now, y});
    // Old samples go, but two are kept so that a speed can still be worked out.
    while (m_samples.size() > 2 && now - m_samples.front().time > SAMPLE_WINDOW)
        m_samples.erase(m_samples.begin());
}

double ScrollContainer::release_velocity() const
{
    if (m_samples.size() < 2)
        return 0;
    const double elapsed = m_samples.back().time - m_samples.front().time;
    if (elapsed <= 0)
        return 0;
    // Negated because dragging up raises the offset: y going from 200 to 180 in 0.1 seconds gives
    // +200 units per second.
    return -(m_samples.back().y - m_samples.front().y) / elapsed;
}

void ScrollContainer::place_children()
{
    for (Control* child : sorted_children())
        child->set_position(0, -m_scroll);
}

void ScrollContainer::update_processing() { set_process(m_follow_focus || m_velocity != 0); }

void ScrollContainer::follow_focus_now()
{
    Control* focused = tree() ? tree()->focused_control() : nullptr;
    // Acts only when the focus changes, so the user can scroll away from a focused control without
    // being pulled back.
    if (focused == m_last_focus)
        return;
    m_last_focus = focused;
    // The control may be deleted before the deferred call runs, hence the QPointer and the second
    // check.
    if (focused && is_ancestor_of(focused))
        call_deferred([this, target = QPointer<Control>(focused)] {
            if (target)
                ensure_visible(target);
        });
}
