/*
 * Times one scene frame with the required-update prompt showing. The device is marked as Android
 * before Main is built, then a policy is handed straight to the update object, so no server is
 * asked. The benchmark reports an error if the prompt fails to appear, as it would otherwise time
 * the bare match.
 */
#include "club/club.h"
#include "online/android_update.h"
#include "platform/scene/controls/control.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One frame at 1080 x 1920 while the required-update prompt is shown over the match.
void BM_UpdatePromptFrame(benchmark::State& state)
{
    RecordingDevice device;
    device.android = true;
    device.arguments = { "--visual-fixture" };
    Device::set_current(&device);
    QTemporaryDir folder;
    UserFiles::set_folder(folder.path());
    {
        // Lives in an inner block so that the scene is destroyed before the user folder and the
        // device are reset.
        SceneHarness harness(QSize(1080, 1920));
        Main* main = harness.set_root(new Main);
        // When the club has no screen yet, a hidden empty control takes its place, so
        // main->club->screen is set before the policy arrives.
        if (!main->club->screen_exists()) {
            auto* screen = new Control;
            screen->set_visible(false);
            main->add_child(screen);
            main->club->screen = screen;
        }
        harness.step(2);
        main->android_update->accept_policy(QJsonObject {
            { "schemaVersion", 1 }, { "mode", "required" }, { "latestVersionCode", 40 }, { "minimumVersionCode", 30 },
            { "revision", 1 }, { "latestVersionName", "2.4.0" }, { "message", "" },
            { "downloadUrl", AndroidUpdate::DOWNLOAD_PAGE }, { "updatedAt", 0 } });
        harness.step(3);
        if (!main->android_update->visible_prompt())
            state.SkipWithError("the prompt did not show");
        for (auto _ : state)
            harness.step();
        harness.tree().set_focused_control(nullptr);
    }
    UserFiles::set_folder({});
    Device::set_current(nullptr);
}
BENCHMARK(BM_UpdatePromptFrame)->Unit(benchmark::kMillisecond);

}
