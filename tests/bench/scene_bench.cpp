/*
 * Times the scene's frame loop on a grid of simple cards under four loads: every card redrawn, the
 * window repainted without redrawing cards, nothing changed, and one card moving. Each benchmark
 * builds a Screen, whose constructor already steps one frame, and then steps the harness once per
 * iteration. They differ in what is marked as changed before that step.
 */
#include "platform/scene/controls/control.h"
#include "platform/scene/node2d.h"
#include "platform/draw/painter.h"
#include "platform/scene/scene_harness.h"
#include "platform/draw/style_box_flat.h"

#include <QFont>
#include <benchmark/benchmark.h>

namespace {
class Card : public Control {
public:
    Card(std::shared_ptr<StyleBoxFlat> box, QString text) : box_(std::move(box)), text_(std::move(text)) { }
    void draw(Painter& p) override
    {
        box_->draw(p.qpainter(), local_rect());
        // An empty text leaves just the box, which is how the run without labels leaves text out.
        if (!text_.isEmpty()) {
            TextSpec spec;
            spec.text = text_;
            spec.font = font();
            // The 8 matches the inset of 4 on either side below: a card 34 wide gives its text 26.
            spec.width = size().width() - 8;
            spec.align = TextSpec::Align::Center;
            spec.valign = TextSpec::VAlign::Center;
            p.draw_text(spec, local_rect().adjusted(4, 0, -4, 0), Qt::white);
        }
    }

private:
    static QFont font()
    {
        QFont f("Noto Sans Arabic");
        f.setPixelSize(14);
        return f;
    }
    std::shared_ptr<StyleBoxFlat> box_;
    QString text_;
};

// 300 rounded cards, a third of them labelled, in a 15 x 20 grid over the screen.
struct Screen {
    SceneHarness harness { QSize(1080, 1920) };
    std::vector<Card*> cards;

    explicit Screen(bool labels)
    {
        auto* root = harness.set_root(new Node2D);
        // One box shared by all the cards, so a change to it would show on every one.
        auto box = std::make_shared<StyleBoxFlat>();
        box->set_bg_color(QColor("#5b3524"));
        box->set_border_color(QColor("#d6ac67"));
        box->set_border_width_all(2);
        box->set_corner_radius_all(10);
        for (int i = 0; i < 300; ++i) {
            const QString text = labels && i % 3 == 0 ? QString::fromUtf8("بازی %1").arg(i) : QString();
            auto* card = root->add_new<Card>(box, text);
            // Cells of 36 x 48 fill 540 x 960. Card 150 is in column 0 of row 10, at (0, 480).
            card->set_rect(QRectF((i % 15) * 36.0, (i / 15) * 48.0, 34, 44));
            cards.push_back(card);
        }
        harness.step();
    }
};

void BM_SceneFirstFrame(benchmark::State& state)
{
    Screen screen(state.range(0) != 0);
    for (auto _ : state) {
        // Asks each card to run draw again; repaint_all below is the only request
        // BM_SceneRepaintFromRecordings makes.
        for (Card* c : screen.cards)
            c->queue_redraw();
        screen.harness.window().repaint_all();
        screen.harness.step();
    }
}
BENCHMARK(BM_SceneFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SceneRepaintFromRecordings(benchmark::State& state)
{
    Screen screen(true);
    for (auto _ : state) {
        screen.harness.window().repaint_all();
        screen.harness.step();
    }
}
BENCHMARK(BM_SceneRepaintFromRecordings)->Unit(benchmark::kMillisecond);

void BM_SceneUnchangedFrame(benchmark::State& state)
{
    Screen screen(true);
    for (auto _ : state)
        screen.harness.step();
    // Read after the loop, to show beside the time how many frames the window really rendered.
    state.counters["rendered"] = double(screen.harness.window().frames_rendered());
}
BENCHMARK(BM_SceneUnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_SceneOneItemMoves(benchmark::State& state)
{
    Screen screen(true);
    Card* mover = screen.cards[150];
    double x = mover->position().x();
    for (auto _ : state) {
        // Runs from 0 to 303 in steps of 3 and then jumps back to 0, so the position changes in
        // every iteration.
        x = x > 300 ? 0 : x + 3;
        mover->set_position(QPointF(x, mover->position().y()));
        screen.harness.step();
    }
}
BENCHMARK(BM_SceneOneItemMoves)->Unit(benchmark::kMicrosecond);
}
