/*
 * Draws the moving part of the intro around the hero centre: a cross-shaped board outline, four
 * pieces that close in, and on request a drawn pawn and die in place of the brand mark. It holds
 * no clock; each frame is worked out from the stored layout and timeline, and the setters queue
 * the redraw. Later parts cover earlier ones, so the order in draw() matters.
 */
#include "shell/intro_sketch.h"

#include "art/art_color.h"
#include "platform/draw/painter.h"
#include "shell/intro_canvas.h"

#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

IntroSketch::IntroSketch() { set_name(QStringLiteral("IntroSketch")); }

void IntroSketch::set_intro_layout(const IntroLayout& layout)
{
    layout_ = layout;
    queue_redraw();
}

void IntroSketch::set_timeline(const IntroTimeline& timeline)
{
    timeline_ = timeline;
    queue_redraw();
}

void IntroSketch::set_draws_fallback_mark(bool draws)
{
    if (draws_fallback_mark_ == draws)
        return;
    draws_fallback_mark_ = draws;
    queue_redraw();
}

void IntroSketch::draw(Painter& painter)
{
    draw_board_sketch(painter);
    draw_pieces(painter);
    if (draws_fallback_mark_)
        draw_fallback_mark(painter);
}

void IntroSketch::draw_board_sketch(Painter& painter) const
{
    if (timeline_.sketch_alpha <= 0.0)
        return;
    const double f = layout_.scale;
    const QPointF h = layout_.hero_center();
    const QColor colour = ArtColor::at_alpha(IntroCanvas::GOLD, timeline_.sketch_alpha);
    const double width = layout_.line_width();
    static constexpr std::array<QPointF, 4> arms { QPointF(1, 0), QPointF(0, 1), QPointF(-1, 0), QPointF(0, -1) };
    static constexpr std::array<double, 4> rungs { 82, 114, 146, 178 };
    for (const QPointF& d : arms) {
        // The arm's direction turned a quarter and scaled to half the arm's width; adding and
        // subtracting it gives the two long edges.
        const QPointF side = QPointF(-d.y(), d.x()) * (17.0 * f);
        for (double s : { -1.0, 1.0 })
            painter.draw_line(h + d * (70.0 * f) + side * s, h + d * (205.0 * f) + side * s, colour, width, true);
        // Cross lines from edge to edge, 32 design units apart, all within the 70 to 205 span of
        // the long edges.
        for (double out : rungs)
            painter.draw_line(h + d * (out * f) - side, h + d * (out * f) + side, colour, width, true);
    }
}

void IntroSketch::draw_pieces(Painter& painter) const
{
    const double alpha = timeline_.pieces_alpha;
    if (alpha <= 0.0)
        return;
    const double f = layout_.scale;
    const double k = timeline_.closing;
    const QPointF h = layout_.hero_center();
    // Straight interpolation by closing: the distance runs from 111 at 0 through 71 at 0.5 to 31
    // at 1, and the radius below likewise from 7 to 4.
    const double distance = (111.0 + (31.0 - 111.0) * k) * f;
    const double radius = (7.0 + (4.0 - 7.0) * k) * f;
    for (int i = 0; i < 4; ++i) {
        // The pieces sit a quarter turn apart. They start 0.9 radians short of the arms'
        // directions and turn onto them as closing reaches 1, so they spiral inward.
        const double angle = i * std::numbers::pi / 2.0 - 0.9 + 0.9 * k;
        const QPointF centre = h + QPointF(std::cos(angle), std::sin(angle)) * distance;
        painter.draw_circle(centre, radius, ArtColor::at_alpha(IntroCanvas::PIECES[i], alpha));
        // A small highlight towards the upper left; its size follows the shrinking radius, and its
        // alpha follows the piece so both fade together.
        painter.draw_circle(centre + QPointF(-2, -2) * f, 0.28 * radius, ArtColor::at_alpha(IntroCanvas::IVORY, 0.65 * alpha));
    }
}

void IntroSketch::draw_fallback_mark(Painter& painter) const
{
    const double opacity = timeline_.mark_reveal;
    if (opacity <= 0.0)
        return;
    // The opacity applies until the matching pop(), so pawn and die fade as the mark is revealed.
    // The early return comes before the push and leaves the two balanced.
    painter.push();
    painter.multiply_opacity(opacity);
    draw_fallback_pawn(painter);
    draw_fallback_die(painter);
    painter.pop();
}

void IntroSketch::draw_fallback_pawn(Painter& painter) const
{
    const double f = layout_.scale;
    painter.push();
    // Moved before scaling, so this offset needs the factor f itself, while the shapes below are
    // given in plain design units.
    painter.translate(layout_.hero_center() + QPointF(-35, 0) * f);
    painter.scale(f);
    painter.draw_circle(QPointF(0, -70), 35, IntroCanvas::IVORY);
    const std::array<QPointF, 6> body { QPointF(-19, -37), QPointF(19, -37), QPointF(47, 65), QPointF(38, 79),
        QPointF(-38, 79), QPointF(-47, 65) };
    painter.draw_polygon(body, IntroCanvas::PAWN_BODY);
    // Drawn after head and body to hide their joint: it spans -38 to -30, over the body's top at
    // -37 and the head's lowest point at -35.
    painter.draw_rect(QRectF(-24, -38, 48, 8), IntroCanvas::PAWN_COLLAR, true);
    // Reaches from 69 to 83, so it covers the body's bottom edge at 79.
    painter.draw_rect(QRectF(-45, 69, 90, 14), IntroCanvas::GOLD, true);
    painter.pop();
}

void IntroSketch::draw_fallback_die(Painter& painter) const
{
    const double f = layout_.scale;
    painter.push();
    painter.translate(layout_.hero_center() + QPointF(58, 40) * f);
    painter.scale(f);
    // The origin is already at the die's middle, so the tilt turns box and pips together about
    // that point.
    painter.rotate(-0.12);
    QPainterPath box;
    box.addRoundedRect(QRectF(-44, -44, 88, 88), IntroCanvas::DIE_CORNER, IntroCanvas::DIE_CORNER);
    QPainter& q = painter.qpainter();
    // Saved and restored so that the antialiasing hint does not carry over into later drawing.
    q.save();
    q.setRenderHint(QPainter::Antialiasing, true);
    q.fillPath(box, IntroCanvas::IVORY);
    q.restore();
    static constexpr std::array<QPointF, 5> pips { QPointF(-20, -20), QPointF(20, -20), QPointF(0, 0),
        QPointF(-20, 20), QPointF(20, 20) };
    // Pips come after the box because its fill would otherwise hide them.
    for (const QPointF& pip : pips)
        painter.draw_circle(pip, 7, IntroCanvas::WOOD);
    painter.pop();
}
