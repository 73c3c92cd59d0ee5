#include "signed_in_club.h"
#include "club/club.h"
#include "frame_sampler.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/scene/background_work.h"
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
#include <algorithm>

namespace {

// The shop at 1080 x 1920, signed in on a contract server on loopback.
struct ShopScene : SignedInClub {
    explicit ShopScene(const QString& kind)
    {
        club->shop_kind = kind;
        open(QStringLiteral("shop"));
    }
};

// A kind scrolled down and back up in swipes of 24 frames with a rest of 36
// frames between them, in which the previews and pictures near the view are
// placed one a frame. Frames while the page moves and frames while it rests
// are reported apart, with the most previews live at once, the number live at
// the end and the holders still waiting then.
void scroll_in_swipes(benchmark::State& state, const QString& kind, int holders)
{
    ShopScene scene(kind);
    ScrollContainer* scroll = scene.club->scroll;
    FrameSampler moving(*scene.harness);
    FrameSampler resting(*scene.harness);
    int most_live = 0;
    double offset = 0;
    double step = 28;
    for (auto _ : state) {
        for (int i = 0; i < 24; ++i) {
            offset += step;
            if (offset > scroll->max_scroll() || offset < 0) {
                step = -step;
                offset = std::clamp(offset + 2 * step, 0.0, scroll->max_scroll());
            }
            moving.step_after([&] { scroll->set_scroll_vertical(offset); });
            most_live = std::max(most_live, scene.club->live_shop_previews());
        }
        for (int i = 0; i < 36; ++i) {
            resting.step();
            most_live = std::max(most_live, scene.club->live_shop_previews());
        }
    }
    moving.report_as(state, "scroll_");
    resting.report_as(state, "rest_");
    state.counters["holders"] = holders;
    state.counters["live_most"] = most_live;
    state.counters["live_end"] = scene.club->live_shop_previews();
    state.counters["waiting_end"] = double(scene.club->deferred_previews.size());
}
void BM_ClubShopDiceScroll(benchmark::State& state) { scroll_in_swipes(state, QStringLiteral("dice"), 21); }
BENCHMARK(BM_ClubShopDiceScroll)->Unit(benchmark::kMillisecond)->Iterations(12);

// The same swipes over the boards, whose pictures are read in the background
// and finished in the app theme as they are placed.
void BM_ClubShopBoardsScroll(benchmark::State& state) { scroll_in_swipes(state, QStringLiteral("board"), 8); }
BENCHMARK(BM_ClubShopBoardsScroll)->Unit(benchmark::kMillisecond)->Iterations(12);

// One frame of the collections, their miniature tables placed, while the page scrolls.
void BM_ScreenShopCollections(benchmark::State& state)
{
    ShopScene scene(QStringLiteral("bundle"));
    scene.harness->step(60);
    FrameSampler frames(*scene.harness);
    ScrollContainer* scroll = scene.club->scroll;
    double offset = 0;
    double step = 24;
    for (auto _ : state) {
        offset += step;
        if (offset > scroll->max_scroll() || offset < 0) {
            step = -step;
            offset = std::clamp(offset + 2 * step, 0.0, scroll->max_scroll());
        }
        frames.step_after([&] { scroll->set_scroll_vertical(offset); });
    }
    frames.report(state);
}
BENCHMARK(BM_ScreenShopCollections)->Unit(benchmark::kMillisecond)->Iterations(240);

}
