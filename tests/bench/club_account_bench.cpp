#include "scroll_frames.h"
#include "signed_in_club.h"
#include "club/club.h"
#include "frame_sampler.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"
#include "tools/contract_server/contract_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The account page at 1080 x 1920, signed in on a contract server on
// loopback, with a full ledger and badges.
struct AccountScene : SignedInClub {
    AccountScene()
    {
        QJsonArray ledger;
        for (int i = 0; i < 20; ++i)
            ledger.append(QJsonObject { { "reason", i % 2 ? "table_entry" : "table_prize" }, { "delta", (i % 2 ? -1 : 1) * 125000 * i } });
        QJsonObject& held = server.service().club().profile_of(account());
        held.insert("ledger", ledger);
        held.insert("level", 87);
        held.insert("stats", QJsonObject { { "matches", 1234 }, { "wins", 567 } });
        held.insert("collectionBadges", QJsonArray { QJsonObject { { "title", QStringLiteral("سیمرغ") } },
                                            QJsonObject { { "title", QStringLiteral("نوروز") } } });
        open(QStringLiteral("account"));
    }
};

// One frame of the account page while its body scrolls up and down.
void BM_ScreenClubAccountFrame(benchmark::State& state)
{
    AccountScene scene;
    FrameSampler sampler(*scene.harness);
    scroll_frames(state, scene.club->scroll, [&sampler] { sampler.step(); });
    sampler.report(state);
}
BENCHMARK(BM_ScreenClubAccountFrame)->Unit(benchmark::kMillisecond);

// The account page built afresh, as after a write or a switch.
void BM_ClubAccountBuilt(benchmark::State& state)
{
    AccountScene scene;
    FrameSampler sampler(*scene.harness);
    for (auto _ : state)
        sampler.step_after([&scene] { scene.club->render(false); });
    sampler.report(state);
}
BENCHMARK(BM_ClubAccountBuilt)->Unit(benchmark::kMillisecond);

}
