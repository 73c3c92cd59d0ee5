#include "platform/device.h"
#include "platform/scene_window.h"
#include "shell/main.h"

#include <QGuiApplication>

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
}

int main(int argc, char** argv)
{
    use_offscreen_without_display();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("dorvak");
    QGuiApplication::setQuitOnLastWindowClosed(false);
    SceneWindow window;
    window.setTitle("dorvak");
    window.resize(540, 960);
    Device::current().set_window(&window);
    window.set_root(new Main);
    window.show();
    return app.exec();
}
