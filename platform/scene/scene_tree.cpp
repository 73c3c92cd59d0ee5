/*
 * Advances a scene one frame at a time: queued notifications and input first, then waiters, node
 * processing, tweens, timers, deferred calls and frees. Callbacks may create tweens, timers or
 * calls while a list is being walked, so each step works on a copy or a swapped-out list and
 * leaves additions for a later round or frame. Nodes and contexts are held by QPointer, so one
 * that dies in between is skipped. The window calls run_frame, renders, and then calls frame_drawn
 * to release whoever waits for the picture.
 */
#include "platform/scene/scene_tree.h"

#include "platform/scene/background_work.h"
#include "platform/scene/controls/control.h"
#include "platform/scene/input_event.h"
#include "platform/scene/input_router.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/scene_timer.h"
#include "platform/scene/tween.h"

#include <algorithm>
#include <utility>

namespace {
std::vector<SceneTree*>& live_trees()
{
    static std::vector<SceneTree*> trees;
    return trees;
}
// A deferred call that defers itself again would loop forever; after 64 rounds the rest stays
// queued for the next frame.
constexpr int MAX_DEFERRED_ROUNDS = 64;
}

SceneTree::SceneTree()
    : router_(std::make_unique<InputRouter>(*this))
{
    live_trees().push_back(this);
}

SceneTree::~SceneTree()
{
    auto& trees = live_trees();
    // Erasing by value lets trees die in any order; current() then returns the latest one still
    // alive.
    trees.erase(std::remove(trees.begin(), trees.end(), this), trees.end());
    // Code woken by a killed tween may start others; those are killed in turn.
    for (int round = 0; round < MAX_DEFERRED_ROUNDS && !tweens_.empty(); ++round) {
        const std::vector<std::shared_ptr<Tween>> running = std::exchange(tweens_, {});
        for (const auto& t : running)
            t->kill();
    }
    tweens_.clear();
    timers_.clear();
    // Controls told of focus loss while the root goes must not find it half deleted.
    Node* old = root_;
    root_ = nullptr;
    delete old;
}

SceneTree* SceneTree::current()
{
    auto& trees = live_trees();
    return trees.empty() ? nullptr : trees.back();
}

void SceneTree::set_root(Node* root)
{
    if (root == root_)
        return;
    if (root_) {
        Node* old = root_;
        // The old root leaves the tree while it is still a whole object; root_ is cleared before
        // the deletion so that destructors reaching the tree find no root.
        old->propagate_exit();
        root_ = nullptr;
        delete old;
    }
    root_ = root;
    if (root_) {
        root_->setParent(this);
        root_->propagate_enter(this);
        root_->propagate_ready();
    }
    request_render();
}

void SceneTree::set_visible_size(QSizeF size)
{
    if (size == visible_size_)
        return;
    visible_size_ = size;
    request_render();
    emit visible_size_changed(size);
    if (root_)
        root_->notification(Node::NOTIFICATION_RESIZED);
}

void SceneTree::queue_input(const InputEvent& event) { pending_input_.push_back(event); }

void SceneTree::queue_notification(int what) { pending_notifications_.push_back(what); }

void SceneTree::propagate_notification(int what)
{
    if (root_)
        root_->propagate_notification(what);
}

void SceneTree::run_frame(double delta)
{
    // Tweens and timers made from here on are stamped with this frame's number. Counting starts at
    // 1, which leaves 0 to mean made outside a frame. A timer made by process() in frame 7 is
    // passed over by run_timers in frame 7 and first counted down in frame 8.
    in_frame_ = true;
    ++frame_number_;
    last_delta_ = delta;
    scene_time_ += delta;
    const SceneClock& clock = SceneClock::current();
    const qint64 start = clock.cpu_usec();
    deliver_input();
    const qint64 delivered = clock.cpu_usec();
    BackgroundWork::take_up_finished();
    run_waiters(next_frame_);
    run_process(delta);
    run_tweens(delta);
    run_timers(delta);
    run_deferred();
    run_frees();
    // The render cost is left at zero here; the window fills it in after rendering.
    last_cost_ = { delivered - start, clock.cpu_usec() - delivered, 0 };
    in_frame_ = false;
    emit frame_processed();
}

void SceneTree::deliver_input()
{
    std::vector<int> notes;
    // Notifications queued by a handler land in the emptied member list and wait for the next
    // frame.
    notes.swap(pending_notifications_);
    for (int what : notes) {
        if (what == Node::NOTIFICATION_PAUSED)
            emit paused();
        else if (what == Node::NOTIFICATION_RESUMED)
            emit resumed();
        if (root_)
            root_->notification(what);
    }
    std::vector<InputEvent> events;
    events.swap(pending_input_);
    for (InputEvent& e : events)
        router_->deliver(e);
    // A leave goes last, even if pointer events were queued after it in the same frame.
    if (pointer_left_) {
        pointer_left_ = false;
        router_->pointer_left();
    }
}

void SceneTree::collect_processing(Node* node, std::vector<QPointer<Node>>& out)
{
    if (node->is_processing())
        out.emplace_back(node);
    for (Node* c : node->children())
        collect_processing(c, out);
}

void SceneTree::run_process(double delta)
{
    if (!root_)
        return;
    // The nodes are gathered before any runs, parents ahead of their children. An earlier
    // process() may delete a later node, move it to another tree, switch its processing off or
    // queue it for deletion, so each is checked again just before its turn.
    std::vector<QPointer<Node>> nodes;
    collect_processing(root_, nodes);
    for (const QPointer<Node>& n : nodes)
        if (n && n->tree() == this && n->is_processing() && !n->is_queued_for_deletion())
            n->process(delta);
}

void SceneTree::run_tweens(double delta)
{
    // The copy shares ownership, so a tween stays alive through its own step even if the list
    // changes.
    const std::vector<std::shared_ptr<Tween>> running = tweens_;
    for (const auto& t : running) {
        if (t->created_frame == frame_number_ && t->is_valid())
            continue;
        t->step(delta);
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->is_valid(); }),
        tweens_.end());
}

void SceneTree::run_timers(double delta)
{
    const std::vector<std::shared_ptr<SceneTimer>> running = timers_;
    // Raw pointers suffice for the comparison below because running keeps the timers alive. Timers
    // added by callbacks are not in over and stay in the list.
    std::vector<SceneTimer*> over;
    for (const auto& t : running)
        if (t->advance(delta, frame_number_))
            over.push_back(t.get());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                      [&](const auto& t) { return std::find(over.begin(), over.end(), t.get()) != over.end(); }),
        timers_.end());
}

void SceneTree::run_deferred()
{
    // Calls deferred by a deferred call run in the next round of the same frame.
    for (int round = 0; round < MAX_DEFERRED_ROUNDS && !deferred_.empty(); ++round) {
        std::vector<Deferred> calls;
        calls.swap(deferred_);
        for (Deferred& d : calls)
            if (!d.has_context || d.context)
                d.fn();
    }
}

void SceneTree::run_frees()
{
    std::vector<QPointer<Node>> doomed;
    // A node queued twice, or deleted along with its parent earlier in this loop, reads as null at
    // its later turn and is skipped.
    doomed.swap(frees_);
    for (const QPointer<Node>& n : doomed) {
        if (!n)
            continue;
        Node* node = n.data();
        // The window owns the root; set_root replaces it.
        if (node == root_) {
            node->queued_for_deletion_ = false;
            continue;
        }
        if (Node* parent = node->parent_node())
            parent->remove_child(node);
        else if (node->tree())
            node->propagate_exit();
        delete node;
    }
}

void SceneTree::run_waiters(std::vector<Deferred>& list)
{
    // One pass, unlike run_deferred: a callback that registers itself again runs once per frame
    // instead of looping here.
    std::vector<Deferred> calls;
    calls.swap(list);
    for (Deferred& d : calls)
        if (!d.has_context || d.context)
            d.fn();
}

void SceneTree::call_deferred(QObject* context, std::function<void()> fn)
{
    deferred_.push_back({ context, context != nullptr, std::move(fn) });
}

void SceneTree::queue_free(Node* node)
{
    if (node)
        frees_.emplace_back(node);
}

std::shared_ptr<Tween> SceneTree::create_tween(Node* bound)
{
    auto tween = std::make_shared<Tween>(bound);
    // Frame numbers inside a frame are at least 1, so a tween stamped 0 takes its first step in
    // the very next frame.
    tween->created_frame = in_frame_ ? frame_number_ : 0;
    tweens_.push_back(tween);
    return tween;
}

// A kill wakes whatever awaits the tween, which may create tweens of its own.
void SceneTree::kill_tweens_of(Node* node)
{
    const std::vector<std::shared_ptr<Tween>> running = tweens_;
    for (const auto& t : running)
        if (t->is_bound_to(node))
            t->kill();
}

std::shared_ptr<SceneTimer> SceneTree::create_timer(double seconds, QObject* context, std::function<void()> on_timeout)
{
    auto timer = std::make_shared<SceneTimer>(seconds, in_frame_ ? frame_number_ : 0, context, std::move(on_timeout));
    timers_.push_back(timer);
    return timer;
}

void SceneTree::on_next_frame(QObject* context, std::function<void()> fn)
{
    next_frame_.push_back({ context, context != nullptr, std::move(fn) });
}

void SceneTree::on_frame_drawn(QObject* context, std::function<void()> fn)
{
    drawn_.push_back({ context, context != nullptr, std::move(fn) });
}

void SceneTree::frame_drawn() { run_waiters(drawn_); }

void SceneTree::add_damage(const QRect& device_rect)
{
    if (device_rect.isEmpty())
        return;
    damage_ += device_rect;
    render_requested_ = true;
}

QRegion SceneTree::take_damage()
{
    const QRegion d = damage_;
    damage_ = {};
    return d;
}

Control* SceneTree::focused_control() const { return router_->focused(); }

void SceneTree::set_focused_control(Control* control) { router_->set_focused(control); }

void SceneTree::node_exiting(Node* node, bool destroying)
{
    router_->node_exiting(node, destroying);
    kill_tweens_of(node);
}
