#include "platform/system/device.h"
#include "platform/scene/scene_window.h"
#include "shell/main.h"
#include "shell/qa/visual_qa.h"

#include <QGuiApplication>
#include <QTemporaryDir>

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
    // Before the root loads its preferences: a QA run never reads or writes the player's.
    const auto qa_user_folder = VisualQa::claim_user_folder(Device::current().user_arguments());
    SceneWindow window;
    window.setTitle("dorvak");
    window.resize(540, 960);
    Device::current().set_window(&window);
    window.set_root(new Main);
    window.show();
    return app.exec();
}
