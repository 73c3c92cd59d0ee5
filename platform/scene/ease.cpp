/*
 * Computes the easing curves. apply() clamps t and picks the form: In and Out go straight to
 * ease_in() and ease_out(), while InOut and OutIn usually join a half-size copy of each at t =
 * 0.5. Most Out curves are the In curve turned around, and Bounce works the other way, with its In
 * derived from bounce_out(). The functions hold no state.
 */
#include "platform/scene/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double ELASTIC_PERIOD = 0.3;
}

// Four parabolas with one steepness. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1 /
// 2.75, and the next ones dip to 0.75, 0.9375 and 0.984375, returning to 1 at each joint.
double Ease::bounce_out(double t)
{
    if (t < 1.0 / 2.75)
        return 7.5625 * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double Ease::ease_in(Transition transition, double t)
{
    using std::numbers::pi;
    switch (transition) {
    case Transition::Linear:
        return t;
    case Transition::Sine:
        return 1.0 - std::cos(t * pi / 2.0);
    case Transition::Quad:
        return t * t;
    case Transition::Cubic:
        return t * t * t;
    case Transition::Quart:
        return t * t * t * t;
    case Transition::Quint:
        return t * t * t * t * t;
    case Transition::Expo:
        // The power alone would give about 0.001 at t = 0, so the start is pinned to exactly 0.
        return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
    case Transition::Circ:
        // ease_in() can be called directly with t above 1; the max keeps the square root's
        // argument from going negative.
        return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
    case Transition::Back:
        // Goes below zero first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
        return t * t * ((BACK_OVERSHOOT + 1.0) * t - BACK_OVERSHOOT);
    case Transition::Elastic: {
        if (t <= 0.0 || t >= 1.0)
            return t <= 0.0 ? 0.0 : 1.0;
        // A quarter-period shift puts the sine at -1 when u = 0, so the curve arrives at 1.
        const double s = ELASTIC_PERIOD / 4.0;
        const double u = t - 1.0;
        return -(std::pow(2.0, 10.0 * u) * std::sin((u - s) * 2.0 * pi / ELASTIC_PERIOD));
    }
    case Transition::Bounce:
        return 1.0 - bounce_out(1.0 - t);
    }
    return t;
}

double Ease::ease_out(Transition transition, double t)
{
    using std::numbers::pi;
    switch (transition) {
    case Transition::Sine:
        return std::sin(t * pi / 2.0);
    case Transition::Expo:
        return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
    case Transition::Elastic: {
        if (t <= 0.0 || t >= 1.0)
            return t <= 0.0 ? 0.0 : 1.0;
        const double s = ELASTIC_PERIOD / 4.0;
        return std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * pi / ELASTIC_PERIOD) + 1.0;
    }
    case Transition::Bounce:
        return bounce_out(t);
    default:
        // Mirrors the In curve in both axes: Quad at t = 0.5 gives 1 - 0.25 = 0.75.
        return 1.0 - ease_in(transition, 1.0 - t);
    }
}

double Ease::apply(Transition transition, Type type, double t)
{
    using std::numbers::pi;
    t = std::clamp(t, 0.0, 1.0);
    switch (type) {
    case Type::In:
        return ease_in(transition, t);
    case Type::Out:
        return ease_out(transition, t);
    case Type::InOut:
        // The in-out forms of these three are their own curves, not halves joined.
        if (transition == Transition::Back) {
            const double s = BACK_OVERSHOOT * 1.525;
            double u = t * 2.0;
            if (u < 1.0)
                return 0.5 * (u * u * ((s + 1.0) * u - s));
            // Moves u to [-1, 0] for the second half. At t = 0.5 both halves give 0.5, so the
            // curve has no jump.
            u -= 2.0;
            return 0.5 * (u * u * ((s + 1.0) * u + s) + 2.0);
        }
        if (transition == Transition::Elastic) {
            if (t <= 0.0 || t >= 1.0)
                return t <= 0.0 ? 0.0 : 1.0;
            const double p = ELASTIC_PERIOD * 1.5;
            const double s = p / 4.0;
            const double u = t * 2.0 - 1.0;
            if (u < 0.0)
                return -0.5 * (std::pow(2.0, 10.0 * u) * std::sin((u - s) * 2.0 * pi / p));
            return std::pow(2.0, -10.0 * u) * std::sin((u - s) * 2.0 * pi / p) * 0.5 + 1.0;
        }
        // Each half runs at double speed and half height: Quad at t = 0.25 gives 0.25 / 2 = 0.125,
        // whereas OutIn gives 0.75 / 2 = 0.375.
        if (t < 0.5)
            return ease_in(transition, t * 2.0) / 2.0;
        return ease_out(transition, t * 2.0 - 1.0) / 2.0 + 0.5;
    case Type::OutIn:
        if (t < 0.5)
            return ease_out(transition, t * 2.0) / 2.0;
        return ease_in(transition, t * 2.0 - 1.0) / 2.0 + 0.5;
    }
    return t;
}
