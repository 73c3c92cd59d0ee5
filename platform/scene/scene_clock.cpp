#include "platform/scene/scene_clock.h"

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
    return installed() ? *installed() : system;
}

void SceneClock::set_current(SceneClock* clock) { installed() = clock; }

qint64 SceneClock::msec() const { return timer_.elapsed(); }

qint64 SceneClock::usec() const { return timer_.nsecsElapsed() / 1000; }

QDateTime SceneClock::wall() const { return QDateTime::currentDateTime(); }
