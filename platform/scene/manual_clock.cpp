/*
 * Steps simulated time forward by hand, rounding seconds to whole microseconds and ignoring steps
 * of zero or less.
 */
#include "platform/scene/manual_clock.h"

#include <cmath>

ManualClock::ManualClock(qint64 start_usec, QDateTime wall)
    : usec_(start_usec)
    , start_usec_(start_usec)
    , wall_(std::move(wall))
{
}

void ManualClock::advance_seconds(double seconds) { advance_usec(std::llround(seconds * 1e6)); }

void ManualClock::advance_usec(qint64 usec)
{
    if (usec > 0)
        usec_ += usec;
}
