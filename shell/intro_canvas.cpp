#include "shell/intro_canvas.h"

#include "platform/input_event.h"
#include "platform/painter.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <numbers>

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

QColor at_alpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}
}

IntroCanvas::IntroCanvas()
    : spotlight_(spotlight_image())
{
    set_name(QStringLiteral("StartupInputShield"));
    set_pointer_mode(PointerMode::Stop);
    set_focus_mode(FocusMode::None);
}

QImage IntroCanvas::spotlight_image()
{
    QImage image(SPOTLIGHT_SIZE, SPOTLIGHT_SIZE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double half = SPOTLIGHT_SIZE / 2.0;
    QRadialGradient gradient(QPointF(half, half), half);
    gradient.setColorAt(0.0, at_alpha(GREEN, 0.48));
    gradient.setColorAt(0.45, at_alpha(GREEN, 0.16));
    gradient.setColorAt(1.0, at_alpha(GREEN, 0.0));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    return image;
}

void IntroCanvas::set_intro_layout(const IntroLayout& layout)
{
    layout_ = layout;
    rebuild_wood_lines();
    queue_redraw();
}

void IntroCanvas::set_timeline(const IntroTimeline& timeline)
{
    timeline_ = timeline;
    queue_redraw();
}

void IntroCanvas::set_draws_fallback_mark(bool draws)
{
    if (draws_fallback_mark_ == draws)
        return;
    draws_fallback_mark_ = draws;
    queue_redraw();
}

void IntroCanvas::rebuild_wood_lines()
{
    const double w = layout_.viewport.width();
    const double h = layout_.viewport.height();
    wood_lines_.clear();
    for (int r = 0; r < WOOD_LINE_COUNT; ++r) {
        const double y = h * (r + 0.5) / WOOD_LINE_COUNT;
        QPolygonF line;
        for (int c = 0; c < WOOD_LINE_POINTS; ++c)
            line << QPointF(w * c / (WOOD_LINE_POINTS - 1), y + 13.0 * layout_.scale * std::sin(1.7 * c + r));
        wood_lines_.push_back(line);
    }
}

void IntroCanvas::gui_input(InputEvent& event)
{
    event.accept();
    if (event.is_pointer_release() && event.button() == Qt::LeftButton)
        emit dismiss_requested();
}

void IntroCanvas::draw(Painter& painter)
{
    painter.draw_rect(local_rect(), WOOD);
    draw_wood_lines(painter);
    draw_spotlight(painter);
    draw_board_sketch(painter);
    draw_pieces(painter);
    if (draws_fallback_mark_)
        draw_fallback_mark(painter);
}

void IntroCanvas::draw_wood_lines(Painter& painter) const
{
    const QColor colour = at_alpha(GRAIN, 0.2);
    for (const QPolygonF& line : wood_lines_)
        painter.draw_polyline(line, colour, layout_.line_width(), true);
}

void IntroCanvas::draw_spotlight(Painter& painter) const
{
    const double f = layout_.scale;
    const QRectF area(layout_.hero_center() - QPointF(380, 400) * f, QSizeF(760, 800) * f);
    painter.draw_texture_rect(spotlight_, area);
}

void IntroCanvas::draw_board_sketch(Painter& painter) const
{
    if (timeline_.sketch_alpha <= 0.0)
        return;
    const double f = layout_.scale;
    const QPointF h = layout_.hero_center();
    const QColor colour = at_alpha(GOLD, timeline_.sketch_alpha);
    const double width = layout_.line_width();
    static constexpr std::array<QPointF, 4> arms { QPointF(1, 0), QPointF(0, 1), QPointF(-1, 0), QPointF(0, -1) };
    static constexpr std::array<double, 4> rungs { 82, 114, 146, 178 };
    for (const QPointF& d : arms) {
        const QPointF side = QPointF(-d.y(), d.x()) * (17.0 * f);
        for (double s : { -1.0, 1.0 })
            painter.draw_line(h + d * (70.0 * f) + side * s, h + d * (205.0 * f) + side * s, colour, width, true);
        for (double out : rungs)
            painter.draw_line(h + d * (out * f) - side, h + d * (out * f) + side, colour, width, true);
    }
}

void IntroCanvas::draw_pieces(Painter& painter) const
{
    const double alpha = timeline_.pieces_alpha;
    if (alpha <= 0.0)
        return;
    const double f = layout_.scale;
    const double k = timeline_.closing;
    const QPointF h = layout_.hero_center();
    const double distance = (111.0 + (31.0 - 111.0) * k) * f;
    const double radius = (7.0 + (4.0 - 7.0) * k) * f;
    for (int i = 0; i < 4; ++i) {
        const double angle = i * std::numbers::pi / 2.0 - 0.9 + 0.9 * k;
        const QPointF centre = h + QPointF(std::cos(angle), std::sin(angle)) * distance;
        painter.draw_circle(centre, radius, at_alpha(PIECES[i], alpha));
        painter.draw_circle(centre + QPointF(-2, -2) * f, 0.28 * radius, at_alpha(IVORY, 0.65 * alpha));
    }
}

void IntroCanvas::draw_fallback_mark(Painter& painter) const
{
    const double opacity = timeline_.mark_reveal;
    if (opacity <= 0.0)
        return;
    painter.push();
    painter.multiply_opacity(opacity);
    draw_fallback_pawn(painter);
    draw_fallback_die(painter);
    painter.pop();
}

void IntroCanvas::draw_fallback_pawn(Painter& painter) const
{
    const double f = layout_.scale;
    painter.push();
    painter.translate(layout_.hero_center() + QPointF(-35, 0) * f);
    painter.scale(f);
    painter.draw_circle(QPointF(0, -70), 35, IVORY);
    const std::array<QPointF, 6> body { QPointF(-19, -37), QPointF(19, -37), QPointF(47, 65), QPointF(38, 79),
        QPointF(-38, 79), QPointF(-47, 65) };
    painter.draw_polygon(body, PAWN_BODY);
    painter.draw_rect(QRectF(-24, -38, 48, 8), PAWN_COLLAR, true);
    painter.draw_rect(QRectF(-45, 69, 90, 14), GOLD, true);
    painter.pop();
}

void IntroCanvas::draw_fallback_die(Painter& painter) const
{
    const double f = layout_.scale;
    painter.push();
    painter.translate(layout_.hero_center() + QPointF(58, 40) * f);
    painter.scale(f);
    painter.rotate(-0.12);
    QPainterPath box;
    box.addRoundedRect(QRectF(-44, -44, 88, 88), DIE_CORNER, DIE_CORNER);
    QPainter& q = painter.qpainter();
    q.save();
    q.setRenderHint(QPainter::Antialiasing, true);
    q.fillPath(box, IVORY);
    q.restore();
    static constexpr std::array<QPointF, 5> pips { QPointF(-20, -20), QPointF(20, -20), QPointF(0, 0),
        QPointF(-20, 20), QPointF(20, 20) };
    for (const QPointF& pip : pips)
        painter.draw_circle(pip, 7, WOOD);
    painter.pop();
}
