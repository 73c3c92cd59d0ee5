#pragma once

// The classic easing curves: each maps elapsed share t in [0, 1] to progress,
// 0 at t = 0 and 1 at t = 1 (back and elastic overshoot in between).
class Ease {
public:
    enum class Transition { Linear, Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
    enum class Type { In, Out, InOut, OutIn };

    static double apply(Transition transition, Type type, double t);
    static double ease_in(Transition transition, double t);
    static double ease_out(Transition transition, double t);

private:
    static double bounce_out(double t);
};
