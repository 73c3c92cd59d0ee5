/*
 * Paints Snakes boards, the table surface behind them and a preview picture, all from one table of
 * looks keyed by id. A board is built in three passes over one image: the frame pixel by pixel,
 * then the cells and their shading, then the metal ornament. The frame pass measures units from
 * the image's edge, while the two painter passes use board units that start at 8 there, so a
 * change to the frame's width has to be made in all three. The preview paints its table with
 * surface() but takes the board from PortraitFurniture, not from snakes().
 */
#include "tools/collectiongen/collection_boards.h"

#include "art/collection_art.h"
#include "art/portrait_furniture.h"
#include "shell/rules/snakes_rules.h"
#include "tools/collectiongen/grain.h"
#include "tools/collectiongen/ornament.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {
using G = Grain;
using Motif = Ornament::Motif;

// The frame's kind and colours also make the table surface. The seed is a base: the frame uses it
// as it is, the light cells add 1, the dark cells 2 and the surface 7, so the grain of one part is
// not repeated in another.
struct Look {
    Grain::Kind frame_kind;
    QColor frame_dark, frame_mid, frame_light;
    Grain::Kind cell_kind;
    QColor cell_light, cell_dark;
    QColor accent;
    Motif motif;
    int seed;
};

// Built on the first call and never changed afterwards, so the iterators and references the
// callers take from it stay good. Each row is filled by position, in the order of Look's fields.
const QHash<QString, Look>& looks()
{
    using K = Grain::Kind;
    static const QHash<QString, Look> table {
        { "persian", { K::Stone, QColor("#0c2c35"), QColor("#1a5260"), QColor("#3a8793"), K::Stone, QColor("#f2ecda"), QColor("#b7d6cf"), QColor("#e2c88c"), Motif::Star, 11 } },
        { "rose", { K::Velvet, QColor("#2a0c1c"), QColor("#5a2540"), QColor("#9a5470"), K::Stone, QColor("#f7e8e0"), QColor("#e6c0c3"), QColor("#e9b89e"), Motif::Rose, 23 } },
        { "royal", { K::Wood, QColor("#1c120c"), QColor("#3d2b21"), QColor("#6e5138"), K::Wood, QColor("#efd9b0"), QColor("#c9a070"), QColor("#e6bd72"), Motif::Lozenge, 37 } },
        { "board_walnut", { K::Wood, QColor("#22130b"), QColor("#4a2e1e"), QColor("#8f5f36"), K::Wood, QColor("#e4c48f"), QColor("#b07b45"), QColor("#d8b576"), Motif::Leaf, 41 } },
        { "board_zabol", { K::Wood, QColor("#26170f"), QColor("#4d3428"), QColor("#7f5747"), K::Stone, QColor("#efdcbd"), QColor("#d2ab84"), QColor("#d8af7b"), Motif::Knot, 53 } },
        { "board_alborz", { K::Stone, QColor("#6f9197"), QColor("#b5d2d4"), QColor("#eef4ef"), K::Stone, QColor("#f6f8f3"), QColor("#cfe1df"), QColor("#446978"), Motif::Peak, 61 } },
        { "board_kavian", { K::Velvet, QColor("#1a1024"), QColor("#3c2b4a"), QColor("#6f5280"), K::Stone, QColor("#f3e8d4"), QColor("#d3c0da"), QColor("#e4c274"), Motif::Sun, 71 } },
        { "board_iraj", { K::Stone, QColor("#08223a"), QColor("#154466"), QColor("#2d7592"), K::Stone, QColor("#eff1e5"), QColor("#b6d0da"), QColor("#d9d6a2"), Motif::Wave, 83 } },
        { "board_kiani", { K::Wood, QColor("#120e0b"), QColor("#2b2420"), QColor("#58462f"), K::Wood, QColor("#f0dfb6"), QColor("#c9ab78"), QColor("#f1d382"), Motif::Crown, 97 } },
        { "board_simorgh", { K::Glass, QColor("#0a262e"), QColor("#1b4a58"), QColor("#5c919b"), K::Glass, QColor("#e9f4ed"), QColor("#b6d7d0"), QColor("#c2dec4"), Motif::Feather, 101 } },
    };
    return table;
}

// Height of the frame's moulding across its width t (units from the outer edge).
double moulding(double t)
{
    // The outer bead, rising from 0.4 to 1.0. Each piece of this profile starts at the height
    // where the last one ends; a jump would give a huge slope in paint_frame() and show as a hard
    // line.
    if (t < 3)
        return 0.4 + 0.6 * std::sin(t / 3 * M_PI / 2);
    // The cove behind the bead, falling from 1.0 to 0.65.
    if (t < 5.5)
        return 1.0 - 0.35 * std::sin((t - 3) / 2.5 * M_PI / 2);
    // The wide panel, a slight swell up to 0.77 at its middle and back to 0.65.
    if (t < 24)
        return 0.65 + 0.12 * std::sin((t - 5.5) / 18.5 * M_PI);
    // The inner bead, with its crest of 0.95 at 25.5.
    if (t < 27)
        return 0.65 + 0.3 * std::sin((t - 24) / 3 * M_PI);
    // A straight slope down to the bed, reaching 0.1 at 32, where the frame ends.
    return 0.65 - 0.55 * (t - 27) / 5;
}

// Samples the surface at pixel centres; across swaps the two coordinates, which lays the grain the
// other way. The values go into a premultiplied image as they are, so the colours have to be
// opaque.
QImage surface_image(QSize size, const Grain::Surface& surface, bool across)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = (across ? G::at(surface, y + 0.5, x + 0.5) : G::at(surface, x + 0.5, y + 0.5)).rgba();
    }
    return picture;
}

// A cell's surface: wood keeps its figure, stone only a whisper of veining so
// the numbers and snakes stay clear.
Grain::Surface tone_surface(Grain::Kind kind, const QColor& tone, int seed, double scale)
{
    // Glass and velvet take the low value too. Only the dark tone depends on the kind.
    const double vein = kind == Grain::Kind::Wood ? 0.3 : 0.09;
    return { kind, G::darken(tone, vein), tone, G::lighten(tone, 0.4), seed, scale };
}

// The mitred frame: grain runs along each side, light falls from the upper left on its moulding.
void paint_frame(QImage& image, const Look& look)
{
    const double d = CollectionBoards::TABLE_DENSITY;
    const Grain::Surface frame { look.frame_kind, look.frame_dark, look.frame_mid, look.frame_light, look.seed, d };
    const int side = image.width();
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const double ux = (x + 0.5) / d, uy = (y + 0.5) / d;
            const double span = side / d;
            const double left = ux, right = span - ux, top = uy, bottom = span - uy;
            // Distance to the nearest edge, the same t that moulding() takes. Pixels 32 or more
            // units in are left alone for the cells.
            const double t = std::min({ left, right, top, bottom });
            if (t >= 32)
                continue;
            QPointF normal;
            // The nearest side decides which way the moulding faces, and that makes the mitres at
            // the corners. The comparison is exact because t is a copy of one of the four values.
            // On a diagonal two are equal and the earlier test wins.
            if (t == top)
                normal = { 0, -1 };
            else if (t == left)
                normal = { -1, 0 };
            else if (t == bottom)
                normal = { 0, 1 };
            else
                normal = { 1, 0 };
            // The upper and lower sides swap the coordinates so that their grain runs lengthwise.
            // The 331 takes them to another stretch of the grain than the left and right sides.
            const bool along_x = normal.y() != 0;
            QColor colour = along_x ? G::at(frame, y + 0.5 + 331, x + 0.5) : G::at(frame, x + 0.5, y + 0.5);
            // Slope of the profile going inwards, measured over half a unit around t.
            const double slope = (moulding(t + 0.25) - moulding(t - 0.25)) / 0.5;
            // Facing up counts 0.8, left 0.6, down -0.8 and right -0.6, and an inward fall flips
            // the sign. At t 1.5 the slope is about 0.22: the upper side gets 0.28 and is
            // lightened by 0.16, while the right side gets -0.21 and is darkened by 0.11.
            const double light = (normal.x() * -0.6 + normal.y() * -0.8) * slope * 1.6;
            colour = light > 0 ? G::lighten(colour, std::min(0.5, light * 0.55)) : G::darken(colour, std::min(0.6, -light * 0.5));
            // The panel between the beads sits a little in shade near the inner edge.
            colour = G::darken(colour, 0.1 * std::clamp((t - 16) / 10, 0.0, 1.0));
            row[x] = colour.rgba();
        }
    }
}

// Lays the hundred cells first, then the studs and the frame's shadow over them, since a cell
// drawn later would cover half of a stud on its edge.
void paint_cells(QImage& image, const Look& look)
{
    const double d = CollectionBoards::TABLE_DENSITY;
    const QSize bed(int(720 * d), int(720 * d));
    const Grain::Surface light = tone_surface(look.cell_kind, look.cell_light, look.seed + 1, d);
    const Grain::Surface dark = tone_surface(look.cell_kind, look.cell_dark, look.seed + 2, d);
    const bool wood = look.cell_kind == Grain::Kind::Wood;
    // Each tone is painted once for the whole bed, and every cell then cuts out the piece at its
    // own place. The grain so runs on from one cell to the next of its tone, and no two cells look
    // alike.
    const QImage light_down = surface_image(bed, light, false);
    const QImage dark_down = surface_image(bed, dark, false);
    // Other kinds have no direction to turn, so they reuse the picture and save painting a third.
    const QImage dark_across = wood ? surface_image(bed, dark, true) : dark_down;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(d, d);
    // Brings unit 8 to the image's edge. The bed starts at 40, which is then 32 from the edge,
    // just where paint_frame() stops.
    p.translate(-8, -8);
    for (int n = 1; n <= 100; ++n) {
        const QPointF c = SnakesRules::point(0, n);
        const int row = (n - 1) / 10, place = (n - 1) % 10;
        const bool is_light = (row + place) % 2 == 0;
        const QRectF square(c.x() - 36, c.y() - 36, 72, 72);
        // In pixels of the bed pictures, whose corner is at unit 40: a cell starting at 112 reads
        // from 72 * d.
        const QRectF source((square.left() - 40) * d, (square.top() - 40) * d, 72 * d, 72 * d);
        // Parquet: the dark wood cells lie across the light ones.
        p.drawImage(square, is_light ? light_down : dark_across, source);
        // The last cell is tinted before the shading, emblem and bevels, so it gets those like the
        // other cells. The glow's radius of 50 nearly reaches the corners, 50.9 away.
        if (n == 100) {
            p.fillRect(square, G::at_alpha(look.accent, 0.42));
            QRadialGradient glow(c, 50);
            glow.setColorAt(0, G::at_alpha(G::lighten(look.accent, 0.6), 0.55));
            glow.setColorAt(1, G::at_alpha(look.accent, 0));
            p.fillRect(square, glow);
        }
        QLinearGradient dome(square.topLeft(), square.bottomRight());
        dome.setColorAt(0, QColor(255, 255, 255, 34));
        dome.setColorAt(0.5, QColor(255, 255, 255, 0));
        dome.setColorAt(1, QColor(0, 0, 0, 40));
        p.fillRect(square, dome);
        // A faint emblem of the board in the middle of each cell.
        Ornament::motif(p, look.motif, c, 15, G::at_alpha(is_light ? G::darken(look.cell_dark, 0.1) : G::lighten(look.cell_light, 0.2), 0.22),
            QColor(0, 0, 0, 0));
        // Bevelled edges.
        p.setPen(QPen(QColor(255, 255, 255, 70), 1.6));
        // The lines are inset by 0.8, half the pen's width, so they stay inside their own cell.
        p.drawLine(square.topLeft() + QPointF(0.8, 0.8), square.topRight() + QPointF(-0.8, 0.8));
        p.drawLine(square.topLeft() + QPointF(0.8, 0.8), square.bottomLeft() + QPointF(0.8, -0.8));
        p.setPen(QPen(QColor(0, 0, 0, 60), 1.6));
        p.drawLine(square.bottomLeft() + QPointF(0.8, -0.8), square.bottomRight() + QPointF(-0.8, -0.8));
        p.drawLine(square.topRight() + QPointF(-0.8, 0.8), square.bottomRight() + QPointF(-0.8, -0.8));
    }
    // Inlaid studs where four cells meet.
    for (int i = 1; i < 10; ++i)
        for (int j = 1; j < 10; ++j)
            Ornament::stud(p, QPointF(40 + 72 * i, 40 + 72 * j), 2.6, look.accent);
    // The frame's shadow on the sunken bed.
    const QRectF bed_rect(40, 40, 720, 720);
    // Shadow falls only along the top and left, as the light comes from the upper left.
    QLinearGradient from_top(QPointF(0, 40), QPointF(0, 48));
    from_top.setColorAt(0, QColor(0, 0, 0, 110));
    from_top.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(40, 40, 720, 8), from_top);
    QLinearGradient from_left(QPointF(40, 0), QPointF(47, 0));
    from_left.setColorAt(0, QColor(0, 0, 0, 90));
    from_left.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(40, 40, 7, 720), from_left);
    // Drawn on the bed's edge, half on each side, so it covers the seam between the frame pixels
    // and the cells.
    p.setPen(QPen(G::darken(look.frame_dark, 0.3), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bed_rect);
}

// Comes last, over the finished frame. The table is 784 units wide from 8 to 792, so an inset here
// is the same distance from the edge as t in moulding().
void paint_frame_ornament(QImage& image, const Look& look)
{
    const double d = CollectionBoards::TABLE_DENSITY;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(d, d);
    p.translate(-8, -8);
    const QColor metal = look.accent;
    const QColor shade = G::darken(look.accent, 0.55);
    // Two gilded beads: one over the outer cove, one at the bed's lip.
    for (const double inset : { 4.3, 25.6 }) {
        // 4.3 lies on the fall behind the outer bead and 25.6 at the crest of the inner one. Each
        // line is a shadow moved down and right, the metal, and a thin light moved up and left;
        // moving one bead in moulding() means moving its line too.
        const QRectF r(8 + inset, 8 + inset, 784 - 2 * inset, 784 - 2 * inset);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(G::at_alpha(shade, 0.8), 2.2));
        p.drawRoundedRect(r.translated(0.5, 0.7), 6, 6);
        p.setPen(QPen(metal, 1.3));
        p.drawRoundedRect(r, 6, 6);
        p.setPen(QPen(G::at_alpha(G::lighten(metal, 0.6), 0.8), 0.5));
        p.drawRoundedRect(r.translated(-0.35, -0.45), 6, 6);
    }
    // Two fine grooves cut along the panel, lit on their lower lip.
    for (const double inset : { 9.2, 21.8 }) {
        // Both grooves lie 6.3 from 15.5, the line the motifs are centred on.
        const QRectF r(8 + inset, 8 + inset, 784 - 2 * inset, 784 - 2 * inset);
        p.setPen(QPen(G::at_alpha(G::darken(look.frame_dark, 0.35), 0.55), 0.8));
        p.drawRoundedRect(r, 5, 5);
        p.setPen(QPen(G::at_alpha(G::lighten(look.frame_light, 0.35), 0.25), 0.5));
        p.drawRoundedRect(r.translated(0.5, 0.7), 5, 5);
    }
    // Motifs along the panel, one over each column and row, dots between.
    const double middle = 8 + 15.5;
    // 76 is the middle of the first column, 40 + 36, and 724 that of the last. The dots sit
    // halfway between two motifs, so there are nine to a side; a tenth would land at 760, beside
    // the corner medallion.
    for (int k = 0; k < 10; ++k) {
        const double at = 76 + 72 * k;
        for (const QPointF c : { QPointF(at, middle), QPointF(at, 800 - middle), QPointF(middle, at), QPointF(800 - middle, at) })
            Ornament::motif(p, look.motif, c, 7.5, metal, shade);
        if (k < 9)
            for (const QPointF c : { QPointF(at + 36, middle), QPointF(at + 36, 800 - middle), QPointF(middle, at + 36),
                     QPointF(800 - middle, at + 36) })
                Ornament::stud(p, c, 1.9, metal);
    }
    for (const QPointF c : { QPointF(middle, middle), QPointF(800 - middle, middle), QPointF(middle, 800 - middle),
             QPointF(800 - middle, 800 - middle) })
        Ornament::medallion(p, c, 11, metal, shade, look.frame_dark);
}

}

// An unknown id gives a null image. TABLE_SIDE has to be 784 times TABLE_DENSITY for the frame to
// meet the bed on the right and below.
QImage CollectionBoards::snakes(const QString& id)
{
    const auto found = looks().constFind(id);
    if (found == looks().constEnd())
        return {};
    QImage image(TABLE_SIDE, TABLE_SIDE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The frame has to come first: it writes its pixels straight into the image, replacing what is
    // there, whereas the other two paint on top.
    paint_frame(image, *found);
    paint_cells(image, *found);
    paint_frame_ornament(image, *found);
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage CollectionBoards::surface(const QString& id)
{
    const auto found = looks().constFind(id);
    if (found == looks().constEnd())
        return {};
    const Look& look = *found;
    // The surface is laid out on 540 x 960 units.
    const double scale = SURFACE_WIDTH / 540.0;
    // Dark enough under every light board that the match's white texts read on it.
    const double deepen = look.frame_mid.lightnessF() > 0.45 ? 0.52 : 0.22;
    const Grain::Surface deep { look.frame_kind, G::darken(look.frame_dark, deepen + 0.03), G::darken(look.frame_mid, deepen),
        G::darken(look.frame_light, deepen - 0.02), look.seed + 7, scale };
    QImage image = Grain::image(QSize(SURFACE_WIDTH, SURFACE_HEIGHT), deep);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    if (look.frame_kind == Grain::Kind::Wood) {
        // Planks, with a dark seam between each.
        for (int k = 1; k < 4; ++k) {
            p.setPen(QPen(QColor(0, 0, 0, 120), 1.6));
            p.drawLine(QPointF(135 * k, 0), QPointF(135 * k, 960));
            p.setPen(QPen(G::at_alpha(G::lighten(look.frame_light, 0.3), 0.18), 0.8));
            p.drawLine(QPointF(135 * k + 1.3, 0), QPointF(135 * k + 1.3, 960));
        }
    } else {
        // A faint lattice of the board's emblem, as if woven or cut into it.
        for (int row = 0; row < 14; ++row)
            for (int column = 0; column < 7; ++column) {
                // Odd rows are shifted by half a step. The last row, at 1014, lies below the
                // picture, and the emblems at the borders are cut off, so the pattern seems to run
                // on.
                const QPointF c(column * 90 + (row % 2) * 45, row * 78);
                Ornament::motif(p, look.motif, c, 16, G::at_alpha(look.accent, 0.085), QColor(0, 0, 0, 0));
            }
    }
    QRadialGradient vignette(QPointF(270, 480), 620);
    vignette.setColorAt(0.45, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(QRectF(0, 0, 540, 960), vignette);
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// Keeps its alpha, unlike snakes() and surface(): the margin of 8 round the rounded table stays
// transparent. An unknown id gives a null image.
QImage CollectionBoards::preview(const QString& id)
{
    const auto found = looks().constFind(id);
    if (found == looks().constEnd())
        return {};
    const Look& look = *found;
    const int side = PREVIEW_SIDE;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The table: a square of the surface under the board.
    const QImage table = surface(id);
    const QRectF cloth(8, 8, side - 16, side - 16);
    QPainterPath rounded;
    rounded.addRoundedRect(cloth, 26, 26);
    p.save();
    p.setClipPath(rounded);
    // Cuts the middle square out of the upright surface, so the emblems and planks are not
    // squeezed.
    p.drawImage(cloth, table, QRectF(0, (table.height() - table.width()) / 2.0, table.width(), table.width()));
    p.restore();
    p.setPen(QPen(G::darken(look.accent, 0.45), 4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded);
    p.setPen(QPen(look.accent, 2));
    p.drawRoundedRect(cloth.adjusted(5, 5, -5, -5), 21, 21);
    // The board itself, as it is drawn for its skin, lying on the table.
    const QImage board = PortraitFurniture::texture(id, 1.0);
    const QRectF region(16, 8, 768, 792);
    const double height = side - 84;
    // The width follows from the region's own proportions, 768 to 792, so the board is not
    // stretched.
    const double width = height * region.width() / region.height();
    const QRectF target((side - width) / 2, (side - height) / 2 + 2, width, height);
    // Six faint rectangles from the largest to the smallest add up where they overlap, which makes
    // a soft shadow, pushed down to show mostly below the board.
    for (int k = 6; k >= 1; --k) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawRoundedRect(target.adjusted(-k, -k + 6, k, k + 8), 10 + k, 10 + k);
    }
    // Without a board picture the place is filled with the frame's middle colour, so the preview
    // still shows a board's shape.
    if (!board.isNull())
        p.drawImage(target, board, region);
    else
        p.fillRect(target, look.frame_mid);
    p.end();
    return image;
}
