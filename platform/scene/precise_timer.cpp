/*
 * Runs one-shot waits on a Linux timer descriptor, falling back to a millisecond Qt timer when the
 * descriptor is absent or cannot be armed. Both paths end in fired(), where active_ decides
 * whether the timeout is still wanted.
 */
#include "platform/scene/precise_timer.h"

#include <QSocketNotifier>
#include <algorithm>

#if defined(Q_OS_LINUX)
#include <sys/timerfd.h>
#include <unistd.h>
#endif

PreciseTimer::PreciseTimer(QObject* parent)
    : QObject(parent)
{
    coarse_.setSingleShot(true);
    coarse_.setTimerType(Qt::PreciseTimer);
    connect(&coarse_, &QTimer::timeout, this, &PreciseTimer::fired);
#if defined(Q_OS_LINUX)
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
            quint64 expirations = 0;
            // Reading takes the expiry count off the descriptor, which would otherwise stay
            // readable and wake the loop again.
            if (::read(fd_, &expirations, sizeof expirations) == qint64(sizeof expirations) && active_)
                fired();
        });
    }
#endif
}

PreciseTimer::~PreciseTimer()
{
    // The notifier goes before the descriptor it watches is closed.
    notifier_.reset();
#if defined(Q_OS_LINUX)
    if (fd_ >= 0)
        ::close(fd_);
#endif
}

void PreciseTimer::start_usec(qint64 usec)
{
    usec = std::max<qint64>(0, usec);
    active_ = true;
#if defined(Q_OS_LINUX)
    if (fd_ >= 0) {
        // A zero time would disarm the timer instead of firing it at once.
        const qint64 nsec = std::max<qint64>(1, usec * 1000);
        itimerspec spec {};
        spec.it_value.tv_sec = time_t(nsec / 1'000'000'000);
        spec.it_value.tv_nsec = long(nsec % 1'000'000'000);
        if (timerfd_settime(fd_, 0, &spec, nullptr) == 0)
            return;
    }
#endif
    // 2700 microseconds become 2 ms, and the cap keeps long waits within int.
    coarse_.start(int(std::min<qint64>(usec / 1000, 1 << 30)));
}

void PreciseTimer::stop()
{
    active_ = false;
    coarse_.stop();
#if defined(Q_OS_LINUX)
    if (fd_ >= 0) {
        itimerspec none {};
        timerfd_settime(fd_, 0, &none, nullptr);
    }
#endif
}

void PreciseTimer::fired()
{
    if (!active_)
        return;
    // Cleared before the signal, so a slot can call start_usec() again and keep the new wait
    // active.
    active_ = false;
    emit timeout();
}
