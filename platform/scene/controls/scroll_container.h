#pragma once

#include "platform/scene/controls/container.h"

#include <QPointer>
#include <vector>

// A vertical viewport over its children: scrolled by the wheel or by dragging
// anywhere on it once the pointer moved past the dead zone. Children that let
// the pointer pass (a button in a list) still get their press and release while
// no drag has begun; a drag cancels their press, so its release presses nothing.
// After a drag the scroll glides on and slows down; a thin bar shows where the
// view is while it moves.
class ScrollIndicator;

class ScrollContainer : public Container {
    Q_OBJECT

public:
    ScrollContainer();

    double scroll_vertical() const { return m_scroll; }
    void set_scroll_vertical(double offset);
    double max_scroll() const;
    double content_height() const;

    double drag_dead_zone() const { return m_dead_zone; }
    void set_drag_dead_zone(double units) { m_dead_zone = qMax(0.0, units); }
    double wheel_step() const { return m_wheel_step; }
    void set_wheel_step(double units) { m_wheel_step = units; }
    bool follows_focus() const { return m_follow_focus; }
    // A control inside that takes the focus is scrolled into view.
    void set_follow_focus(bool follow);
    bool glides() const { return m_glide; }
    void set_glide(bool glide);

    ScrollIndicator* indicator() const { return m_indicator; }

    bool is_dragging() const { return m_dragging; }
    bool is_gliding() const { return m_velocity != 0; }
    void stop_gliding() { m_velocity = 0; }

    // Scrolls the least that brings the control (a descendant) into view, its
    // top first when it is taller than the viewport.
    void ensure_visible(Control* control);

    void gui_input(InputEvent& event) override;
    void process(double delta) override;

signals:
    void scroll_changed(double offset);
    void drag_started();
    void drag_ended();

protected:
    void sort_event() override;
    QSizeF measure_minimum() const override;

private:
    struct Sample {
        double time = 0;
        double y = 0;
    };

    void press_event(InputEvent& event);
    void move_event(InputEvent& event);
    void release_event(InputEvent& event);
    void begin_drag(double y);
    void forward(InputEvent& event);
    void collect_pass_through(const InputEvent& event);
    void cancel_pass_through();
    void focus_tapped();
    void note_sample(double y);
    double release_velocity() const;
    void place_children();
    void update_processing();
    void follow_focus_now();

    double m_scroll = 0;
    double m_dead_zone = 12;
    double m_wheel_step = 60;
    bool m_follow_focus = false;
    bool m_glide = true;

    bool m_tracking = false;
    bool m_dragging = false;
    QPointF m_press_point;
    double m_drag_anchor = 0;
    double m_drag_start_scroll = 0;
    double m_velocity = 0;
    std::vector<Sample> m_samples;
    std::vector<QPointer<Control>> m_pass_through;
    QPointer<Control> m_last_focus;
    ScrollIndicator* m_indicator = nullptr;
};
