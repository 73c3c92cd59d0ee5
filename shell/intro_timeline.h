#pragma once

// Where every element of the opening intro stands at one moment; each value
// runs from 0 to 1 over its own window of the timeline's progress.
struct IntroTimeline {
    double progress = 0.0;
    double mark_reveal = 0.0;
    double title_reveal = 0.0;
    double subtitle_reveal = 0.0;
    double opacity = 1.0;
    double sketch_alpha = 0.0;
    double pieces_alpha = 0.0;
    double closing = 0.0;

    static IntroTimeline at(double progress);
    // The smooth step of progress p over a..b.
    static double ease(double p, double a, double b);
};
