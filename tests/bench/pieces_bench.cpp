/*
 * Times the drawing of dice and pawns in two ways. The frame benchmarks build a Table, a small
 * scene inside a harness, and step it once per iteration, so scene and window work count too. The
 * others skip the scene and call draw on a Die or Pawn through a Painter over a QImage, or build
 * one pawn sculpture. Setup comes before each timed loop, while whatever must happen anew for a
 * frame, such as clearing the die's image, stays inside it.
 */
#include "art/die.h"
#include "art/pawn.h"
#include "art/pawn_sculpture.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/node2d.h"
#include "platform/draw/painter.h"
#include "platform/scene/scene_harness.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {
// Pawn i takes SKINS[i / 4] and SEATS[i % 4], so sixteen pawns show each skin in each colour once:
// pawn 6 gets skin 1 and colour 2.
const QList<QColor> SEATS = {QColor("#f47780"), QColor("#47cbb0"), QColor("#f4bf58"), QColor("#7d9bf5")};
const QStringList SKINS = {"pawn_classic", "pawn_sarv", "pawn_homa", "pawn_rakhsh"};

// A match table at 1080 x 1920: a felt, sixteen pawns on the board and the die below it.
struct Table {
    SceneHarness harness {QSize(1080, 1920)};
    Die* die = nullptr;
    std::vector<Pawn*> pawns;

    Table()
    {
        auto* root = harness.set_root(new Node2D);
        auto* felt = root->add_new<ColorRect>();
        felt->set_color(QColor("#24382f"));
        felt->set_rect(QRectF(0, 0, 540, 960));
        for (int i = 0; i < 16; ++i) {
            auto* pawn = root->add_new<Pawn>();
            pawn->set_skin_id(SKINS[i / 4]);
            pawn->set_tint(SEATS[i % 4]);
            // Eight pawns to a row: pawn 10 is in column 2 of row 1, at x = 70 + 116 = 186 and y =
            // 300 + 120 = 420.
            pawn->set_position(70 + (i % 8) * 58, 300 + (i / 8) * 120);
            // Depth follows y, so the lower row (430) ranks above the upper one (310).
            pawn->set_z_index(10 + int(pawn->position().y()));
            pawns.push_back(pawn);
        }
        die = root->add_new<Die>();
        die->set_position(270, 760);
        die->set_scale(1.9);
        die->set_z_index(100);
        // Runs the first frame here, before any benchmark's timed loop.
        harness.step();
    }
};

void BM_PiecesFrameWithRollingDie(benchmark::State& state)
{
    Table table;
    table.die->set_skin(state.range(0) ? "dice_royal" : "dice_classic");
    for (auto _ : state) {
        // Starts a new roll as soon as the last one ends, so the die is kept rolling however many
        // iterations run.
        if (!table.die->running())
            table.die->begin_pending_roll();
        table.harness.step();
    }
}
BENCHMARK(BM_PiecesFrameWithRollingDie)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PiecesFrameWithSelectablePawns(benchmark::State& state)
{
    Table table;
    for (Pawn* pawn : table.pawns)
        pawn->set_selectable(true);
    for (auto _ : state)
        table.harness.step();
}
BENCHMARK(BM_PiecesFrameWithSelectablePawns)->Unit(benchmark::kMillisecond);

void BM_DieDrawWhileRolling(benchmark::State& state)
{
    QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
    Die die;
    die.set_skin(state.range(0) ? "dice_royal" : "dice_classic");
    die.begin_pending_roll();
    for (auto _ : state) {
        // No scene drives this die, so its clock is moved by hand, one sixtieth of a second per
        // iteration.
        die.process(1.0 / 60);
        image.fill(Qt::transparent);
        Painter painter(&image);
        painter.qpainter().setRenderHint(QPainter::Antialiasing);
        painter.translate(120, 120);
        // Twice the 1.9 that Table gives its die, about the centre of the 240 px image.
        painter.scale(3.8);
        die.draw(painter);
    }
}
BENCHMARK(BM_DieDrawWhileRolling)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DieDrawAtRest(benchmark::State& state)
{
    QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
    Die die;
    die.show_value(5);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        Painter painter(&image);
        painter.translate(120, 120);
        painter.scale(3.8);
        die.draw(painter);
    }
}
BENCHMARK(BM_DieDrawAtRest)->Unit(benchmark::kMicrosecond);

void BM_PawnSculptureBuild(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PawnSculpture::build("pawn_classic", SEATS[0]));
}
BENCHMARK(BM_PawnSculptureBuild)->Unit(benchmark::kMillisecond);

void BM_SixteenPawnsDrawn(benchmark::State& state)
{
    QImage image(1080, 1920, QImage::Format_ARGB32_Premultiplied);
    std::vector<std::unique_ptr<Pawn>> pawns;
    for (int i = 0; i < 16; ++i) {
        pawns.push_back(std::make_unique<Pawn>());
        pawns.back()->set_skin_id(SKINS[i / 4]);
        pawns.back()->set_tint(SEATS[i % 4]);
    }
    for (auto _ : state) {
        Painter painter(&image);
        painter.qpainter().setRenderHint(QPainter::Antialiasing);
        painter.scale(2.0);
        for (int i = 0; i < 16; ++i) {
            // Push and pop keep one pawn's offset from adding to the next one's.
            painter.push();
            painter.translate(70 + (i % 8) * 58, 300 + (i / 8) * 120);
            pawns[size_t(i)]->draw(painter);
            painter.pop();
        }
    }
}
BENCHMARK(BM_SixteenPawnsDrawn)->Unit(benchmark::kMillisecond);
}
