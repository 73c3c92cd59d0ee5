/*
 * Measures what a dense screen of controls costs in three cases: built and drawn for the first
 * time, stepped with nothing changed, and stepped while the pointer moves from button to button.
 * All three use the same screen, so their times can be compared. The latter two take two steps
 * before the loop, which keeps the first layout and drawing out of their results.
 */
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/scene_harness.h"
#include "platform/draw/style_box_flat.h"
#include "platform/draw/text_layout.h"

#include <benchmark/benchmark.h>

namespace {

// One skin object serves all 60 cards, as the two button skins serve all the buttons, so changing
// it would change every card.
std::shared_ptr<StyleBoxFlat> card_skin()
{
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(QColor(0x17, 0x26, 0x20));
    box->set_border_color(QColor(0x70, 0x58, 0x3b));
    box->set_border_width_all(1);
    box->set_corner_radius_all(12);
    box->set_shadow_color(QColor(0, 0, 0, 56));
    box->set_shadow_size(6);
    box->set_shadow_offset(QPointF(0, 3));
    box->set_content_margin_all(4);
    return box;
}

std::shared_ptr<StyleBoxFlat> button_skin(const QColor& fill)
{
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(fill);
    box->set_border_color(QColor(0xe8, 0xc7, 0x7b));
    box->set_border_width_all(1);
    box->set_corner_radius_all(9);
    box->set_content_margin_all(2);
    return box;
}

// 60 cards in three columns of twenty, each a panel holding a row with a
// title cut to fit, a price and a button: 300 controls besides the grid and
// the background.
Control* build_screen()
{
    auto* root = new Control;
    // The layout uses 540 x 960 units, half the harness's 1080 x 1920 pixels in each direction.
    root->set_size(540, 960);
    root->add_new<ColorRect>(QColor(0x0e, 0x19, 0x13))->set_size(540, 960);
    auto* grid = root->add_new<GridContainer>(3);
    // The grid leaves 6 units free at each side. Two gaps of 6 leave 516 for three columns, so
    // each is 172 wide and the next begins 178 further on.
    grid->set_rect(QRectF(6, 8, 528, 944));
    grid->set_h_separation(6);
    grid->set_v_separation(6);
    const auto skin = card_skin();
    const auto normal = button_skin(QColor(0x23, 0x35, 0x2b));
    const auto hover = button_skin(QColor(0x32, 0x46, 0x38));
    for (int i = 0; i < 60; ++i) {
        auto* card = grid->add_new<PanelContainer>();
        card->set_style_override("panel", skin);
        card->set_h_size_flags(Control::SIZE_EXPAND_FILL);
        auto* row = card->add_new<BoxContainer>(BoxContainer::Orientation::Horizontal);
        row->set_separation(4);
        auto* button = row->add_new<Button>(QString::fromUtf8("ورود"));
        button->set_font_size_override("font_size", 11);
        // Only the width has a floor; a height of zero leaves it to the text and margins.
        button->set_custom_minimum_size(QSizeF(44, 0));
        button->set_style_override("normal", normal);
        button->set_style_override("hover", hover);
        auto* price = row->add_new<Label>(QString::number((i + 1) * 50));
        price->set_font_size_override("font_size", 11);
        price->set_color_override("font_color", QColor(0xe8, 0xc7, 0x7b));
        price->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
        auto* title = row->add_new<Label>(QString::fromUtf8("میز %1 · سطح %2").arg(i + 1).arg(i % 7));
        title->set_font_size_override("font_size", 12);
        // The title takes the width left by the button and price, and the ellipsis lets it be
        // narrower than its text.
        title->set_ellipsis(true);
        title->set_horizontal_alignment(TextSpec::Align::Right);
        title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
        title->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    }
    return root;
}

void BM_ControlsScreenFirstFrame(benchmark::State& state)
{
    SceneHarness harness(QSize(1080, 1920));
    const bool cold_text = state.range(0) != 0;
    for (auto _ : state) {
        // With the argument 1, every iteration shapes all its text again. With 0, only the first
        // iteration can find the cache empty, and the later ones reuse its layouts.
        if (cold_text)
            TextLayout::clear_cache();
        // Building the controls is inside the timed part on purpose: the result covers
        // construction, layout and drawing together.
        harness.set_root(build_screen());
        harness.window().repaint_all();
        harness.step();
    }
}
BENCHMARK(BM_ControlsScreenFirstFrame)->ArgName("cold_text")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ControlsScreenUnchangedFrame(benchmark::State& state)
{
    SceneHarness harness(QSize(1080, 1920));
    harness.set_root(build_screen());
    harness.step(2);
    const quint64 before = harness.window().frames_rendered();
    for (auto _ : state)
        harness.step();
    // The total over all iterations, not an average. It stays at zero if unchanged frames are
    // never rendered again.
    state.counters["renders"] = double(harness.window().frames_rendered() - before);
}
BENCHMARK(BM_ControlsScreenUnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_ControlsScreenHoverMoves(benchmark::State& state)
{
    SceneHarness harness(QSize(1080, 1920));
    harness.set_root(build_screen());
    harness.step(2);
    int i = 0;
    for (auto _ : state) {
        // Goes along the three columns, then down a row: (30, 24), (208, 24), (386, 24), (30, 71).
        // The x of 30 falls on the button, which starts at 10 and is at least 44 wide. After 60
        // moves the path starts again.
        harness.move(QPointF(30 + (i % 3) * 178, 24 + (i / 3 % 20) * 47));
        harness.step();
        ++i;
    }
}
BENCHMARK(BM_ControlsScreenHoverMoves)->Unit(benchmark::kMicrosecond);

}
