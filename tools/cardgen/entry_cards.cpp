/*
 * Turns a card id into one finished picture. EntryCards::make() checks the id, paints the whole
 * ground in the id's colours, lifts the origin and hands over to one motif painter, which builds
 * its scene from small shared pieces: shadows, pawns, sparks and coins. They all draw through the
 * same QPainter, and a pen or brush set by one piece stays set for the next, so each piece sets
 * what it needs, and those that move or turn the painter save and restore it. The painting order
 * is the stacking order: what is drawn later lies in front.
 */
#include "tools/cardgen/entry_cards.h"

#include "platform/system/assets.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// The ground runs from a in the top left corner to b in the bottom right. The glow and lattice are
// tinted with g, and so are the sparks and bands of the mode cards.
struct Scheme {
    QColor a;
    QColor b;
    QColor g;
};

// Exact ids and the "mode_" prefix are tested in turn, and whatever is left takes the last
// colours. Of the ids that make() lets through, only room_100 gets there.
Scheme scheme_of(const QString& id)
{
    if (id == QLatin1String("game_ludo"))
        return { QColor(0x1e, 0x4b, 0x50), QColor(0x0b, 0x1f, 0x22), QColor(0xdf, 0xc1, 0x88) };
    if (id == QLatin1String("game_snakes"))
        return { QColor(0x2c, 0x4a, 0x2c), QColor(0x10, 0x20, 0x12), QColor(0xd3, 0xd5, 0xa6) };
    if (id.startsWith(QLatin1String("mode_")))
        return { QColor(0x28, 0x44, 0x68), QColor(0x10, 0x1b, 0x32), QColor(0xe6, 0xcc, 0x8d) };
    if (id == QLatin1String("room_1000"))
        return { QColor(0x61, 0x3e, 0x22), QColor(0x26, 0x19, 0x10), QColor(0xf5, 0xd6, 0x93) };
    if (id == QLatin1String("room_500"))
        return { QColor(0x49, 0x30, 0x58), QColor(0x1f, 0x17, 0x2b), QColor(0xdf, 0xbe, 0x83) };
    if (id == QLatin1String("room_200"))
        return { QColor(0x59, 0x33, 0x2e), QColor(0x25, 0x19, 0x18), QColor(0xe4, 0xb9, 0x80) };
    return { QColor(0x29, 0x3d, 0x31), QColor(0x0f, 0x1e, 0x16), QColor(0xd9, 0xbd, 0x75) };
}

// Works on its own copy, so the scheme's colour stays as it was. The alpha replaces the old one
// and is not multiplied with it.
QColor at(QColor c, double alpha)
{
    c.setAlphaF(alpha);
    return c;
}

void paint_ground(QPainter& p, const Scheme& s)
{
    const QRectF all(0, 0, EntryCards::WIDTH, EntryCards::HEIGHT);
    QLinearGradient ground(all.topLeft(), all.bottomRight());
    ground.setColorAt(0, s.a);
    ground.setColorAt(1, s.b);
    p.fillRect(all, ground);
    QRadialGradient glow(QPointF(360, 140), 300);
    glow.setColorAt(0, at(s.g, 0.28));
    glow.setColorAt(0.55, at(s.g, 0.07));
    glow.setColorAt(1, at(s.g, 0));
    p.fillRect(all, glow);
    // A faint lattice, the carved look of the club's other cards.
    p.setPen(QPen(at(s.g, 0.07), 1));
    // Each line runs at 45 degrees and so moves HEIGHT sideways on its way down. Starting at
    // -HEIGHT lets the first ones end at the lower left corner; starting at 0 would leave a bare
    // triangle there. The second line of each pass mirrors the first over the same span.
    for (int x = -EntryCards::HEIGHT; x < EntryCards::WIDTH; x += 26) {
        p.drawLine(QPointF(x, 0), QPointF(x + EntryCards::HEIGHT, EntryCards::HEIGHT));
        p.drawLine(QPointF(x + EntryCards::HEIGHT, 0), QPointF(x, EntryCards::HEIGHT));
    }
    // Laid last so that it dims the lattice too. It is clear out to 0.6 * 460 = 276 pixels; a
    // bottom corner is about 430 away, which gives an alpha near 100 of 120.
    QRadialGradient vignette(QPointF(360, 170), 460);
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(all, vignette);
}

// Draws a circle of radius rx and squashes it to ry about its centre, so the gradient is squashed
// with it and fades out right at the ellipse's rim. Drawing a flat ellipse with the round gradient
// would cut the shade off hard above and below. rx must not be zero, as it divides ry.
void shadow_under(QPainter& p, QPointF centre, double rx, double ry)
{
    QRadialGradient shade(centre, rx);
    shade.setColorAt(0, QColor(0, 0, 0, 130));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.translate(centre);
    p.scale(1, ry / rx);
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(centre, rx, rx);
    p.restore();
}

// Asks for the picture at twice the target size, 460 pixels for a 230 unit board, so it stays
// sharp when turned. The target is drawn around a moved origin, which makes the turn go about its
// own centre. A picture that can't be loaded is skipped, and the rest of the card is still drawn.
void draw_svg(QPainter& p, const QString& path, const QRectF& target, double degrees = 0)
{
    const QImage picture = Assets::svg_from_file(path, 1.0, QSize(int(target.width() * 2), int(target.height() * 2)));
    if (picture.isNull())
        return;
    p.save();
    p.translate(target.center());
    p.rotate(degrees);
    p.drawImage(QRectF(-target.width() / 2, -target.height() / 2, target.width(), target.height()), picture);
    p.restore();
}

// The foot is the point on the ground, not a corner of the picture. For size 96 and a foot at y
// 248 the picture spans 156.8 to 252.8, so a twentieth of it hangs below the foot, over the
// shadow. The colour number only picks the file name.
void pawn(QPainter& p, int colour, QPointF foot, double size)
{
    shadow_under(p, foot, size * 0.42, size * 0.11);
    draw_svg(p, QStringLiteral("assets/pawn-%1.svg").arg(colour), QRectF(foot.x() - size / 2, foot.y() - size * 0.95, size, size));
}

void ludo(QPainter& p)
{
    shadow_under(p, QPointF(360, 262), 170, 30);
    draw_svg(p, QStringLiteral("assets/board-dream.svg"), QRectF(245, 22, 230, 230), -7);
    pawn(p, 0, QPointF(178, 248), 96);
    pawn(p, 1, QPointF(548, 246), 96);
}

void snakes(QPainter& p)
{
    shadow_under(p, QPointF(360, 262), 170, 30);
    p.save();
    // From here to the restore the board's centre is the origin and everything is tilted with it,
    // so the coordinates run from -112 to 112.
    p.translate(360, 138);
    p.rotate(7);
    const double side = 224;
    const double cell = side / 10;
    const QRectF board(-side / 2, -side / 2, side, side);
    p.setPen(QPen(QColor(0x4a, 0x31, 0x1c), 6));
    p.setBrush(QColor(0x7a, 0x52, 0x2e));
    p.drawRoundedRect(board.adjusted(-8, -8, 8, 8), 10, 10);
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            const bool light = (r + c) % 2 == 0;
            p.setBrush(light ? QColor(0xf3, 0xe6, 0xc4) : QColor(0x8f, 0xb8, 0x8a));
            p.drawRect(QRectF(board.left() + c * cell, board.top() + r * cell, cell, cell));
        }
    // A ladder from a lower cell to an upper one.
    const QPointF low(-58, 84);
    const QPointF high(-20, -70);
    // A vector square to the ladder and 9 long. The ladder goes (38, -154), about 158.6 long, so
    // this is about (-8.7, -2.2), and the two rails stand 18 apart.
    const QPointF across = QPointF(high.y() - low.y(), low.x() - high.x()) / std::hypot(high.x() - low.x(), high.y() - low.y()) * 9;
    p.setPen(QPen(QColor(0x5b, 0x35, 0x1c), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(low + across, high + across);
    p.drawLine(low - across, high - across);
    p.setPen(QPen(QColor(0xc8, 0x92, 0x52), 3.5, Qt::SolidLine, Qt::RoundCap));
    // Seven rungs at the eighths between the ends; 0 and 8 are left out so no rung sits on a
    // rail's tip.
    for (int i = 1; i < 8; ++i) {
        const QPointF at_rung = low + (high - low) * (i / 8.0);
        p.drawLine(at_rung + across, at_rung - across);
    }
    // A snake curling down the board.
    QPainterPath body(QPointF(70, -86));
    body.cubicTo(QPointF(120, -40), QPointF(10, -20), QPointF(40, 20));
    body.cubicTo(QPointF(70, 60), QPointF(0, 70), QPointF(30, 96));
    p.setBrush(Qt::NoBrush);
    // The same path is stroked three times, each narrower than the last: 17 under 12 leaves a dark
    // edge of 2.5 on both sides, and the dashes run down the middle. The brush has to be off, or
    // the open curve would be filled.
    p.setPen(QPen(QColor(0x1f, 0x4a, 0x22), 17, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(body);
    p.setPen(QPen(QColor(0x5f, 0xb0, 0x4c), 12, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(body);
    p.setPen(QPen(QColor(0xd8, 0xe8, 0x8a), 3, Qt::DashLine, Qt::RoundCap));
    p.drawPath(body);
    p.setPen(QPen(QColor(0x1f, 0x4a, 0x22), 2));
    p.setBrush(QColor(0x5f, 0xb0, 0x4c));
    p.drawEllipse(QPointF(70, -88), 12, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xf6, 0xd0));
    p.drawEllipse(QPointF(66, -92), 3, 3);
    p.drawEllipse(QPointF(76, -92), 3, 3);
    // Undo the tilt first: the pawns are placed in card coordinates and stand upright.
    p.restore();
    pawn(p, 2, QPointF(180, 248), 92);
    pawn(p, 3, QPointF(546, 246), 92);
}

// Sixteen points, 22.5 degrees apart and starting straight up, alternate between the full radius
// and 0.32 of it, which makes an eight-pointed star. A radius of 34 puts the inner points at 10.9.
void spark(QPainter& p, QPointF centre, double radius, const QColor& colour)
{
    QPainterPath star;
    for (int i = 0; i < 16; ++i) {
        const double angle = i * M_PI / 8 - M_PI / 2;
        const double r = i % 2 == 0 ? radius : radius * 0.32;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * r;
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    QRadialGradient fill(centre, radius);
    fill.setColorAt(0, QColor(0xff, 0xfb, 0xe8));
    fill.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(star);
}

// Duel and four return early; whatever else comes in gets the two bands, which for the ids make()
// accepts means mode_team.
void modes(QPainter& p, const QString& id, const Scheme& s)
{
    if (id == QLatin1String("mode_duel")) {
        pawn(p, 0, QPointF(250, 250), 150);
        pawn(p, 1, QPointF(470, 250), 150);
        spark(p, QPointF(360, 128), 34, s.g);
        return;
    }
    if (id == QLatin1String("mode_four")) {
        const double xs[] = { 168, 296, 424, 552 };
        // The middle two stand 16 higher than the outer two, so the row reads as a shallow arc.
        for (int i = 0; i < 4; ++i)
            pawn(p, i, QPointF(xs[i], i == 1 || i == 2 ? 236 : 252), 112);
        spark(p, QPointF(360, 78), 22, s.g);
        return;
    }
    // Two against two: each pair on a band of its own.
    for (int side = 0; side < 2; ++side) {
        const double centre = side == 0 ? 220 : 500;
        p.setPen(QPen(at(s.g, 0.7), 3));
        p.setBrush(at(s.g, 0.16));
        p.drawRoundedRect(QRectF(centre - 112, 222, 224, 40), 20, 20);
        pawn(p, side == 0 ? 0 : 1, QPointF(centre - 50, 246), 110);
        pawn(p, side == 0 ? 2 : 3, QPointF(centre + 50, 246), 110);
    }
    spark(p, QPointF(360, 150), 26, s.g);
}

// Paints the body first and the face over it, which hides the body's straight upper edge. For rx
// 40 the face is 14.4 high from its centre and the edge 8.8 thick.
void coin(QPainter& p, QPointF centre, double rx, bool top)
{
    const double ry = rx * 0.36;
    const double edge = rx * 0.22;
    QLinearGradient side(centre - QPointF(rx, 0), centre + QPointF(rx, 0));
    side.setColorAt(0, QColor(0x8a, 0x60, 0x22));
    side.setColorAt(0.4, QColor(0xe9, 0xc0, 0x68));
    side.setColorAt(1, QColor(0x7a, 0x50, 0x1c));
    p.setPen(QPen(QColor(0x5a, 0x3c, 0x14), 1.2));
    p.setBrush(side);
    QPainterPath rim;
    rim.moveTo(centre + QPointF(-rx, 0));
    rim.lineTo(centre + QPointF(-rx, edge));
    // Qt counts angles anticlockwise, so going 180 from 180 follows the lower half of the ellipse,
    // from the left side to the right.
    rim.arcTo(QRectF(centre.x() - rx, centre.y() + edge - ry, 2 * rx, 2 * ry), 180, 180);
    rim.lineTo(centre + QPointF(rx, 0));
    rim.closeSubpath();
    p.drawPath(rim);
    QRadialGradient face(centre - QPointF(rx * 0.3, ry * 0.4), rx * 1.2);
    face.setColorAt(0, QColor(0xff, 0xec, 0xa8));
    face.setColorAt(0.6, QColor(0xe2, 0xb2, 0x52));
    face.setColorAt(1, QColor(0xa8, 0x78, 0x2c));
    p.setBrush(face);
    p.drawEllipse(centre, rx, ry);
    if (top) {
        p.setPen(QPen(QColor(0x9a, 0x6a, 0x22), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, rx * 0.7, ry * 0.7);
    }
}

// Stacks stand 96 apart, centred on x 360, and each is three coins taller than the one to its
// left. Four stacks start at 216 with 6, 9, 12 and 15 coins; the extra two apply only there. The
// tallest has its top coin at y 58, which the lift of 34 brings to 24, just inside the card.
void coins(QPainter& p, int stacks)
{
    const double width = 96;
    const double start = 360 - (stacks - 1) * width / 2;
    for (int s = 0; s < stacks; ++s) {
        const double x = start + s * width;
        const int height = 4 + 3 * s + (stacks == 4 ? 2 : 0);
        shadow_under(p, QPointF(x, 250), 60, 14);
        // From the bottom up, so each coin covers the back of the one below, and only the last one
        // gets the inner ring.
        for (int c = 0; c < height; ++c)
            coin(p, QPointF(x, 240 - c * 13), 40, c == height - 1);
    }
}

}

QImage EntryCards::make(const QString& id)
{
    // An id added here also needs its own branch in scheme_of() and in the choice of motif.
    // Without them it would quietly get the room_100 colours, and four stacks of coins or the team
    // bands.
    static const QStringList known { "game_ludo", "game_snakes", "mode_duel", "mode_four", "mode_team", "room_100",
        "room_200", "room_500", "room_1000" };
    if (!known.contains(id))
        return {};
    QImage image(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const Scheme s = scheme_of(id);
    // Has to come before the lift: painted after it, the ground would leave the lowest 34 rows
    // black.
    paint_ground(p, s);
    // The card's shade covers its lower third, so the motif stands above it.
    p.translate(0, -34);
    if (id == QLatin1String("game_ludo"))
        ludo(p);
    else if (id == QLatin1String("game_snakes"))
        snakes(p);
    else if (id.startsWith(QLatin1String("mode_")))
        modes(p, id, s);
    else
        coins(p, id == QLatin1String("room_100") ? 1 : id == QLatin1String("room_200") ? 2 : id == QLatin1String("room_500") ? 3 : 4);
    p.end();
    // The image started out opaque black, so dropping the alpha loses nothing.
    return image.convertToFormat(QImage::Format_RGB32);
}
