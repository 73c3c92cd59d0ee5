/*
 * Times the missions and ranking pages of a signed-in club whose data is planted straight into the
 * contract server. The data has to be in place before a page is opened, since opening is what
 * brings it to the client. The missions benchmark scrolls, one ranking benchmark rebuilds the page
 * every time, and the other switches between two periods already held in the cache.
 */
#include "scroll_frames.h"
#include "signed_in_club.h"
#include "club/club.h"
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

using ClubScene = SignedInClub;

// One frame of the missions page with a dozen missions while it scrolls.
void BM_ClubMissionsFrame(benchmark::State& state)
{
    ClubScene scene;
    QJsonArray missions;
    // The remainders mix the states a card can show: 0 is ready and claimed, 3, 6 and 9 are only
    // ready, 4 and 8 only claimed, the rest neither. Mission 11 also has progress beyond its
    // target of 10.
    for (int i = 0; i < 12; ++i)
        missions.append(QJsonObject { { "id", QStringLiteral("m%1").arg(i) }, { "scope", "daily" }, { "period", "d" },
            { "title", QStringLiteral("بردن %1 دست در میزهای سکه‌ای").arg(i) }, { "ready", i % 3 == 0 },
            { "claimed", i % 4 == 0 }, { "target", 10 }, { "progress", i }, { "reward", 100 * i }, { "xpReward", 20 } });
    scene.server.service().club().profile_of(scene.account()).insert("missions", missions);
    scene.open(QStringLiteral("missions"));
    scroll_frames(state, scene.club->scroll, [&scene] { scene.harness->step(); });
}
BENCHMARK(BM_ClubMissionsFrame)->Unit(benchmark::kMillisecond);

// Builds 100 rows with points falling from 9999 to 9900. The lead goes before each name, so two
// periods get different texts and cannot share the same rows.
QJsonObject ranking_board(const QString& lead)
{
    QJsonArray rows;
    for (int i = 1; i <= 100; ++i)
        rows.append(QJsonObject { { "place", i }, { "name", lead + QString::number(i) }, { "points", 10000 - i },
            { "wins", i }, { "level", 10 } });
    return QJsonObject { { "rows", rows }, { "serverNow", 1000000 }, { "totalPoints", 10 } };
}

// The ranking page with 100 rows built afresh, without the page cache.
void BM_ClubRankingBuiltCold(benchmark::State& state)
{
    ClubScene scene;
    scene.server.service().club().set_ranking("weekly", ranking_board(QStringLiteral("بازیکن ")));
    scene.open(QStringLiteral("ranking"));
    for (auto _ : state) {
        // Passing false bypasses the page cache, so every iteration builds all the rows again.
        scene.club->render(false);
        scene.harness->step();
    }
}
BENCHMARK(BM_ClubRankingBuiltCold)->Unit(benchmark::kMillisecond);

// Switching between two periods of 100 rows, each shown from the cache.
void BM_ClubRankingSwitchFromCache(benchmark::State& state)
{
    ClubScene scene;
    scene.server.service().club().set_ranking("weekly", ranking_board(QStringLiteral("هفته ")));
    scene.server.service().club().set_ranking("all", ranking_board(QStringLiteral("همیشه ")));
    scene.open(QStringLiteral("ranking"));
    // Visiting the second period before the loop puts both in the cache. The page is left on
    // "all", so the first timed switch goes to "weekly".
    scene.club->change_rank(QStringLiteral("all"));
    scene.settle([&scene] { return !scene.club->pending; });
    bool weekly = true;
    for (auto _ : state) {
        scene.club->change_rank(weekly ? QStringLiteral("weekly") : QStringLiteral("all"));
        scene.harness->step();
        state.PauseTiming();
        // A switch may leave a request under way. It is finished off the clock, so the next switch
        // starts with nothing pending.
        scene.settle([&scene] { return !scene.club->pending; });
        state.ResumeTiming();
        weekly = !weekly;
    }
}
// The count is fixed, 20 switches each way, because the library would otherwise choose it from the
// timed part alone and the untimed waits could make the run very long.
BENCHMARK(BM_ClubRankingSwitchFromCache)->Unit(benchmark::kMillisecond)->Iterations(40);

}
