/*
 * Measures text layout, label drawing, box drawing and the replay of recorded drawing.
 * persian_labels() supplies the same 100 label specs to every text case, so their figures can be
 * set side by side. Layout is timed with and without the cache; drawing goes straight to an image
 * or through a PaintRecording or QPicture. The numeric argument of a case switches outlines on or
 * picks the shadow size. Item counts are reported so that the results can be read per label or per
 * box.
 */
#include "platform/draw/font_library.h"
#include "platform/draw/paint_recording.h"
#include "platform/draw/style_box_flat.h"
#include "platform/draw/text_layout.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <benchmark/benchmark.h>

namespace {

// Everything is derived from the index, so each run gets the same labels. Label 7 has the regular
// font at size 22, five words (indices 7, 4, 1, 8 and 5), the number 7 at its end, a width of 240
// and word wrapping.
QList<TextSpec> persian_labels()
{
    const QStringList words {"نوبت", "مهره", "تاس", "بازی", "Ali", "خانه", "۱۲", "مار", "پله", "سکه‌ها"};
    QList<TextSpec> specs;
    for (int i = 0; i < 100; ++i) {
        TextSpec spec;
        // Every third label is bold, 34 of the 100, and the sizes run from 15 to 24.
        spec.font = FontLibrary::font(i % 3 ? "fonts/Narengi-Regular.ttf" : "fonts/Narengi-Bold.ttf", 15 + i % 10);
        // Gives three to seven words. Stepping by 7 through ten words repeats none within a label.
        for (int w = 0; w < 3 + i % 5; ++w)
            spec.text += words[(i + w * 7) % words.size()] + ' ';
        spec.text += QString::number(i);
        spec.width = 120 + (i % 4) * 40;
        // Wrapping and width go together: odd labels wrap and are 160 or 240 wide, even ones stay
        // on one line at 120 or 200.
        spec.wrap = i % 2 ? TextSpec::Wrap::Word : TextSpec::Wrap::Off;
        spec.ellipsis = true;
        specs.append(spec);
    }
    return specs;
}

}

// Calls the uncached layout each time. The fonts were already requested in persian_labels(),
// outside the timed loop.
static void BM_LayoutPersianLabelsCold(benchmark::State& state)
{
    const QList<TextSpec> specs = persian_labels();
    for (auto _ : state) {
        for (const TextSpec& spec : specs)
            benchmark::DoNotOptimize(TextLayout::layout_uncached(spec));
    }
    state.SetItemsProcessed(state.iterations() * specs.size());
}
BENCHMARK(BM_LayoutPersianLabelsCold)->Unit(benchmark::kMicrosecond);

static void BM_LayoutPersianLabelsCached(benchmark::State& state)
{
    const QList<TextSpec> specs = persian_labels();
    // Lays out every label once before timing, so that the loop measures lookups and not first
    // layouts.
    for (const TextSpec& spec : specs)
        TextLayout::layout(spec);
    for (auto _ : state) {
        for (const TextSpec& spec : specs)
            benchmark::DoNotOptimize(TextLayout::layout(spec));
    }
    state.SetItemsProcessed(state.iterations() * specs.size());
}
BENCHMARK(BM_LayoutPersianLabelsCached)->Unit(benchmark::kMicrosecond);

// A screen's worth of labels at 1080 x 1920, outlined every other one.
static void BM_DrawPersianLabels(benchmark::State& state)
{
    const QList<TextSpec> specs = persian_labels();
    QImage image(1080, 1920, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.scale(2, 2);
        for (int i = 0; i < specs.size(); ++i) {
            // Two columns of 50 rows at x = 10 and x = 270. Rows are 19 apart while the rectangles
            // are 40 high, so neighbouring ones overlap.
            const QRectF rect(10 + (i % 2) * 260, (i / 2) * 19, 240, 40);
            // The outline is 1 for odd labels when the argument is 1, which makes 50 of 100, and 0
            // for all labels when the argument is 0.
            TextLayout::layout(specs[i])->draw(painter, rect, QColor("#f7eed9"), state.range(0) && i % 2 ? 1 : 0, QColor("#100f0b"));
        }
    }
    state.SetItemsProcessed(state.iterations() * specs.size());
}
BENCHMARK(BM_DrawPersianLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Draws 100 rounded, bordered and shadowed boxes in 25 rows of four. The columns start at 20, 145,
// 270 and 395, so the last one ends at 505 of the 540 units across.
static void BM_DrawStyleBoxes(benchmark::State& state)
{
    StyleBoxFlat box;
    box.set_bg_color(QColor("#172620"));
    box.set_border_color(QColor("#70583b"));
    box.set_border_width_all(1);
    // Comes after the call for all sides, so the top border ends at 2 and the others at 1.
    box.set_border_width(StyleBoxFlat::Side::Top, 2);
    box.set_corner_radius_all(18);
    box.set_shadow_color(QColor(0, 0, 0, 56));
    box.set_shadow_size(5);
    box.set_shadow_offset(QPointF(0, 3));
    QImage image(1080, 1920, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.scale(2, 2);
        for (int i = 0; i < 100; ++i)
            box.draw(painter, QRectF(20 + (i % 4) * 125, 20 + (i / 4) * 36, 110, 30));
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DrawStyleBoxes)->Unit(benchmark::kMicrosecond);

// Scene items record what they draw and replay it.
template <typename Recording>
static void BM_ReplayRecordedLabels(benchmark::State& state)
{
    const QList<TextSpec> specs = persian_labels();
    Recording picture;
    {
        // The inner block ends this painter before the replay; a recording must be complete before
        // it is played.
        QPainter recorder(&picture);
        for (int i = 0; i < specs.size(); ++i) {
            // The same places and outlines as in BM_DrawPersianLabels, so that replaying can be
            // compared with drawing directly.
            const QRectF rect(10 + (i % 2) * 260, (i / 2) * 19, 240, 40);
            TextLayout::layout(specs[i])->draw(recorder, rect, QColor("#f7eed9"), state.range(0) && i % 2 ? 1 : 0, QColor("#100f0b"));
        }
    }
    QImage image(1080, 1920, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.scale(2, 2);
        // QPicture takes a pointer to the painter and the other recording a reference. The choice
        // is made at compile time, so each instantiation compiles only the call that fits its
        // type.
        if constexpr (std::is_same_v<Recording, QPicture>)
            picture.play(&painter);
        else
            picture.play(painter);
    }
    state.SetItemsProcessed(state.iterations() * specs.size());
}
BENCHMARK(BM_ReplayRecordedLabels<PaintRecording>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayRecordedLabels<QPicture>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Unlike the label case, the recording is made inside the timed loop. The figure covers recording
// 100 boxes into a new QPicture and playing them back.
static void BM_ReplayRecordedStyleBoxes(benchmark::State& state)
{
    StyleBoxFlat box;
    box.set_bg_color(QColor("#172620"));
    box.set_border_color(QColor("#70583b"));
    box.set_border_width_all(1);
    box.set_corner_radius_all(18);
    box.set_shadow_color(QColor(0, 0, 0, 56));
    // The argument is the shadow size, so the runs with 0 and 5 show what the shadow costs.
    box.set_shadow_size(state.range(0));
    box.set_shadow_offset(QPointF(0, 3));
    QImage image(1080, 1920, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPicture picture;
        {
            QPainter recorder(&picture);
            for (int i = 0; i < 100; ++i)
                box.draw(recorder, QRectF(20 + (i % 4) * 125, 20 + (i / 4) * 36, 110, 30));
        }
        QPainter painter(&image);
        painter.scale(2, 2);
        picture.play(&painter);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ReplayRecordedStyleBoxes)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

// The first outlined draw of a label builds its outline.
static void BM_FirstOutlinedDraw(benchmark::State& state)
{
    const QList<TextSpec> specs = persian_labels();
    QImage image(1080, 1920, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Making the layouts is kept out of the measurement. They must be new in every pass, since
        // a layout that has been drawn with an outline would no longer show the first-time cost.
        state.PauseTiming();
        QList<std::shared_ptr<const TextLayout>> layouts;
        for (int i = 0; i < 10; ++i)
            layouts.append(TextLayout::layout_uncached(specs[i]));
        state.ResumeTiming();
        // Timing stays on until the end of the pass, so releasing the painter and the ten layouts
        // is counted as well.
        QPainter painter(&image);
        painter.scale(2, 2);
        for (int i = 0; i < layouts.size(); ++i)
            layouts[i]->draw(painter, QRectF(10, i * 19, 240, 40), QColor("#f7eed9"), 1, QColor("#100f0b"));
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_FirstOutlinedDraw)->Unit(benchmark::kMicrosecond);
