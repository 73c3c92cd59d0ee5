#pragma once

#include "platform/scene/controls/control.h"

#include <functional>

// A full-window layer that keeps what it shows up to date every frame
// while it is visible, and does no work while hidden.
class AccountLayer : public Control {
    Q_OBJECT

public:
    AccountLayer() = default;

    void set_frame_work(std::function<void()> work) { m_work = std::move(work); }
    void process(double delta) override;

private:
    std::function<void()> m_work;
};
