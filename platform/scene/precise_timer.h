#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

class QSocketNotifier;

// A one-shot timer to the microsecond where the system has one (a timer file
// descriptor, watched by the event loop), else a precise Qt timer whose
// milliseconds are rounded down, so it never wakes later than asked.
class PreciseTimer : public QObject {
    Q_OBJECT

public:
    explicit PreciseTimer(QObject* parent = nullptr);
    ~PreciseTimer() override;

    void start_usec(qint64 usec);
    void stop();
    bool is_active() const { return active_; }
    // True when waits are kept to the microsecond rather than the millisecond.
    bool is_fine() const { return fd_ >= 0; }

signals:
    void timeout();

private:
    void fired();

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer coarse_;
    bool active_ = false;
};
