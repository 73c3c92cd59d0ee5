/*
 * Paints the board's flat layers and picks the colours and surface patterns they use. paint_board
 * fixes the stacking order: backing, floor picture, dock tray and docks, then cells, number
 * plates, ladders, snakes and corner rosettes, each layer covering what lies beneath it. Colours
 * flow from surface_colors, which joins the skin and the theme palette, into brass and cell_fill.
 * Cells, plates and ladders allow for the squash in their own way, and the painter is restored
 * after each. Box styles are kept per board, while digit shapes are shared between boards and
 * guarded by a lock.
 */
#include "art/art_color.h"
#include "art/paint_marks.h"
#include "art/snake_route_planner.h"
#include "art/snakes_board.h"
#include "shell/catalog/app_fonts.h"
#include "shell/rules/snakes_rules.h"

#include <QFontMetricsF>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <array>
#include <cmath>
#include <numbers>

namespace {
using A = ArtColor;

QColor black(double alpha = 1.0) { return QColor::fromRgbF(0, 0, 0, float(alpha)); }
QColor white(double alpha = 1.0) { return QColor::fromRgbF(1, 1, 1, float(alpha)); }

// Both lists count only under the classic theme; with another theme cell_material takes the
// palette's material and ignores them.
const QStringList WOOD_SKINS { "dream", "cosmos", "candy", "royal", "board_zabol", "board_kiani", "board_walnut" };
const QStringList STONE_SKINS { "persian", "board_alborz", "board_iraj" };

// These helpers leave their pen and brush set on the painter, so nothing drawn after a call may
// count on the earlier ones.
void line(QPainter& p, QPointF a, QPointF b, const QColor& colour, double width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

void polyline(QPainter& p, const QList<QPointF>& points, const QColor& colour, double width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points.constData(), int(points.size()));
}

void filled(QPainter& p, const QList<QPointF>& points, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(points.constData(), int(points.size()));
}

// A vector too short to have a direction gives (0, 0) instead of a division by nearly zero.
QPointF unit(QPointF v)
{
    const double length = std::hypot(v.x(), v.y());
    return length > 1e-12 ? v / length : QPointF();
}
}

QRectF SnakesBoard::number_rect(int cell) { return SnakeRoutePlanner::number_rect(cell); }

// The place is the number's position within its ten, not a screen column. Cell 1 gives 0 + 0 and
// is light, 2 gives 0 + 1 and is dark, 11 gives 1 + 0 and is dark, 12 gives 1 + 1 and is light.
bool SnakesBoard::is_light_cell(int cell)
{
    const int row = (cell - 1) / 10;
    const int place = (cell - 1) % 10;
    return (row + place) % 2 == 0;
}

// Shifts each ASCII digit to the Persian digits starting at U+06F0, so 47 becomes U+06F4 U+06F7.
// Other characters, such as a minus sign, stay as they are.
QString SnakesBoard::fa(int number)
{
    QString text = QString::number(number);
    for (QChar& ch : text)
        if (ch >= '0' && ch <= '9')
            ch = QChar(0x06F0 + (ch.unicode() - '0'));
    return text;
}

bool SnakesBoard::is_carved_garden() const
{
    return app_material_ == "theme_classic" && (surface_ == "dream" || surface_ == "cosmos" || surface_ == "candy");
}

// Returns base, raised and accent in that order; callers index into it, so the order must stay.
std::array<QColor, 3> SnakesBoard::surface_colors() const
{
    // The first row stands in for a skin that has no row of its own, so SURFACES must not be
    // empty.
    Surface row = SURFACES.first();
    for (const Surface& s : SURFACES)
        if (s.skin == surface_)
            row = s;
    std::array<QColor, 3> colours { row.base, row.raised, row.accent };
    if (is_carved_garden()) {
        for (const Garden& g : GARDENS)
            if (g.skin == surface_)
                colours = { g.base, g.raised, g.accent };
    }
    // A carved garden needs the classic theme, so garden colours never reach this blend with the
    // palette.
    if (app_material_ != "theme_classic") {
        colours[0] = A::mix(colours[0], palette_.bg, 0.62);
        colours[1] = A::mix(colours[1], palette_.surface, 0.5);
        colours[2] = A::mix(colours[2], palette_.accent, 0.45);
    }
    return colours;
}

QColor SnakesBoard::brass() const { return A::mix(surface_colors()[2], A::hex("d5a858"), 0.32); }

// The finish is tested first, so it takes a brass tone whatever its light or dark place or garden.
// A garden skin without a row in GARDENS falls through to the general blends.
QColor SnakesBoard::cell_fill(int cell) const
{
    if (cell == SnakesRules::FINISH)
        return A::lighten(brass(), 0.13);
    const bool light = is_light_cell(cell);
    if (is_carved_garden()) {
        for (const Garden& g : GARDENS)
            if (g.skin == surface_)
                return light ? g.light_cell : g.dark_cell;
    }
    const auto [base, raised, accent] = surface_colors();
    if (light)
        return A::mix(raised, A::hex("f5ead3"), 0.86);
    return A::mix(A::mix(base, raised, 0.18), A::hex("efe7cc"), 0.63);
}

// Gives the name that draw_cell_finish turns into a pattern. A classic skin found in neither list,
// other than board_simorgh, counts as velvet.
QString SnakesBoard::cell_material() const
{
    if (app_material_ != "theme_classic")
        return palette_.material;
    if (WOOD_SKINS.contains(surface_))
        return "wood";
    if (STONE_SKINS.contains(surface_))
        return "stone";
    if (surface_ == "board_simorgh")
        return "glass";
    return "velvet";
}

// Style boxes are built once for each pair of colours and radius, then reused at any position and
// size, since the rectangle is passed only when drawing. A new style property that varies must
// also go into the key, or boxes would share the wrong style.
void SnakesBoard::box(QPainter& p, const QRectF& rect, const QColor& fill, const QColor& edge, double radius)
{
    if (radius <= 0) {
        square_box(p, rect, fill, edge);
        return;
    }
    // The 64-bit colour form keeps apart shades that would be equal at 8 bits a channel.
    const QString key = QString::number(fill.rgba64(), 16) + "|" + QString::number(edge.rgba64(), 16) + "|"
        + QString::number(radius);
    auto found = boxes_.find(key);
    if (found == boxes_.end()) {
        auto style = std::make_shared<StyleBoxFlat>();
        style->set_bg_color(fill);
        style->set_border_width_all(2);
        style->set_border_color(edge);
        style->set_corner_radius_all(radius);
        found = boxes_.insert(key, style);
    }
    (*found)->draw(p, rect);
}

// A square-cornered box is four border strips around its fill: the same look
// as the style box without building its outline.
void SnakesBoard::square_box(QPainter& p, const QRectF& rect, const QColor& fill, const QColor& edge)
{
    // The border is 2 units, or half the side of a smaller box, so strips never cross: a box 3
    // wide gets 1.5 on each side and no fill between.
    const double b = std::min({ 2.0, rect.width() / 2, rect.height() / 2 });
    p.fillRect(rect.adjusted(b, b, -b, -b), fill);
    // With a transparent edge the rim stays unpainted, so a 72 unit square shows a fill of 68.
    if (edge.alpha() == 0)
        return;
    p.fillRect(QRectF(rect.left(), rect.top(), rect.width(), b), edge);
    p.fillRect(QRectF(rect.left(), rect.bottom() - b, rect.width(), b), edge);
    // The side strips stop short of the top and bottom ones. Overlapping corners would show darker
    // or brighter with a translucent edge.
    p.fillRect(QRectF(rect.left(), rect.top() + b, b, rect.height() - 2 * b), edge);
    p.fillRect(QRectF(rect.right() - b, rect.top() + b, b, rect.height() - 2 * b), edge);
}

// Scales heights only and leaves the centre's y in place: with a squash of 0.5 and a centre at
// 100, y 136 lands on 118. It changes the painter's transform, so callers save before and restore
// after.
void SnakesBoard::squash_about(QPainter& p, QPointF centre) const
{
    p.translate(0, centre.y());
    p.scale(1, squash());
    p.translate(0, -centre.y());
}

void SnakesBoard::paint_board(QPainter& p)
{
    // Meshes held from an earlier paint are dropped before the new layers start.
    meshes_.clear();
    p.setRenderHint(QPainter::Antialiasing, true);
    paint_backing(p);
    paint_exclusive_floor(p);
    paint_dock_tray(p);
    paint_docks(p);
    for (int cell = 1; cell <= SnakesRules::FINISH; ++cell)
        draw_cell(p, cell);
    // A second pass over the cells, so that no cell drawn later can cover a plate. Ladders and
    // snakes still pass over the plates.
    for (int cell = 1; cell <= SnakesRules::FINISH; ++cell)
        draw_number(p, cell);
    const QColor accent = surface_colors()[2];
    // A target above its start is a ladder, one below it is a snake, and an entry leading to
    // itself draws nothing.
    const auto mapping = integer_transports();
    for (const auto& [from, to] : mapping)
        if (to > from)
            draw_ladder(p, from, to, accent);
    paint_snakes(p);
    const QColor b = brass();
    for (QPointF at : { QPointF(38, 35), QPointF(762, 35), QPointF(38, 766), QPointF(762, 766) })
        draw_rosette(p, at, b, 3);
}

void SnakesBoard::paint_snakes(QPainter& p)
{
    // The seed counts snakes only, so ladders in between don't shift it: 4 to 14, 17 to 7, 54 to
    // 34 gives the two snakes seeds 0 and 1. Changing the order of the snakes changes their seeds.
    int seed = 0;
    for (const auto& [from, to] : integer_transports())
        if (to < from)
            draw_snake(p, from, to, seed++);
}

void SnakesBoard::paint_backing(QPainter& p)
{
    // Without a table picture the frame is drawn by hand, and the wood texture is left to the
    // carved cells.
    if (collection_table_.isNull()) {
        paint_drawn_frame(p);
        return;
    }
    // The wood goes down before the table, so it shows only where the table picture is
    // see-through.
    if (!wood_texture_.isNull())
        p.drawImage(QRectF(40, 40, 720, 720), wood_texture_);
    p.drawImage(QRectF(8, 8, 784, 784), collection_table_);
}

// From the second box on, each lies within the one before and leaves only a rim of it visible, so
// their order matters. The last spans 38 to 762 with a 2 unit border, which leaves exactly the 40
// to 760 square of the grid.
void SnakesBoard::paint_drawn_frame(QPainter& p)
{
    const QColor b = brass();
    const QColor base = surface_colors()[0];
    box(p, QRectF(38, 33, 724, 736), black(0.36), Qt::transparent, 13);
    box(p, QRectF(36, 28, 728, 742), A::hex("281e18"), A::darken(b, 0.56), 12);
    box(p, QRectF(37, 30, 726, 738), A::darken(b, 0.35), A::lighten(b, 0.27), 9);
    box(p, QRectF(38, 33, 724, 733), A::darken(base, 0.35), A::darken(b, 0.16), 7);
    box(p, QRectF(38, 38, 724, 724), A::hex("3b241b"), black(0.72), 8);
    line(p, QPointF(37, 35), QPointF(763, 35), A::hex("fff1b8"), 1.6);
    line(p, QPointF(765, 37), QPointF(765, 763), black(0.55), 2);
}

void SnakesBoard::paint_exclusive_floor(QPainter& p)
{
    if (exclusive_floor_.isNull())
        return;
    const QSizeF size = exclusive_floor_.size();
    // Cuts an equal margin of 10.8% from each side: a picture 1000 pixels wide is used from 108 to
    // 892.
    const QRectF source(size.width() * 0.108, size.height() * 0.108, size.width() * 0.784, size.height() * 0.784);
    p.save();
    // Over a table picture the floor is only a faint tint; alone it is the full ground. The
    // restore below keeps this opacity from reaching the docks.
    p.setOpacity(collection_table_.isNull() ? 1.0 : 0.22);
    p.drawImage(QRectF(40, 40, 720, 720), exclusive_floor_, source);
    p.restore();
}

void SnakesBoard::paint_dock_tray(QPainter& p)
{
    const QColor b = brass();
    box(p, QRectF(40, 802, 720, 44), A::darken(surface_colors()[0], 0.24), A::darken(b, 0.15), 15);
    line(p, QPointF(54, 805), QPointF(746, 805), A::at_alpha(A::lighten(b, 0.4), 0.6), 1);
}

void SnakesBoard::paint_docks(QPainter& p)
{
    // The seat colour is laid on more strongly over a table picture than over the drawn tray.
    const double fill_alpha = collection_table_.isNull() ? 0.17 : 0.72;
    for (int colour : pawn_colors_) {
        // The seat's colour index picks both the dock's place, as cell 0 of that seat, and its
        // ink.
        const QPointF d = SnakesRules::point(colour, 0);
        const QColor ink = seat_ink(colour);
        PaintMarks::disc(p, d + QPointF(0, 4), 21, black(0.35));
        PaintMarks::disc(p, d + QPointF(0, 3), 18, A::at_alpha(ink, fill_alpha));
        PaintMarks::ring(p, d + QPointF(0, 3), 18, ink, 1.5);
    }
}

// Either a table or a floor picture selects the collection look, even when cell textures are
// loaded. Otherwise the skin's own texture is used, or enamel if that one image is missing.
SnakesBoard::CellKind SnakesBoard::cell_kind() const
{
    if (!collection_table_.isNull() || !exclusive_floor_.isNull())
        return CellKind::Collection;
    // The index follows the order of set_cell_textures: cosmos gives 2 for ivory, candy gives 1
    // for honey, and dream gives 0 for walnut.
    const int tile = (surface_ == "cosmos" || surface_ == "persian") ? 2
        : (surface_ == "candy" || surface_ == "rose" || surface_ == "royal") ? 1 : 0;
    return cell_textures_[tile].isNull() ? CellKind::Enamel : CellKind::Tile;
}

void SnakesBoard::draw_cell(QPainter& p, int cell)
{
    const QPointF centre = SnakesRules::point(0, cell);
    // The square is laid out unsquashed, 36 units each way from the centre, and the transform
    // below flattens it. The drawing methods can therefore use fixed offsets within 72 by 72.
    const QRectF square(centre - QPointF(36, 36), QSizeF(72, 72));
    p.save();
    squash_about(p, centre);
    switch (cell_kind()) {
    case CellKind::Tile:
        draw_tile_cell(p, cell, square);
        break;
    case CellKind::Collection:
        draw_collection_cell(p, cell, square);
        break;
    case CellKind::Enamel:
        draw_enamel_cell(p, cell, square);
        break;
    }
    p.restore();
}

void SnakesBoard::draw_tile_cell(QPainter& p, int, const QRectF& square)
{
    // This choice must stay the same as in cell_kind, which checks only that image for being
    // present.
    const int tile = (surface_ == "cosmos" || surface_ == "persian") ? 2
        : (surface_ == "candy" || surface_ == "rose" || surface_ == "royal") ? 1 : 0;
    p.drawImage(square, cell_textures_[tile]);
    p.setPen(QPen(A::at_alpha(A::hex("402a18"), 0.42), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(square);
}

void SnakesBoard::draw_collection_cell(QPainter& p, int cell, const QRectF& s)
{
    const auto [base, raised, accent] = surface_colors();
    const bool light = is_light_cell(cell);
    // The tints are at most a tenth opaque, so the table or floor picture stays visible through
    // the cells.
    p.fillRect(s, light ? A::at_alpha(A::mix(raised, A::hex("f3d6a0"), 0.58), 0.1) : A::at_alpha(base, 0.08));
    p.setPen(QPen(A::at_alpha(A::hex("3e2718"), 0.57), 1.25));
    p.setBrush(Qt::NoBrush);
    p.drawRect(s);
    const QPointF tl = s.topLeft();
    line(p, tl + QPointF(1, 1), QPointF(s.right() - 1, s.top() + 1), A::at_alpha(A::hex("ffe1ad"), 0.42), 0.9);
    line(p, tl + QPointF(1, 1), QPointF(s.left() + 1, s.bottom() - 1), A::at_alpha(A::hex("ffe1ad"), 0.3), 0.9);
    const QPointF stem = tl + QPointF(9, 59);
    polyline(p, { stem, stem + QPointF(4, -5), stem + QPointF(8, -8) }, A::at_alpha(A::hex("3e2718"), 0.27), 0.85);
    line(p, stem + QPointF(4, -5), stem + QPointF(0, -10), A::at_alpha(A::hex("ffebbf"), 0.27), 0.85);
    // The medallion takes the plain accent here, while an enamel cell gives it brass().
    if (cell == SnakesRules::FINISH)
        draw_finish_medallion(p, s.center() + QPointF(-8, 6), accent);
}

void SnakesBoard::draw_enamel_cell(QPainter& p, int cell, const QRectF& s)
{
    const QColor fill = cell_fill(cell);
    const bool light = is_light_cell(cell);
    box(p, s.translated(1, 2), black(0.2), Qt::transparent, 0);
    box(p, s, fill, A::darken(fill, 0.16), 0);
    box(p, s.adjusted(2, 2, -2, -2), A::lighten(fill, 0.025), white(0.12), 0);
    // Lit from the top left, each corner its own shade.
    const QRectF inner = s.adjusted(3, 3, -3, -3);
    // Two triangles share the diagonal from top left to bottom right, and the corner colours blend
    // across them. The mesh starts 3 units in, covering 66 by 66 and leaving the edge of the
    // square free.
    SnakeMesh shade;
    shade.add_vertex(inner.topLeft(), A::lighten(fill, 0.08));
    shade.add_vertex(inner.topRight(), A::lighten(fill, 0.025));
    shade.add_vertex(inner.bottomRight(), A::darken(fill, 0.12));
    shade.add_vertex(inner.bottomLeft(), A::darken(fill, 0.025));
    shade.add_triangle(0, 1, 2);
    shade.add_triangle(0, 2, 3);
    draw_indexed_mesh(p, std::move(shade));
    // The wood goes over the shading but under the highlights and the finish lines, which would
    // otherwise be veiled by the texture.
    if (is_carved_garden())
        draw_carved_wood(p, cell, fill, s);
    const QPointF o = s.topLeft();
    line(p, o + QPointF(5, 3), o + QPointF(65, 3), white(light ? 0.62 : 0.25), 1.3);
    line(p, o + QPointF(3, 5), o + QPointF(3, 65), white(light ? 0.38 : 0.15), 1);
    line(p, o + QPointF(5, 67), o + QPointF(65, 67), black(0.2), 1.5);
    draw_cell_finish(p, cell, o);
    if (cell == SnakesRules::FINISH)
        draw_finish_medallion(p, SnakesRules::point(0, cell) + QPointF(-8, 6), brass());
}

// Lays a faint piece of the wood picture over the cell, then grooves and a small leaf. Without a
// wood picture only the grooves and leaf are drawn.
void SnakesBoard::draw_carved_wood(QPainter& p, int n, const QColor& f, const QRectF& s)
{
    if (!wood_texture_.isNull()) {
        const double w = wood_texture_.width(), h = wood_texture_.height();
        QRectF region;
        // The cell number picks the crop, so the grain varies between cells yet is the same at
        // each repaint. Walnut uses shares of the picture: in one of 1000 by 1000, cell 1 starts
        // at x 238.75 with a side of 160.
        if (wood_is_walnut_) {
            const double side = 0.16 * std::min(w, h);
            region = QRectF(w * (0.18 + ((47 * n) % 400) / 800.0), h * (0.18 + ((83 * n) % 790) / 1580.0), side, side);
        } else {
            const double side = std::min({ 132.0, w, h });
            // Here the crop is in fixed pixels: for cell 10, 470 % 400 gives x 170 and 830 % 790
            // gives y 200.
            region = QRectF(100 + (47 * n) % 400, 160 + (83 * n) % 790, side, side);
        }
        // A picture too small for the offsets has its crop pulled back inside. The side is never
        // longer than the picture's width or height, so the upper limit of each clamp is not below
        // zero.
        region.moveLeft(std::clamp(region.left(), 0.0, w - region.width()));
        region.moveTop(std::clamp(region.top(), 0.0, h - region.height()));
        p.save();
        p.setOpacity(0.22);
        p.drawImage(s.adjusted(3, 3, -3, -3), wood_texture_, region);
        p.restore();
    }
    const QRectF i = s.adjusted(4, 4, -4, -4);
    // Dark lines at the top and left with a light one at the bottom make the panel look sunk into
    // the cell.
    line(p, QPointF(i.left(), i.top() + 1), QPointF(i.right(), i.top() + 1), A::at_alpha(A::hex("5b3524"), 0.24), 1);
    line(p, QPointF(i.left() + 1, i.top() + 1), QPointF(i.left() + 1, i.bottom()), A::at_alpha(A::hex("5b3524"), 0.24), 1);
    line(p, QPointF(i.left(), i.bottom() - 1), QPointF(i.right() - 1, i.bottom() - 1), A::at_alpha(A::hex("fff0c2"), 0.34), 1);
    const QPointF stem = s.topLeft() + QPointF(11, 57);
    const QList<QPointF> vein { stem, stem + QPointF(3, -6), stem + QPointF(7, -10) };
    polyline(p, vein, A::at_alpha(A::darken(f, 0.38), 0.38), 0.8);
    // The same vein moved slightly right and down in a lighter shade gives the cut a lit edge.
    QList<QPointF> lit;
    for (QPointF v : vein)
        lit.append(v + QPointF(0.65, 1));
    polyline(p, lit, A::at_alpha(A::lighten(f, 0.22), 0.36), 0.65);
    // The two leaves mirror each other about x = 3 from the stem: with k = 1 the tip is at 8, with
    // k = -1 it is at -2.
    for (int k : { -1, 1 })
        filled(p,
            { stem + QPointF(3, -5), stem + QPointF(3 + 3 * k, -5), stem + QPointF(3 + 5 * k, -10),
                stem + QPointF(3 + k, -8) },
            A::at_alpha(A::darken(f, 0.3), 0.19));
}

// Only enamel cells get these patterns. They are kept nearly transparent so that the fill and the
// number stay clear.
void SnakesBoard::draw_cell_finish(QPainter& p, int n, QPointF o)
{
    const QString material = cell_material();
    if (material == "wood") {
        for (int b = 0; b < 3; ++b) {
            QList<QPointF> wave;
            // The cell number shifts the phase of the wave, so neighbouring cells don't repeat the
            // same grain.
            for (int k = 0; k <= 6; ++k)
                wave.append(o + QPointF(3 + 10 * k, 14 + 17 * b + 2 * std::sin(0.8 * k + n)));
            polyline(p, wave, black(0.065), 1);
        }
    } else if (material == "glass") {
        filled(p, { o + QPointF(2, 2), o + QPointF(40, 2), o + QPointF(2, 54) }, white(0.055));
        line(p, o + QPointF(3, 4), o + QPointF(65, 4), white(0.14), 1);
    } else if (material == "stone" || material == "porcelain" || material == "ceramic") {
        QList<QPointF> vein;
        for (int k = 0; k <= 7; ++k)
            vein.append(o + QPointF(3 + 9 * k, 35 + 9 * std::sin(0.85 * k + 0.71 * n)));
        polyline(p, vein, white(0.075), 1);
    } else if (material == "metal" || material == "copper") {
        for (int k = 0; k <= 4; ++k)
            line(p, o + QPointF(3, 8 + 11 * k), o + QPointF(65, 8 + 11 * k), white(0.04), 1);
    } else {
        // Velvet and any material not named above end here, with four faint threads that each drop
        // one unit across the cell.
        for (int k = 0; k <= 3; ++k)
            line(p, o + QPointF(3, 7 + 15 * k), o + QPointF(65, 8 + 15 * k), black(0.045), 1);
    }
}

void SnakesBoard::draw_number(QPainter& p, int cell)
{
    const QPointF centre = SnakesRules::point(0, cell);
    const QRectF plate = number_rect(cell);
    p.save();
    // The squash is about the cell's centre, not the plate's, so the plate moves and flattens
    // together with its cell.
    squash_about(p, centre);
    box(p, plate, A::at_alpha(A::hex("f9edcf"), 0.97), A::at_alpha(A::hex("785632"), 0.84), 3);
    const NumberGlyphs& glyphs = number_glyphs(cell);
    // Moves the origin to the plate's right edge and the text baseline, which is where
    // number_glyphs measures from.
    p.translate(plate.right(), plate.top() + 17);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtColor::at_alpha(A::hex("fff9e6"), 0.9));
    // The pale outline also fills the digits, so it must come before the dark fill or it would
    // hide it.
    p.drawPath(glyphs.outline);
    p.setBrush(A::hex("302318"));
    p.drawPath(glyphs.fill);
    p.restore();
}

// The shaped digits of a plate and their outline, relative to the plate's
// right edge on the baseline; the same for every board, so made once a run.
SnakesBoard::NumberGlyphs SnakesBoard::number_glyphs(int cell)
{
    static QHash<int, NumberGlyphs> made;
    // Boards paint on the UI thread and in background work alike.
    static auto* lock = new QMutex;
    // Held until the return value is copied out, since another thread's insert could move the
    // entries of the hash. It also covers the measuring below.
    const QMutexLocker locked(lock);
    const auto found = made.constFind(cell);
    if (found != made.constEnd())
        return *found;
    static const QFont font = AppFonts::board_numbers(21);
    static const QFontMetricsF metrics(font);
    const QString text = fa(cell);
    NumberGlyphs glyphs;
    // Starting at minus the text's advance makes one, two and three digit numbers all end at x =
    // 0.
    glyphs.fill.addText(QPointF(-metrics.horizontalAdvance(text), 0), font, text);
    QPainterPathStroker stroker;
    // A stroke 2 wide lies half inside the glyph, so the outline shows 1 unit beyond it.
    stroker.setWidth(2);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    glyphs.outline = stroker.createStroke(glyphs.fill).united(glyphs.fill);
    return *made.insert(cell, glyphs);
}

// Works in a space where heights are divided by the squash, and scales back when painting. The
// ends return to their cells, y 400 becoming 800 and then 400 at a squash of 0.5, while rails and
// rungs meet at right angles before the scaling.
void SnakesBoard::draw_ladder(QPainter& p, int from, int to, const QColor& accent)
{
    const double g = squash();
    const QPointF ra = SnakesRules::point(0, from), rb = SnakesRules::point(0, to);
    const QPointF a(ra.x(), ra.y() / g), b(rb.x(), rb.y() / g);
    const QPointF axis = unit(b - a);
    const QPointF normal(-axis.y(), axis.x());
    // This local colour hides the brass() method within the function and is a different blend of
    // the accent.
    const QColor brass = A::mix(accent, A::hex("d8b471"), 0.7);
    const QColor oak = A::hex("9e683b");
    p.save();
    p.scale(1, g);
    for (int k : { -1, 1 }) {
        // Each rail runs 11 units to one side of the centre line and 9 units past both ends.
        const QPointF s = a + 11 * k * normal - 9 * axis;
        const QPointF e = b + 11 * k * normal + 9 * axis;
        line(p, s + QPointF(2, 5), e + QPointF(2, 5), black(0.4), 9);
        line(p, s, e, A::hex("382619"), 8);
        // The lighter strokes shift the same way on both rails, so the light seems to come from
        // one side.
        line(p, s - normal, e - normal, oak, 6);
        line(p, s - 2 * normal, e - 2 * normal, A::hex("e6b780"), 1.8);
        line(p, s + normal, e + normal, A::hex("5c3924"), 1.2);
        for (QPointF cap : { s + 4 * axis, e - 4 * axis }) {
            line(p, cap - 4 * normal, cap + 4 * normal, A::darken(brass, 0.5), 7);
            line(p, cap - 3 * normal, cap + 3 * normal, brass, 4);
            PaintMarks::disc(p, cap, 1.1, A::lighten(brass, 0.4));
        }
    }
    const QPointF span = b - a;
    // One space for each full 33 units, but at least 3: a length of 330 gives 10 spaces and 11
    // rungs, a length of 72 gives 3 spaces and 4 rungs. The minimum also keeps the division below
    // away from zero.
    const int count = std::max(3, int(std::floor(std::hypot(span.x(), span.y()) / 33)));
    for (int i = 0; i <= count; ++i) {
        const QPointF at = a + span * (double(i) / count);
        const QPointF l = at - 11 * normal, r = at + 11 * normal;
        line(p, l + QPointF(0, 2), r + QPointF(0, 2), black(0.35), 6);
        line(p, l, r, A::hex("5a3b25"), 6);
        line(p, l - axis, r - axis, A::hex("c49762"), 3);
        line(p, l - 2 * axis, r - 2 * axis, A::lighten(brass, 0.3), 1);
        PaintMarks::disc(p, l, 1.4, brass);
        PaintMarks::disc(p, r, 1.4, brass);
    }
    p.restore();
}

void SnakesBoard::draw_finish_medallion(QPainter& p, QPointF c, const QColor& brass)
{
    PaintMarks::ring(p, c, 17, A::darken(brass, 0.45), 1.2);
    QList<QPointF> crown;
    for (QPointF o : { QPointF(-11, 7), QPointF(-13, -7), QPointF(-5, -1), QPointF(0, -13), QPointF(5, -1),
             QPointF(13, -7), QPointF(11, 7) })
        crown.append(c + o);
    filled(p, crown, A::hex("fff2c6"));
    // The polygon above closes itself but this line does not, so the crown's base has no outline.
    polyline(p, crown, A::darken(brass, 0.6), 1);
    PaintMarks::disc(p, c + QPointF(0, -3), 2.5, A::hex("547e70"));
}

void SnakesBoard::draw_rosette(QPainter& p, QPointF c, const QColor& brass, double r)
{
    PaintMarks::disc(p, c + QPointF(0, 1), r + 1, A::darken(brass, 0.58));
    PaintMarks::disc(p, c, r, brass);
    QList<QPointF> arc;
    for (int i = 0; i <= 12; ++i) {
        // With y pointing down, the highlight runs from just below the right side, through the
        // bottom and left, to the upper left.
        const double angle = 0.3 + (std::numbers::pi + 1 - 0.3) * i / 12;
        // The arc lies 1 unit inside the rim, so the radius has to be more than 1; the corner
        // rosettes use 3.
        arc.append(c + (r - 1) * QPointF(std::cos(angle), std::sin(angle)));
    }
    polyline(p, arc, A::lighten(brass, 0.5), 1);
    PaintMarks::disc(p, c, 1.6, A::darken(brass, 0.7));
}
