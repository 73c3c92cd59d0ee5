/*
 * Spends frame time on a chain of steps: step() advances the current one, lets apply_tweener()
 * write values or run callbacks, and moves on once its tweeners are all done. The tween_ builders
 * fill a Tweener and hand it to append(), which either joins it to the last step or opens a new
 * one. Start values are captured late, when a tweener first runs after its delay, so a step builds
 * on what earlier ones left behind. valid_ drops before finished or killed is emitted, and step()
 * returns false from then on.
 */
#include "platform/scene/tween.h"

#include "platform/scene/node.h"

#include <QRectF>
#include <algorithm>

Tween::Tween(Node* bound)
{
    bind_node(bound);
}

Tween::~Tween() = default;

// A null node lifts the binding, so should_die() no longer applies.
Tween& Tween::bind_node(Node* node)
{
    bound_ = node;
    has_bound_ = node != nullptr;
    return *this;
}

// The defaults are stamped here, so setters called on the returned reference override them. That
// reference survives later appends: tweeners live on the heap and a growing vector moves only
// their pointers.
Tween::Tweener& Tween::append(std::unique_ptr<Tweener> tweener)
{
    tweener->transition_ = default_transition_;
    tweener->ease_ = default_ease_;
    // chain() beats both parallel() and set_parallel(), but for one tweener only, as both one-shot
    // flags are cleared below. The first tweener opens a step whatever the flags say.
    const bool join = !steps_.empty() && !force_new_step_ && (join_next_ || parallel_default_);
    join_next_ = false;
    force_new_step_ = false;
    if (!join)
        steps_.emplace_back();
    steps_.back().push_back(std::move(tweener));
    return *steps_.back().back();
}

Tween::Tweener& Tween::tween_property(QObject* target, const char* property, const QVariant& end, double duration)
{
    // Copied because the lambdas outlive this call and the caller's string may not.
    const QByteArray name(property);
    QPointer<QObject> weak(target);
    return tween_property(
        target, [weak, name]() { return weak ? weak->property(name.constData()) : QVariant(); },
        [weak, name](const QVariant& v) {
            if (weak)
                weak->setProperty(name.constData(), v);
        },
        end, duration);
}

Tween::Tweener& Tween::tween_property(QObject* target, std::function<QVariant()> getter,
    std::function<void(const QVariant&)> setter, const QVariant& end, double duration)
{
    auto t = std::make_unique<Tweener>();
    t->kind_ = Tweener::Kind::Value;
    t->target_ = target;
    t->has_target_ = target != nullptr;
    t->getter_ = std::move(getter);
    t->setter_ = std::move(setter);
    t->to_ = end;
    t->duration_ = std::max(0.0, duration);
    return append(std::move(t));
}

Tween::Tweener& Tween::tween_method(QObject* target, std::function<void(const QVariant&)> setter,
    const QVariant& start, const QVariant& end, double duration)
{
    // There is no getter, so from() has to supply the start value.
    Tweener& t = tween_property(target, nullptr, std::move(setter), end, duration);
    t.from(start);
    return t;
}

Tween::Tweener& Tween::tween_interval(double seconds)
{
    auto t = std::make_unique<Tweener>();
    t->kind_ = Tweener::Kind::Interval;
    t->duration_ = std::max(0.0, seconds);
    return append(std::move(t));
}

Tween::Tweener& Tween::tween_callback(std::function<void()> fn, QObject* target)
{
    auto t = std::make_unique<Tweener>();
    t->kind_ = Tweener::Kind::Callback;
    t->callback_ = std::move(fn);
    t->target_ = target;
    t->has_target_ = target != nullptr;
    return append(std::move(t));
}

void Tween::kill()
{
    if (!valid_)
        return;
    // Cleared before the signal, so a slot that calls kill() again returns at the check above.
    valid_ = false;
    emit killed();
}

// has_bound_ keeps a tween that was never bound from matching a null node.
bool Tween::is_bound_to(const Node* node) const { return has_bound_ && bound_ == node; }

bool Tween::should_die() const
{
    // A null bound_ means either never bound or bound to a node since destroyed; has_bound_ tells
    // them apart.
    return has_bound_ && !bound_;
}

double Tween::step_length(int index) const
{
    double length = 0.0;
    for (const auto& t : steps_[size_t(index)])
        length = std::max(length, t->delay_ + t->duration_);
    return length;
}

// Runs again in each loop, since restart_steps() clears started_. A relative tween of +10 without
// from() therefore goes 0 to 10, then 10 to 20, while one with from() repeats the same range.
void Tween::start_tweener(Tweener& t)
{
    t.started_ = true;
    if (t.kind_ != Tweener::Kind::Value)
        return;
    QVariant base = t.has_from_ ? t.from_ : (t.getter_ ? t.getter_() : QVariant());
    // With no readable start the tween holds the end value throughout, unless it is relative.
    if (!base.isValid())
        base = t.to_;
    t.start_ = base;
    t.end_ = t.relative_ ? add(base, t.to_) : t.to_;
}

void Tween::apply_tweener(Tweener& t, double step_time)
{
    if (t.done_)
        return;
    // A tweener whose target died counts as done, otherwise the step would never complete.
    if (t.has_target_ && !t.target_) {
        t.done_ = true;
        return;
    }
    const double local = step_time - t.delay_;
    if (local < 0.0)
        return;
    if (!t.started_)
        start_tweener(t);
    switch (t.kind_) {
    case Tweener::Kind::Interval:
        t.done_ = local >= t.duration_;
        return;
    case Tweener::Kind::Callback:
        // Marked done before the call, so a callback that re-enters step() does not fire itself
        // again.
        t.done_ = true;
        if (t.callback_)
            t.callback_();
        return;
    case Tweener::Kind::Value: {
        // The last write uses weight 1 without asking the ease curve, so the value lands on the
        // end exactly. A zero duration gets here on its first run, and the division below is never
        // by zero.
        const bool end = local >= t.duration_;
        const double share = end || t.duration_ <= 0.0 ? 1.0 : local / t.duration_;
        const double weight = end ? 1.0 : Ease::apply(t.transition_, t.ease_, share);
        t.done_ = end;
        if (t.setter_)
            t.setter_(interpolate(t.start_, t.end_, weight));
        return;
    }
    }
}

void Tween::restart_steps()
{
    for (auto& step : steps_) {
        for (auto& t : step) {
            t->started_ = false;
            t->done_ = false;
        }
    }
    current_ = 0;
    step_elapsed_ = 0.0;
}

bool Tween::step(double delta)
{
    if (!valid_)
        return false;
    // Checked before the pause, so a paused tween still dies with its node.
    if (should_die()) {
        kill();
        return false;
    }
    if (paused_)
        return true;
    if (steps_.empty()) {
        valid_ = false;
        finished_ = true;
        emit finished();
        return false;
    }
    double remaining = std::max(0.0, delta * speed_scale_);
    // Counts all the scaled time handed in, including what is left after the last step: a delta of
    // 0.5 on a 0.3 second tween adds 0.5.
    total_elapsed_ += remaining;
    // Leftover time of a finished step runs on into the next one, so a chain
    // ends at the sum of its durations whatever the frame length.
    int guard = 0;
    while (valid_) {
        const double length = step_length(current_);
        // With steps of 0.1 and 0.2 seconds and a delta of 0.25, the first pass uses 0.1, and the
        // second uses the other 0.15 and leaves its step unfinished.
        const double used = std::min(remaining, std::max(0.0, length - step_elapsed_));
        step_elapsed_ += used;
        remaining -= used;
        // A callback may add tweeners to this very tween, so the steps are looked up afresh each time.
        for (size_t i = 0; i < steps_[size_t(current_)].size() && valid_; ++i)
            apply_tweener(*steps_[size_t(current_)][i], step_elapsed_);
        // A setter or callback killed the tween; killed has already been emitted, so finished must
        // not follow.
        if (!valid_)
            return false;
        const auto& step = steps_[size_t(current_)];
        const bool all_done = std::all_of(step.begin(), step.end(), [](const auto& t) { return t->done_; });
        if (!all_done)
            return true;
        emit step_finished(current_);
        ++current_;
        step_elapsed_ = 0.0;
        if (current_ < int(steps_.size()))
            continue;
        ++loops_done_;
        emit loop_finished(loops_done_);
        const bool again = loops_ == 0 || loops_done_ < loops_;
        // Measured after the loop has run, so steps added by callbacks count. A zero total would
        // use up no time and repeat without end.
        double loop_length = 0.0;
        for (int i = 0; i < int(steps_.size()); ++i)
            loop_length += step_length(i);
        // The guard bounds one call to 999 restarts, for a long delta over very short loops; the
        // next loop end in that call finishes the tween.
        if (again && loop_length > 0.0 && ++guard < 1000) {
            restart_steps();
            // With no time left the new loop waits for the next call, and so do its callbacks at
            // time zero.
            if (remaining <= 0.0)
                return true;
            continue;
        }
        // Both flags are set before the signal because a coroutine resumed by it reads
        // is_finished() at once.
        valid_ = false;
        finished_ = true;
        emit finished();
        return false;
    }
    // Reached when a slot of step_finished or loop_finished killed the tween between two passes.
    return false;
}

// The end value's type picks the rule and the start is converted to it. The weight is not clamped,
// so one above 1 carries numbers past the end.
QVariant Tween::interpolate(const QVariant& from, const QVariant& to, double w)
{
    const int type = to.metaType().id();
    auto lerp = [w](double a, double b) { return a + (b - a) * w; };
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
        return lerp(from.toDouble(), to.toDouble());
    case QMetaType::Int:
        // Rounded, not truncated: 0 to 10 at weight 0.25 is 2.5 and gives 3.
        return int(std::lround(lerp(from.toDouble(), to.toDouble())));
    case QMetaType::QPointF: {
        const QPointF a = from.toPointF(), b = to.toPointF();
        return QPointF(lerp(a.x(), b.x()), lerp(a.y(), b.y()));
    }
    case QMetaType::QSizeF: {
        const QSizeF a = from.toSizeF(), b = to.toSizeF();
        return QSizeF(lerp(a.width(), b.width()), lerp(a.height(), b.height()));
    }
    case QMetaType::QRectF: {
        const QRectF a = from.toRectF(), b = to.toRectF();
        return QRectF(lerp(a.x(), b.x()), lerp(a.y(), b.y()), lerp(a.width(), b.width()),
            lerp(a.height(), b.height()));
    }
    case QMetaType::QColor: {
        const QColor a = from.value<QColor>(), b = to.value<QColor>();
        return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())),
            float(lerp(a.blueF(), b.blueF())), float(lerp(a.alphaF(), b.alphaF())));
    }
    default:
        // Types that cannot be blended keep the start value and switch at weight 1.
        return w >= 1.0 ? to : from;
    }
}

QVariant Tween::add(const QVariant& a, const QVariant& b)
{
    switch (b.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return a.toDouble() + b.toDouble();
    case QMetaType::Int:
        return a.toInt() + b.toInt();
    case QMetaType::QPointF:
        return a.toPointF() + b.toPointF();
    case QMetaType::QSizeF:
        return a.toSizeF() + b.toSizeF();
    default:
        // Colours and rectangles land here too, so as_relative() leaves their end value absolute.
        return b;
    }
}
