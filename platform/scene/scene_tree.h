#pragma once

#include "platform/scene/frame_cost.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSizeF>
#include <functional>
#include <memory>
#include <vector>

class Control;
class InputEvent;
class InputRouter;
class Node;
class SceneTimer;
class Tween;

// The frame engine behind a window: the root, and each frame in order:
// input, finished background work taken up, process(delta) in tree order, tweens, scene timers, deferred calls,
// frees. Rendering is the window's; the tree only records that it is wanted.
class SceneTree : public QObject {
    Q_OBJECT

public:
    SceneTree();
    ~SceneTree() override;

    // The tree of the app's one window (the most recently made one).
    static SceneTree* current();

    Node* root() const { return root_; }
    // Takes ownership; the previous root is deleted.
    void set_root(Node* root);

    QSizeF visible_size() const { return visible_size_; }
    void set_visible_size(QSizeF size);

    void queue_input(const InputEvent& event);
    void queue_notification(int what);
    // To every node now, root first (a theme pass ends with NOTIFICATION_THEME_CHANGED).
    void propagate_notification(int what);
    void queue_pointer_leave() { pointer_left_ = true; }
    void run_frame(double delta);
    bool in_frame() const { return in_frame_; }
    quint64 frame_number() const { return frame_number_; }
    double scene_time() const { return scene_time_; }
    double last_delta() const { return last_delta_; }
    // CPU time of the last run_frame: its input and its processing (no render).
    const FrameCost& last_cost() const { return last_cost_; }

    void call_deferred(QObject* context, std::function<void()> fn);
    void queue_free(Node* node);

    std::shared_ptr<Tween> create_tween(Node* bound = nullptr);
    void kill_tweens_of(Node* node);
    int tween_count() const { return int(tweens_.size()); }
    // Fires once after the given scene seconds (scaled deltas, not wall time).
    std::shared_ptr<SceneTimer> create_timer(double seconds, QObject* context = nullptr,
        std::function<void()> on_timeout = {});

    // Runs at the start of the next frame, after its input.
    void on_next_frame(QObject* context, std::function<void()> fn);
    // Runs once the current or next frame has been rendered (or found unchanged).
    void on_frame_drawn(QObject* context, std::function<void()> fn);
    void frame_drawn();

    void request_render() { render_requested_ = true; }
    bool is_render_requested() const { return render_requested_; }
    void clear_render_request() { render_requested_ = false; }
    // Screen areas (device pixels) that must repaint whatever else changed.
    void add_damage(const QRect& device_rect);
    QRegion take_damage();

    InputRouter& input() { return *router_; }
    Control* focused_control() const;
    void set_focused_control(Control* control);

    // destroying: the node is being deleted and only its Node part is left.
    void node_exiting(Node* node, bool destroying);
    void processing_changed() { }

signals:
    void frame_processed();
    void visible_size_changed(QSizeF size);
    void paused();
    void resumed();

private:
    struct Deferred {
        QPointer<QObject> context;
        bool has_context = false;
        std::function<void()> fn;
    };
    void deliver_input();
    void run_process(double delta);
    void run_tweens(double delta);
    void run_timers(double delta);
    void run_deferred();
    void run_frees();
    void run_waiters(std::vector<Deferred>& list);
    static void collect_processing(Node* node, std::vector<QPointer<Node>>& out);

    Node* root_ = nullptr;
    QSizeF visible_size_ { 540, 960 };
    std::unique_ptr<InputRouter> router_;
    std::vector<InputEvent> pending_input_;
    std::vector<int> pending_notifications_;
    std::vector<Deferred> deferred_;
    std::vector<Deferred> next_frame_;
    std::vector<Deferred> drawn_;
    std::vector<QPointer<Node>> frees_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<SceneTimer>> timers_;
    QRegion damage_;
    bool render_requested_ = true;
    bool pointer_left_ = false;
    bool in_frame_ = false;
    quint64 frame_number_ = 0;
    double scene_time_ = 0.0;
    double last_delta_ = 0.0;
    FrameCost last_cost_;
};
