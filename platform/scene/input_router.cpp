/*
 * Decides which node receives each input event and tracks the hovered, focused and capturing
 * controls. deliver() offers an event to the root first, then sends pointer events by position and
 * the others to the focus; what no control takes goes to deliver_unhandled(). A left press that a
 * control takes captures the pointer, so moves and releases go to that control until the left
 * button is released. Handlers may delete nodes, so targets are held in QPointers and checked
 * again after calls.
 */
#include "platform/scene/input_router.h"

#include "platform/scene/controls/control.h"
#include "platform/scene/draw_list.h"
#include "platform/scene/input_event.h"
#include "platform/scene/scene_tree.h"

#include <algorithm>

namespace {
// Shift is allowed, so Shift+A counts as typing while Ctrl+A does not. Surrogates pass because an
// emoji arrives as two QChars that are not printable on their own.
bool types_text(const InputEvent& event)
{
    if (event.text().isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    for (QChar c : event.text())
        if (!c.isPrint() && !c.isSurrogate())
            return false;
    return true;
}

// Lists children before their parent and later siblings first: a node A with children B and C
// gives C, B, A.
void collect_reverse(Node* node, std::vector<QPointer<Node>>& out)
{
    const auto& kids = node->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        collect_reverse(*it, out);
    out.emplace_back(node);
}
}

InputRouter::Held& InputRouter::Held::operator=(Control* control)
{
    held_ = control;
    return *this;
}

Control* InputRouter::Held::get() const { return qobject_cast<Control*>(held_.data()); }

InputRouter::InputRouter(SceneTree& tree)
    : tree_(tree)
{
}

void InputRouter::deliver(InputEvent& event)
{
    Node* root = tree_.root();
    if (!root)
        return;
    root->input(event);
    // An event the root accepts still updates the pointer position, but changes no pressed state,
    // hover, capture or focus.
    if (event.is_accepted()) {
        if (event.is_pointer())
            pointer_ = event.position();
        return;
    }
    if (event.is_pointer())
        deliver_pointer(event);
    else
        deliver_to_focus(event);
}

std::vector<Control*> InputRouter::controls_at(QPointF scene_point) const
{
    std::vector<Control*> found;
    const std::vector<DrawList::Entry> list = DrawList::build(tree_.root());
    // Walking the drawing order backwards puts the topmost control first, which update_hover() and
    // the delivery loop rely on.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto* control = qobject_cast<Control*>(it->item);
        if (!control || control->pointer_mode() == Control::PointerMode::Ignore)
            continue;
        if (!it->contains(scene_point))
            continue;
        // A transform that cannot be inverted, such as a scale of zero, has no local point to
        // test, so the control is not hit.
        bool invertible = false;
        const QTransform inverse = it->transform.inverted(&invertible);
        if (invertible && control->has_point(inverse.map(scene_point)))
            found.push_back(control);
    }
    return found;
}

bool InputRouter::send_to_control(Control* control, InputEvent& event)
{
    event.set_local_position(control->to_local(event.position()));
    control->gui_input(event);
    return event.is_accepted();
}

void InputRouter::deliver_pointer(InputEvent& event)
{
    pointer_ = event.position();
    if (event.is_pointer_press())
        pointer_down_ = true;
    else if (event.is_pointer_release())
        pointer_down_ = false;

    // Controls hidden since the last event lose hover and capture before anything is routed to
    // them.
    if (hover_ && !hover_->is_visible_in_tree())
        set_hover(nullptr);
    if (capture_ && !capture_->is_visible_in_tree()) {
        capture_->set_captured(false);
        capture_ = nullptr;
    }
    // Presses and wheel events skip this branch and are routed by position even during a capture.
    if (capture_ && (event.is_pointer_move() || event.is_pointer_release())) {
        QPointer<Control> held = capture_.get();
        send_to_control(held, event);
        if (!held)
            return;
        // Only a left press starts a capture, so releasing another button does not end it. Hover
        // is then worked out afresh, as the pointer may be over a different control.
        if (event.is_pointer_release() && event.button() == Qt::LeftButton) {
            held->set_captured(false);
            capture_ = nullptr;
            update_hover(controls_at(pointer_));
        } else {
            // During a capture the hover is either the held control or nothing, so other controls
            // do not light up as the pointer crosses them.
            const bool inside = held->has_point(held->to_local(pointer_)) && held->is_visible_in_tree();
            set_hover(inside ? held.data() : nullptr);
        }
        event.accept();
        return;
    }

    const std::vector<Control*> under = controls_at(pointer_);
    // Weak copies, because a hover callback or an earlier handler may delete a control later in
    // the list.
    std::vector<QPointer<Control>> targets(under.begin(), under.end());
    if (event.is_pointer_move())
        update_hover(under);

    bool handled = false;
    for (const QPointer<Control>& c : targets) {
        if (!c)
            continue;
        const bool taken = send_to_control(c, event);
        // A control deleted by its own handler ends the delivery, so controls beneath it do not
        // get the same event.
        if (!c)
            return;
        // A Stop control ends the search even if it did not accept the event; other modes let it
        // through to the control below unless they accept it.
        if (c->pointer_mode() == Control::PointerMode::Stop || taken) {
            handled = true;
            if (event.is_pointer_press() && event.button() == Qt::LeftButton) {
                capture_ = c;
                c->set_captured(true);
                if (c->focus_mode() != Control::FocusMode::None)
                    c->grab_focus();
            }
            break;
        }
    }
    if (handled) {
        event.accept();
        return;
    }
    // A press that no control takes clears the focus.
    if (event.is_pointer_press() && focus_)
        set_focused(nullptr);
    // Undoes the local position left by the last control tried, so unhandled_input() sees scene
    // coordinates.
    event.set_local_position(event.position());
    if (tree_.root())
        deliver_unhandled(tree_.root(), event);
}

void InputRouter::deliver_to_focus(InputEvent& event)
{
    if (focus_ && focus_->is_visible_in_tree()) {
        QPointer<Control> target = focus_.get();
        send_to_control(target, event);
        if (event.is_accepted())
            return;
        // A key that types into the focused field is the field's, even when it
        // takes the character from the text event that follows: a space typed
        // in a name must not reach the game's shortcuts.
        if (target && target->accepts_text_input() && event.is_key() && types_text(event))
            return;
    }
    if (tree_.root())
        deliver_unhandled(tree_.root(), event);
}

void InputRouter::deliver_unhandled(Node* node, InputEvent& event)
{
    std::vector<QPointer<Node>> order;
    collect_reverse(node, order);
    for (const QPointer<Node>& n : order) {
        // An earlier handler may have deleted this node or taken it out of the tree.
        if (!n || !n->is_inside_tree())
            continue;
        n->unhandled_input(event);
        if (event.is_accepted())
            return;
    }
}

void InputRouter::set_hover(Control* control)
{
    if (hover_ == control)
        return;
    QPointer<Control> old = hover_.get();
    // Stored before the callbacks run, so code they call already sees the new hover.
    hover_ = control;
    if (old)
        old->set_hovered(false);
    if (control)
        control->set_hovered(true);
    if (on_hover_changed)
        on_hover_changed(control);
}

void InputRouter::update_hover(const std::vector<Control*>& under)
{
    set_hover(under.empty() ? nullptr : under.front());
}

void InputRouter::set_focused(Control* control)
{
    if (focus_ == control)
        return;
    QPointer<Control> old = focus_.get();
    focus_ = control;
    if (old)
        old->focus_changed(false);
    // The old control's handler may have moved the focus elsewhere; checking again avoids telling
    // a control it has focus when it does not.
    if (control && focus_ == control)
        control->focus_changed(true);
    if (on_focus_changed)
        on_focus_changed(focus_);
}

void InputRouter::node_exiting(Node* node, bool destroying)
{
    // A control that only leaves the tree is told, so it does not come back
    // looking hovered, pressed or focused; one being deleted is past telling.
    Control* alive = destroying ? nullptr : qobject_cast<Control*>(node);
    // Each role is cleared before the control is told, so its handlers do not find the router
    // still pointing at a leaving node.
    if (focus_.is(node)) {
        focus_ = nullptr;
        if (alive)
            alive->focus_changed(false);
        if (on_focus_changed)
            on_focus_changed(nullptr);
    }
    if (hover_.is(node)) {
        hover_ = nullptr;
        if (alive)
            alive->set_hovered(false);
    }
    if (capture_.is(node)) {
        capture_ = nullptr;
        if (alive)
            alive->set_captured(false);
    }
}
