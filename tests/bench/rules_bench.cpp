/*
 * Times three calls that need no scene: the Ludo bot's choice of move, the points along a snake's
 * route and the lookup of a theme's palette.
 */
#include "shell/catalog/materials.h"
#include "shell/rules/rules.h"
#include "shell/rules/snakes_rules.h"

#include <benchmark/benchmark.h>

static void BM_LudoBotChoice(benchmark::State& state)
{
    GameRecord g = Rules::new_game();
    g.die = 6;
    g.stage = "move";
    for (auto _ : state)
        benchmark::DoNotOptimize(Rules::bot_choice(g));
}
BENCHMARK(BM_LudoBotChoice);

static void BM_SnakeRoute(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SnakesRules::transport_points(98, 78));
}
BENCHMARK(BM_SnakeRoute);

// Called from draw callbacks on every redraw of a background or frame.
static void BM_ThemePalette(benchmark::State& state)
{
    // Called once beforehand, so that what the first call sets up isn't timed.
    Materials::catalogue();
    for (auto _ : state)
        benchmark::DoNotOptimize(Materials::palette("theme_ceramic"));
}
BENCHMARK(BM_ThemePalette);
