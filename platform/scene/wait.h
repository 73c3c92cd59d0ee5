#pragma once

#include <QPointer>
#include <coroutine>
#include <functional>
#include <memory>

class Tween;

// Awaitables for QCoro::Task coroutines on the frame loop:
//   co_await Wait::next_frame();
//   co_await Wait::frame_drawn();
//   co_await Wait::seconds(0.5);           // scene seconds
//   bool done = co_await Wait::tween(t);   // false when the tween was killed
// Signals: co_await qCoro(object, &Class::signal). After every co_await, check
// the ticket and the QPointers you hold before touching anything.
class Wait {
public:
    class Awaiter {
    public:
        explicit Awaiter(std::function<void(std::function<void()>)> arm) : arm_(std::move(arm)) { }
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            arm_([handle]() { handle.resume(); });
        }
        void await_resume() const noexcept { }

    private:
        std::function<void(std::function<void()>)> arm_;
    };

    class TweenAwaiter {
    public:
        explicit TweenAwaiter(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) { }
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> handle);
        bool await_resume() const noexcept;

    private:
        std::shared_ptr<Tween> tween_;
    };

    static Awaiter next_frame();
    static Awaiter frame_drawn();
    static Awaiter seconds(double scene_seconds);
    static TweenAwaiter tween(std::shared_ptr<Tween> tween);
};
