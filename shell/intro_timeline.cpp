/*
 * Turns one progress value into the intro's reveal, fade and closing amounts, each eased over its
 * own window.
 */
#include "shell/intro_timeline.h"

#include <algorithm>

double IntroTimeline::ease(double p, double a, double b)
{
    // Needs b above a, as equal bounds divide by zero.
    const double x = std::clamp((p - a) / (b - a), 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

IntroTimeline IntroTimeline::at(double progress)
{
    const double p = std::clamp(progress, 0.0, 1.0);
    IntroTimeline t;
    t.progress = p;
    t.mark_reveal = ease(p, 0.12, 0.35);
    t.title_reveal = ease(p, 0.29, 0.49);
    t.subtitle_reveal = ease(p, 0.42, 0.58);
    t.opacity = 1.0 - ease(p, 0.83, 1.0);
    // Peaks at 0.12, from progress 0.24 to 0.72.
    t.sketch_alpha = 0.12 * ease(p, 0.02, 0.24) * (1.0 - ease(p, 0.72, 0.93));
    t.pieces_alpha = ease(p, 0.0, 0.065) * (1.0 - ease(p, 0.18, 0.31));
    t.closing = ease(p, 0.05, 0.28);
    return t;
}
