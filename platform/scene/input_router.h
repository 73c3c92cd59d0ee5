#pragma once

#include <QPointF>
#include <QPointer>
#include <functional>
#include <vector>

class Control;
class InputEvent;
class Node;
class SceneTree;

// Delivers one event through the scene: the root's input hook first; then
// pointer events to the controls under the pointer, topmost first (Stop ends
// it, Pass goes on unless accepted, Ignore is skipped), keys, text and
// composition to the focused control; then unhandled_input of every node, last
// child first. A press captures its control until the release; hover follows
// the pointer.
class InputRouter {
public:
    explicit InputRouter(SceneTree& tree);

    void deliver(InputEvent& event);

    Control* focused() const { return focus_; }
    void set_focused(Control* control);
    Control* hovered() const { return hover_; }
    Control* captured() const { return capture_; }
    QPointF pointer_position() const { return pointer_; }
    bool is_pointer_down() const { return pointer_down_; }
    // The controls under a scene point, topmost first (pointer mode Ignore left out).
    std::vector<Control*> controls_at(QPointF scene_point) const;
    void node_exiting(Node* node, bool destroying);
    // The pointer left the window: nothing is hovered any more.
    void pointer_left() { set_hover(nullptr); }

    // Called with the focused control whenever focus moves (the window updates its input method).
    std::function<void(Control*)> on_focus_changed;
    std::function<void(Control*)> on_hover_changed;

private:
    void deliver_pointer(InputEvent& event);
    void deliver_to_focus(InputEvent& event);
    void deliver_unhandled(Node* node, InputEvent& event);
    bool send_to_control(Control* control, InputEvent& event);
    void set_hover(Control* control);
    void update_hover(const std::vector<Control*>& under);

    SceneTree& tree_;
    // A weak hold that reads as null once the control is being destroyed, when
    // only its Node part is left.
    class Held {
    public:
        Held& operator=(Control* control);
        Control* get() const;
        operator Control*() const { return get(); }
        Control* operator->() const { return get(); }
        bool is(const QObject* object) const { return object && held_.data() == object; }

    private:
        QPointer<QObject> held_;
    };

    Held focus_;
    Held hover_;
    Held capture_;
    QPointF pointer_;
    bool pointer_down_ = false;
};
