#include "online/online.h"
#include "online/private_field.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One frame at 1080 x 1920 while the registration panel is shown above the
// on-screen keyboard, its controls brought up to date as every frame does.
void BM_AccountPanelFrame(benchmark::State& state)
{
    RecordingDevice device;
    device.arguments = { "--visual-fixture" };
    device.keyboard = 700;
    Device::set_current(&device);
    QTemporaryDir folder;
    UserFiles::set_folder(folder.path());
    {
        SceneHarness harness(QSize(1080, 1920));
        Main* main = harness.set_root(new Main);
        harness.step(2);
        main->online->show_phone_verification();
        main->online->phone_number->insert_text_at_caret(QStringLiteral("09121234567"));
        harness.step(3);
        for (auto _ : state)
            harness.step();
        harness.tree().set_focused_control(nullptr);
    }
    UserFiles::set_folder({});
    Device::set_current(nullptr);
}
BENCHMARK(BM_AccountPanelFrame)->Unit(benchmark::kMillisecond);

}
