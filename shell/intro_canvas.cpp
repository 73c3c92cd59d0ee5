/*
 * Paints the still backdrop of the intro and catches input over it, while a child sketch draws
 * what moves. A new layout is kept here for the wood lines and the spotlight and passed on to the
 * sketch; the timeline and the fallback-mark flag live in the sketch alone, so animating them does
 * not queue a redraw of this backdrop. A left-button release only emits a signal, and closing the
 * intro is left to whoever listens.
 */
#include "shell/intro_canvas.h"

#include "art/art_color.h"
#include "platform/scene/input_event.h"
#include "platform/draw/painter.h"
#include "shell/intro_sketch.h"

#include <QRadialGradient>
#include <algorithm>
#include <cmath>

const QColor IntroCanvas::WOOD = QColor(0x17, 0x17, 0x10);
const QColor IntroCanvas::GREEN = QColor(0x34, 0x5d, 0x46);
const QColor IntroCanvas::GOLD = QColor(0xe8, 0xc7, 0x7b);
const QColor IntroCanvas::IVORY = QColor(0xff, 0xf4, 0xdd);
const QColor IntroCanvas::MUTED = QColor(0xc9, 0xb9, 0x96);
const QColor IntroCanvas::GRAIN = QColor(0x37, 0x2c, 0x1d);
const QColor IntroCanvas::PAWN_BODY = QColor(0xe5, 0xd5, 0xb6);
const QColor IntroCanvas::PAWN_COLLAR = QColor(0xa5, 0x58, 0x39);
const QColor IntroCanvas::PIECES[4] = { QColor(0xc6, 0x6c, 0x65), QColor(0x58, 0xa8, 0x89),
    QColor(0xdf, 0xb8, 0x64), QColor(0x7e, 0x98, 0xbe) };

namespace {
constexpr int WOOD_LINE_COUNT = 9;
constexpr int WOOD_LINE_POINTS = 7;
}

IntroCanvas::IntroCanvas()
    : spotlight_(spotlight_image())
{
    set_name(QStringLiteral("StartupInputShield"));
    set_pointer_mode(PointerMode::Stop);
    set_focus_mode(FocusMode::None);
    // The backdrop changes only with the layout; what moves is drawn by the sketch above it.
    set_cache_as_image(true);
    // Created in the constructor, so the setters can forward to it without a null check.
    sketch_ = add_new<IntroSketch>();
}

QImage IntroCanvas::spotlight_image()
{
    QImage image(SPOTLIGHT_SIZE, SPOTLIGHT_SIZE, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels and the translucent gradient is blended over them, so they
    // must be cleared first.
    image.fill(Qt::transparent);
    const double half = SPOTLIGHT_SIZE / 2.0;
    // The radius is half the image, so the glow reaches zero alpha at the middle of each side and
    // the corners stay clear, leaving no visible square edge.
    QRadialGradient gradient(QPointF(half, half), half);
    gradient.setColorAt(0.0, ArtColor::at_alpha(GREEN, 0.48));
    gradient.setColorAt(0.45, ArtColor::at_alpha(GREEN, 0.16));
    gradient.setColorAt(1.0, ArtColor::at_alpha(GREEN, 0.0));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    return image;
}

void IntroCanvas::set_intro_layout(const IntroLayout& layout)
{
    layout_ = layout;
    // The lines depend on the layout alone, so they are computed here once and not on every draw.
    rebuild_wood_lines();
    sketch_->set_intro_layout(layout);
    queue_redraw();
}

void IntroCanvas::set_timeline(const IntroTimeline& timeline) { sketch_->set_timeline(timeline); }

const IntroTimeline& IntroCanvas::timeline() const { return sketch_->timeline(); }

bool IntroCanvas::draws_fallback_mark() const { return sketch_->draws_fallback_mark(); }

void IntroCanvas::set_draws_fallback_mark(bool draws) { sketch_->set_draws_fallback_mark(draws); }

void IntroCanvas::rebuild_wood_lines()
{
    const double w = layout_.viewport.width();
    const double h = layout_.viewport.height();
    wood_lines_.clear();
    for (int r = 0; r < WOOD_LINE_COUNT; ++r) {
        // Places each line in the middle of its band: with a height of 900 they lie at 50, 150 and
        // so on to 850, before the wave is added.
        const double y = h * (r + 0.5) / WOOD_LINE_COUNT;
        QPolygonF line;
        // Dividing by one less than the point count puts the first point on the left edge and the
        // last on the right. Adding r inside the sine shifts the wave from line to line.
        for (int c = 0; c < WOOD_LINE_POINTS; ++c)
            line << QPointF(w * c / (WOOD_LINE_POINTS - 1), y + 13.0 * layout_.scale * std::sin(1.7 * c + r));
        wood_lines_.push_back(line);
    }
}

void IntroCanvas::gui_input(InputEvent& event)
{
    // Accepted before looking at the kind of event, so presses and other buttons are taken too,
    // not just the release that dismisses.
    event.accept();
    if (event.is_pointer_release() && event.button() == Qt::LeftButton)
        emit dismiss_requested();
}

void IntroCanvas::draw(Painter& painter)
{
    // opaque_area() promises the whole rectangle is covered, so this fill must stay opaque and
    // span all of it.
    painter.draw_rect(local_rect(), WOOD);
    draw_wood_lines(painter);
    draw_spotlight(painter);
}

void IntroCanvas::draw_wood_lines(Painter& painter) const
{
    const QColor colour = ArtColor::at_alpha(GRAIN, 0.2);
    for (const QPolygonF& line : wood_lines_)
        painter.draw_polyline(line, colour, layout_.line_width(), true);
}

void IntroCanvas::draw_spotlight(Painter& painter) const
{
    const double f = layout_.scale;
    // Half of 760 by 800 is taken off the hero centre, which keeps the glow centred on the mark;
    // the square image is stretched slightly taller than wide.
    const QRectF area(layout_.hero_center() - QPointF(380, 400) * f, QSizeF(760, 800) * f);
    painter.draw_texture_rect(spotlight_, area);
}





