#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

// Work done on a worker thread whose result the UI thread takes up at the start
// of a frame, right after its input: a picture made this way shows on the first frame
// after it is ready and never stalls one. The result is dropped when its
// context is gone by then. Finished results are taken up in the order their
// work was started.
class BackgroundWork {
public:
    BackgroundWork() = delete;

    template<class T>
    static void run(QObject* context, std::function<T()> work, std::function<void(T)> done)
    {
        auto result = std::make_shared<std::optional<T>>();
        start(context, [work = std::move(work), result] { result->emplace(work()); },
            [done = std::move(done), result] {
                if (*result)
                    done(std::move(**result));
            });
    }

    // Work started and not yet taken up.
    static int pending();
    // Runs the deliveries of finished work (the frame loop calls it).
    static void take_up_finished();
    // Blocks until all started work has finished, without taking any up: a
    // stepped test or benchmark then sees it taken up on its next frame.
    static void wait_for_all();

private:
    static void start(QObject* context, std::function<void()> work, std::function<void()> deliver);
};
