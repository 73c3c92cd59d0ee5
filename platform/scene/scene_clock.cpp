/*
 * Answers time queries from an installed clock or, failing that, a built-in system one created on
 * first use.
 */
#include "platform/scene/scene_clock.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <time.h>
#endif

namespace {
SceneClock*& installed()
{
    static SceneClock* clock = nullptr;
    return clock;
}
}

SceneClock::SceneClock() { timer_.start(); }

SceneClock& SceneClock::current()
{
    static SceneClock system;
    // Looked up on every call, so a swap shows at the next current(), while a reference kept from
    // before still reads the old clock.
    return installed() ? *installed() : system;
}

void SceneClock::set_current(SceneClock* clock) { installed() = clock; }

qint64 SceneClock::msec() const { return timer_.elapsed(); }

qint64 SceneClock::usec() const { return timer_.nsecsElapsed() / 1000; }

QDateTime SceneClock::wall() const { return QDateTime::currentDateTime(); }

qint64 SceneClock::cpu_usec() const
{
#if defined(Q_OS_UNIX) && defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t {};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return qint64(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
#endif
    return usec();
}
