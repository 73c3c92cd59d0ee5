/*
 * Times frames of the support screen, once while a long ticket scrolls and once while nothing
 * changes. SupportScene does all the preparation in its constructor: it starts a server, builds
 * Main, signs in through the support panel, fills a ticket on the server and opens it. The
 * benchmarks then only step its harness. The device and the user folder are process-wide settings,
 * so the destructor resets them and two scenes must not live at the same time.
 */
#include "scroll_frames.h"
#include "club/support.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"
#include "tools/contract_server/contract_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The support screen at 1080 x 1920 over a contract server on loopback,
// showing a ticket with a long conversation.
struct SupportScene {
    // The order matters throughout: the device and folder are set before Main is built, the server
    // listens before its origin is read, and its address is in the field before the panel is
    // shown.
    SupportScene()
    {
        device.arguments = { "--visual-fixture" };
        Device::set_current(&device);
        UserFiles::set_folder(folder.path());
        server.listen();
        harness = std::make_unique<SceneHarness>(QSize(1080, 1920));
        main = harness->set_root(new Main);
        harness->step(3);
        main->online->server_field->set_text(server.origin());
        main->support->show_panel();
        // Waits for the cookie as well as the panel, since the next statement finds the account on
        // the server by it.
        settle([this] { return !main->support->pending && main->support->visible() && !main->online->net->cookie().isEmpty(); });
        // The first ten characters of the cookie are cut off, and the rest is what the server
        // looks the account up by.
        const QByteArray account = server.service().account_of(main->online->net->cookie().mid(10).toLatin1());
        SupportDesk& desk = server.service().support();
        desk.add_ticket(account, QStringLiteral("T-1"), QStringLiteral("تاس بعد از شش گیر کرد"));
        // Thirty rounds of an answer and a player's message add 60 messages, written straight to
        // the server's desk before the ticket is opened.
        for (int i = 0; i < 30; ++i) {
            desk.answer(QStringLiteral("T-1"), QStringLiteral("پاسخ شمارهٔ %1 از پشتیبانی، با چند جمله که در دو یا سه سطر می‌شکند تا رشته بلند شود.").arg(i));
            desk.player_message(QStringLiteral("T-1"), QStringLiteral("پیام بازیکن %1").arg(i));
        }
        main->support->open_ticket(QStringLiteral("T-1"));
        settle([this] { return !main->support->pending && main->support->active == QLatin1String("T-1"); });
    }
    ~SupportScene()
    {
        // Focus is dropped while the tree still exists, then the scene is destroyed, and only then
        // are the folder and device that it used withdrawn.
        harness->tree().set_focused_control(nullptr);
        harness.reset();
        UserFiles::set_folder({});
        Device::set_current(nullptr);
    }
    // Runs Qt events and scene frames in turn, because the network replies need the first and the
    // screen the second. It gives up after 5 seconds without telling the caller, then runs two
    // more frames in either case.
    void settle(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            harness->step();
        }
        harness->step(2);
    }

    RecordingDevice device;
    QTemporaryDir folder;
    ContractServer server;
    std::unique_ptr<SceneHarness> harness;
    Main* main = nullptr;
};

// One frame of the support screen at 1080 x 1920 while a long ticket thread
// scrolls under the finger.
void BM_SupportFrameWhileThreadScrolls(benchmark::State& state)
{
    SupportScene scene;
    scroll_frames(state, scene.main->support->scroll, [&scene] { scene.harness->step(); });
    // Reports how many children the thread's content has, so that a frame time can be read against
    // the amount shown.
    state.counters["rows"] = double(scene.main->support->content->child_count());
}
BENCHMARK(BM_SupportFrameWhileThreadScrolls)->Unit(benchmark::kMillisecond);

// One frame of the support screen at 1080 x 1920 with nothing changing.
void BM_SupportIdleFrame(benchmark::State& state)
{
    SupportScene scene;
    for (auto _ : state)
        scene.harness->step();
}
BENCHMARK(BM_SupportIdleFrame)->Unit(benchmark::kMillisecond);

}
