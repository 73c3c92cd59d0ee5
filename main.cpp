#include "platform/system/device.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/scene_window.h"
#include "shell/main.h"
#include "shell/qa/visual_qa.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <time.h>

namespace {
// Without a display there is nothing to show on, but the app still runs.
void use_offscreen_without_display()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

// Start-up measured from outside: the launcher puts its monotonic clock's
// microseconds at launch in DORVAK_STARTUP_PROBE; the app prints how long the
// first drawn frame took and when the next one began, the first whose input
// reaches the laid-out screen, and quits.
void watch_start_up(SceneWindow& window)
{
#if defined(Q_OS_UNIX)
    bool ok = false;
    const qint64 launched = qEnvironmentVariable("DORVAK_STARTUP_PROBE").toLongLong(&ok);
    if (!ok)
        return;
    const auto monotonic_usec = [] {
        timespec t {};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return qint64(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
    };
    QObject::connect(&window, &SceneWindow::frame_finished, &window, [&window, launched, monotonic_usec] {
        const qint64 now = monotonic_usec();
        if (window.tree().frame_number() == 1) {
            // Beside the wall time, the UI thread's CPU time: what a busy machine does not inflate.
            timespec cpu {};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
            std::printf("STARTUP first_frame_ms %.2f\n", double(now - launched) / 1000.0);
            std::printf("STARTUP first_frame_ui_cpu_ms %.2f\n", double(cpu.tv_sec) * 1000.0 + double(cpu.tv_nsec) / 1e6);
        } else if (window.tree().frame_number() == 2) {
            const qint64 began = now - (SceneClock::current().usec() - window.last_frame_start_usec());
            std::printf("STARTUP first_tap_frame_ms %.2f\n", double(began - launched) / 1000.0);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
#else
    Q_UNUSED(window);
#endif
}
}

int main(int argc, char** argv)
{
    use_offscreen_without_display();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("dorvak");
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Before the root loads its preferences: a QA run never reads or writes the player's.
    const auto qa_user_folder = VisualQa::claim_user_folder(Device::current().user_arguments());
    SceneWindow window;
    window.setTitle("dorvak");
    window.resize(540, 960);
    Device::current().set_window(&window);
    window.set_root(new Main);
    watch_start_up(window);
    window.show();
    return app.exec();
}
