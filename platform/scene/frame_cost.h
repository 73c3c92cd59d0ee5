#pragma once

#include <QtGlobal>

// CPU time of the UI thread spent on one frame, by phase, in microseconds.
struct FrameCost {
    qint64 input_usec = 0;
    qint64 process_usec = 0;
    qint64 render_usec = 0;

    qint64 total_usec() const { return input_usec + process_usec + render_usec; }
};
