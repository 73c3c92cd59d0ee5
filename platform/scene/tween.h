#pragma once

#include "platform/scene/ease.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class Node;

// A sequence of steps, each a group of tweeners running together, advanced by
// the frame loop. Made by Node::create_tween() or SceneTree::create_tween();
// killed with its bound node, by kill(), or when a target object is gone.
class Tween : public QObject {
    Q_OBJECT

public:
    using Transition = Ease::Transition;
    using EaseType = Ease::Type;

    // One animated piece of a step; configure it through the reference returned.
    class Tweener {
    public:
        Tweener& set_trans(Transition transition) { transition_ = transition; return *this; }
        Tweener& set_ease(EaseType ease) { ease_ = ease; return *this; }
        Tweener& set_delay(double seconds) { delay_ = seconds; return *this; }
        // Property tweens only: the start value instead of the value when the tweener starts.
        Tweener& from(const QVariant& start) { from_ = start; has_from_ = true; return *this; }
        Tweener& from_current() { has_from_ = false; return *this; }
        // Property tweens only: the end value is added to the start.
        Tweener& as_relative() { relative_ = true; return *this; }

    private:
        friend class Tween;
        enum class Kind { Value, Interval, Callback };
        Kind kind_ = Kind::Value;
        double duration_ = 0.0;
        double delay_ = 0.0;
        Transition transition_ = Transition::Linear;
        EaseType ease_ = EaseType::InOut;
        QPointer<QObject> target_;
        bool has_target_ = false;
        std::function<QVariant()> getter_;
        std::function<void(const QVariant&)> setter_;
        std::function<void()> callback_;
        QVariant from_;
        QVariant to_;
        QVariant start_;
        QVariant end_;
        bool has_from_ = false;
        bool relative_ = false;
        bool started_ = false;
        bool done_ = false;
    };

    explicit Tween(Node* bound = nullptr);
    ~Tween() override;

    // Animates a Qt property of target ("position", "modulate", "size", ...).
    Tweener& tween_property(QObject* target, const char* property, const QVariant& end, double duration);
    // Animates through a getter and a setter; the getter gives the start value.
    Tweener& tween_property(QObject* target, std::function<QVariant()> getter,
        std::function<void(const QVariant&)> setter, const QVariant& end, double duration);
    // Calls setter with values from start to end (double, int, QPointF, QSizeF, QColor, QRectF).
    Tweener& tween_method(QObject* target, std::function<void(const QVariant&)> setter, const QVariant& start,
        const QVariant& end, double duration);
    Tweener& tween_interval(double seconds);
    Tweener& tween_callback(std::function<void()> fn, QObject* target = nullptr);

    // Steps added after parallel() join the previous step; chain() starts a new one.
    Tween& set_parallel(bool parallel = true) { parallel_default_ = parallel; return *this; }
    Tween& parallel() { join_next_ = true; return *this; }
    Tween& chain() { join_next_ = false; force_new_step_ = true; return *this; }
    // Default transition and ease for tweeners added after this call.
    Tween& set_trans(Transition transition) { default_transition_ = transition; return *this; }
    Tween& set_ease(EaseType ease) { default_ease_ = ease; return *this; }
    // 0 loops forever; a loop with no duration stops the loop to avoid spinning.
    Tween& set_loops(int loops = 0) { loops_ = loops; return *this; }
    Tween& set_speed_scale(double scale) { speed_scale_ = scale; return *this; }
    Tween& bind_node(Node* node);

    void kill();
    void pause() { paused_ = true; }
    void play() { paused_ = false; }
    bool is_running() const { return valid_ && !paused_; }
    bool is_valid() const { return valid_; }
    bool is_finished() const { return finished_; }
    double elapsed() const { return total_elapsed_; }

    // Advances by delta seconds; false once the tween is over (finished or killed).
    bool step(double delta);
    bool is_bound_to(const Node* node) const;
    bool should_die() const;

    static QVariant interpolate(const QVariant& from, const QVariant& to, double weight);
    static QVariant add(const QVariant& a, const QVariant& b);

    quint64 created_frame = 0;

signals:
    void finished();
    void step_finished(int index);
    void loop_finished(int loop);
    void killed();

private:
    Tweener& append(std::unique_ptr<Tweener> tweener);
    void start_tweener(Tweener& t);
    void apply_tweener(Tweener& t, double step_time);
    double step_length(int index) const;
    void restart_steps();

    std::vector<std::vector<std::unique_ptr<Tweener>>> steps_;
    QPointer<Node> bound_;
    bool has_bound_ = false;
    int current_ = 0;
    double step_elapsed_ = 0.0;
    double total_elapsed_ = 0.0;
    double speed_scale_ = 1.0;
    int loops_ = 1;
    int loops_done_ = 0;
    bool parallel_default_ = false;
    bool join_next_ = false;
    bool force_new_step_ = false;
    bool valid_ = true;
    bool finished_ = false;
    bool paused_ = false;
    Transition default_transition_ = Transition::Linear;
    EaseType default_ease_ = EaseType::InOut;
};
