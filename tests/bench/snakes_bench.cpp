/*
 * Google Benchmark cases for drawing the snakes board, from its separate parts up to a whole match
 * frame. The board cases configure a SnakesBoard with the mapping from local_mapping(), then time
 * its picture, its painted snakes or its bare geometry. The finish cases run MaterialBoard::apply
 * on a plain image, once with the PixelProgram cache emptied in every pass and once with it filled
 * beforehand. The last case builds a scene in a SceneHarness and times single steps while a Marker
 * moves over it.
 */
#include "art/match_table.h"
#include "art/snakes_board.h"
#include "platform/scene/node2d.h"
#include "platform/draw/painter.h"
#include "platform/draw/pixel_program.h"
#include "platform/scene/scene_harness.h"
#include "shell/material_background.h"
#include "shell/material_board.h"
#include "shell/rules/snakes_rules.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {
// The function-local static is worked out on the first call, and later calls return the same
// object. Callers inside a timed loop therefore pay for the mapping once at most.
const SnakesBoard::Mapping& local_mapping()
{
    static const auto mapping = SnakesBoard::mapping_of(SnakesRules::TRANSPORTS);
    return mapping;
}

class Marker : public Node2D {
public:
    void draw(Painter& p) override { p.draw_circle(QPointF(), 20, QColor("#f4bf58")); }
};
}

// A repainting configure and the one offscreen picture of 1600 x 1760 pixels.
static void BM_SnakesBoardPaint(benchmark::State& state)
{
    SnakesBoard board;
    int turn = 0;
    for (auto _ : state) {
        // The theme alternates, "persian" on the first pass and "dream" on the second, so no pass
        // configures the board with the theme it already has.
        board.configure(local_mapping(), turn++ % 2 ? "dream" : "persian", "theme_classic");
        benchmark::DoNotOptimize(board.board_picture().constBits());
    }
}
BENCHMARK(BM_SnakesBoardPaint)->Unit(benchmark::kMillisecond);

// The ten snakes' meshes, saddles, scales and heads alone, at the picture's density.
static void BM_SnakeMeshes(benchmark::State& state)
{
    SnakesBoard board;
    board.configure(local_mapping(), "dream", "theme_classic");
    QImage target(1600, 1760, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The image is reused, so it is emptied in each pass; otherwise the antialiased edges
        // would blend over the previous picture.
        target.fill(Qt::transparent);
        QPainter p(&target);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2, 2);
        board.paint_snakes(p);
    }
}
BENCHMARK(BM_SnakeMeshes)->Unit(benchmark::kMillisecond);

// Times the geometry without any painting. A transport counts as a snake when it ends on a lower
// square than it starts, so ladders are passed over.
static void BM_SnakeShapes(benchmark::State& state)
{
    SnakesBoard board;
    board.configure(local_mapping(), "dream", "theme_classic");
    for (auto _ : state)
        for (const auto& [from, to] : SnakesRules::TRANSPORTS)
            if (to < from)
                benchmark::DoNotOptimize(board.snake_geometry(from, to));
}
BENCHMARK(BM_SnakeShapes)->Unit(benchmark::kMicrosecond);

// The theme's finish over a 1600-pixel Ludo board, computed afresh each time.
static void BM_BoardFinish(benchmark::State& state)
{
    QImage board(1600, 1600, QImage::Format_ARGB32_Premultiplied);
    board.fill(QColor("#3a3430"));
    for (auto _ : state) {
        // Runs inside the timed loop, so its own cost is part of the figure.
        PixelProgram::clear_cache();
        benchmark::DoNotOptimize(MaterialBoard::apply(board, "theme_jade").constBits());
    }
}
BENCHMARK(BM_BoardFinish)->Unit(benchmark::kMillisecond);

static void BM_BoardFinishCached(benchmark::State& state)
{
    QImage board(1600, 1600, QImage::Format_ARGB32_Premultiplied);
    board.fill(QColor("#3a3430"));
    // Fills the cache before timing starts, so that the first timed pass does not pay for
    // computing the finish.
    MaterialBoard::apply(board, "theme_jade");
    for (auto _ : state)
        benchmark::DoNotOptimize(MaterialBoard::apply(board, "theme_jade").constBits());
}
BENCHMARK(BM_BoardFinishCached)->Unit(benchmark::kMicrosecond);

// One match frame at 1080 x 1920 over the background, table and board, with a
// small piece moving on top: the cached pictures must keep it cheap.
static void BM_SnakesMatchFrame(benchmark::State& state)
{
    SceneHarness harness(QSize(1080, 1920));
    auto* root = harness.set_root(new Node2D);
    auto* background = root->add_new<MaterialBackground>();
    background->set_size(540, 960);
    background->set_match_wood(true);
    auto* table = root->add_new<MatchTable>();
    table->configure("dream", "theme_classic", "snakes");
    auto* board = root->add_new<SnakesBoard>();
    board->set_position(QPointF(20, 140));
    board->set_scale(500.0 / 800);
    board->configure(local_mapping(), "dream", "theme_classic");
    // The board is scaled by 500 / 800 = 0.625, so the two heights are 140 - 7 = 133 and 140 + 530
    // + 38 = 708. The call in the loop must use the same numbers, or the table's story would move
    // between frames.
    table->draw_story(140 - 7, 140 + 500.0 / 800 * 848 + 38);
    auto* marker = root->add_new<Marker>();
    harness.step(3);
    int turn = 0;
    for (auto _ : state) {
        // The x position runs from 100 to 399 and then wraps, so the marker has a new place in
        // every frame.
        marker->set_position(QPointF(100 + (turn++ % 300), 400));
        table->draw_story(140 - 7, 140 + 500.0 / 800 * 848 + 38);
        harness.step();
    }
}
BENCHMARK(BM_SnakesMatchFrame)->Unit(benchmark::kMicrosecond);
