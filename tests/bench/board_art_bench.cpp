#include "art/portrait_furniture.h"
#include "art/story_art.h"

#include <benchmark/benchmark.h>

// A new aspect of the Ludo board costs one raster of its vector source: this is
// the pause a player sees when the board is first shown or the window is resized.
static void BM_RasteriseLudoBoard(benchmark::State& state)
{
    double aspect = 1.0;
    for (auto _ : state) {
        aspect += 0.001;
        benchmark::DoNotOptimize(PortraitFurniture::texture("persian", aspect));
    }
}
BENCHMARK(BM_RasteriseLudoBoard)->Unit(benchmark::kMillisecond);

static void BM_CachedLudoBoard(benchmark::State& state)
{
    PortraitFurniture::texture("dream", 1.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(PortraitFurniture::texture("dream", 1.0));
}
BENCHMARK(BM_CachedLudoBoard);

static void BM_RasteriseStory(benchmark::State& state)
{
    for (auto _ : state) {
        StoryArt::clear_cache();
        benchmark::DoNotOptimize(StoryArt::texture("board_simorgh"));
    }
}
BENCHMARK(BM_RasteriseStory)->Unit(benchmark::kMillisecond);
