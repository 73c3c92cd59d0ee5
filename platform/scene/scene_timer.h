#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

// A one-shot timer counted in scene seconds by the frame loop.
class SceneTimer : public QObject {
    Q_OBJECT

public:
    SceneTimer(double seconds, quint64 created_frame, QObject* context, std::function<void()> on_timeout);

    double time_left() const { return time_left_; }
    bool is_active() const { return active_; }
    void stop() { active_ = false; }

    // Returns true once it fired or was stopped, so the tree drops it.
    bool advance(double delta, quint64 frame);

signals:
    void timeout();

private:
    double time_left_;
    quint64 created_frame_;
    QPointer<QObject> context_;
    bool has_context_;
    std::function<void()> on_timeout_;
    bool active_ = true;
};
