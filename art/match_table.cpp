/*
 * Paints the table from back to front in one pass and keeps the pictures for it up to date. A new
 * skin goes from configure through ask_pictures to load, which works from its arguments alone and
 * can therefore run on another thread, and comes back through take_pictures. A ticket number ties
 * each result to its request, so that a late result for an earlier skin is dropped. Until the new
 * pictures arrive, painting goes on with the ones held.
 */
#include "art/match_table.h"

#include "art/art_color.h"
#include "art/paint_marks.h"
#include "art/collection_art.h"
#include "art/snakes_board.h"
#include "art/story_art.h"
#include "platform/scene/background_work.h"
#include "platform/system/assets.h"
#include "platform/draw/painter.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace {
using A = ArtColor;

QColor black(double alpha = 1.0) { return QColor::fromRgbF(0, 0, 0, float(alpha)); }

// A stroke is centred on its path, so the path moves in by half the border to keep the edge inside
// rect: a border of 2 insets it by 1. The inset also applies when a transparent edge leaves the
// shape without a pen.
void box(QPainter& p, const QRectF& rect, const QColor& fill, const QColor& edge, double radius, double border)
{
    p.setBrush(fill);
    if (border > 0 && edge.alpha() > 0)
        p.setPen(QPen(edge, border));
    else
        p.setPen(Qt::NoPen);
    const double inset = border / 2;
    p.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& colour, double width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

// The skin's own surface comes first, then the two shared wood pictures in order. The result is
// null when none is found, which take_pictures reads as "keep the present wood".
QImage load_wood(const QString& skin)
{
    const QImage surface = CollectionArt::texture("surface", skin);
    if (!surface.isNull())
        return surface;
    if (Assets::exists(MatchTable::WOOD_PATH))
        return Assets::load_image(MatchTable::WOOD_PATH);
    if (Assets::exists(MatchTable::LEGACY_WOOD_PATH))
        return Assets::load_image(MatchTable::LEGACY_WOOD_PATH);
    return {};
}
}

const QString MatchTable::WOOD_PATH = QStringLiteral("assets/premium-031/walnut-surface.png");
const QString MatchTable::LEGACY_WOOD_PATH = QStringLiteral("assets/wood-table-0281.jpg");
const QString MatchTable::GARDEN_PATH = QStringLiteral("assets/garden-border-0283.svg");

MatchTable::MatchTable() { set_cache_off_thread(true); }

void MatchTable::ready()
{
    ask_pictures();
    queue_redraw();
}

MatchTable::Pictures MatchTable::load(const QString& skin, bool with_garden)
{
    Pictures pictures;
    pictures.wood = load_wood(skin);
    pictures.story = StoryArt::texture(skin);
    pictures.story_floor = StoryArt::texture(skin + "_bottom");
    // The engraved prints are kept by picture; made here, the draw finds them.
    if (!pictures.story.isNull())
        engraved(pictures.story);
    if (!pictures.story_floor.isNull())
        engraved(pictures.story_floor);
    if (with_garden && Assets::exists(GARDEN_PATH))
        pictures.garden = Assets::svg_from_file(GARDEN_PATH, 2.0);
    return pictures;
}

void MatchTable::ask_pictures()
{
    // Raised before the work starts, so that results still under way stop matching: with requests
    // 1 and 2 open, result 1 is dropped whichever finishes first, and loading() stays true until
    // result 2 is taken.
    const quint64 ticket = ++loading_ticket_;
    const QString skin = board_skin_;
    // The garden does not depend on the skin, so it is made just while the table has none.
    const bool with_garden = garden_.isNull();
    if (!tree()) {
        take_pictures(load(skin, with_garden));
        shown_ticket_ = ticket;
        return;
    }
    QPointer<MatchTable> self(this);
    BackgroundWork::run<Pictures>(this, [skin, with_garden] { return load(skin, with_garden); },
        [self, ticket](Pictures pictures) {
            // The table can be gone by the time the result arrives; the QPointer is null then, and
            // has to be tested before the ticket is read through it.
            if (!self || ticket != self->loading_ticket_)
                return;
            self->take_pictures(pictures);
            self->shown_ticket_ = ticket;
        });
}

void MatchTable::take_pictures(const Pictures& pictures)
{
    // A missing wood leaves the earlier surface in place, but the story images are replaced even
    // by null ones, so that a skin without a story does not show the bands of the skin before it.
    if (!pictures.wood.isNull())
        wood_ = pictures.wood;
    story_ = pictures.story;
    story_floor_ = pictures.story_floor;
    // Tested again here because set_garden may have supplied a garden while the pictures were
    // being made.
    if (garden_.isNull())
        garden_ = pictures.garden;
    queue_redraw();
}

void MatchTable::configure(const QString& skin, const QString& material, const QString& kind)
{
    const QString joined = skin + "|" + material + "|" + kind;
    if (joined == key_)
        return;
    key_ = joined;
    // Ticket 0 means that nothing has been asked for yet, so a first configure loads pictures even
    // when its skin equals the default one. A change of material or kind alone queues a redraw
    // without loading.
    const bool new_skin = skin != board_skin_ || loading_ticket_ == 0;
    board_skin_ = skin;
    theme_ = material;
    game_kind_ = kind;
    if (new_skin)
        ask_pictures();
    queue_redraw();
}

void MatchTable::draw_story(double top, double bottom)
{
    // Compared with the last accepted edges, not the last call, so small moves add up: from 100, a
    // top of 100.3 is ignored but 100.6 is taken. The call is dropped just when both edges moved
    // by less than the limit.
    if (std::abs(top - story_top_) < MIN_STORY_MOVE && std::abs(bottom - story_bottom_) < MIN_STORY_MOVE)
        return;
    story_top_ = top;
    story_bottom_ = bottom;
    queue_redraw();
}

void MatchTable::set_bounds(const QRectF& bounds)
{
    if (bounds == bounds_)
        return;
    bounds_ = bounds;
    queue_redraw();
}

void MatchTable::draw(Painter& painter)
{
    ++draw_count_;
    QPainter& p = painter.qpainter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    paint_table(p);
    p.restore();
}

void MatchTable::paint_table(QPainter& p)
{
    // The size alone is used; painting starts at (0, 0) whatever the origin of the bounds. The
    // offset dy ties marks placed for a height of 960 to the bottom edge: at H = 1000 the lower
    // studs move from 946 to 986.
    const double W = bounds_.width(), H = bounds_.height();
    const double dy = H - 960;
    // The first surface gives the accent for a skin that is not listed, so the list must not be
    // empty.
    QColor accent = SnakesBoard::SURFACES.first().accent;
    for (const auto& row : SnakesBoard::SURFACES)
        if (row.skin == board_skin_)
            accent = row.accent;
    const QColor brass = A::mix(accent, A::hex("d6ac67"), 0.84);
    const QColor lacquer = A::hex("5b3524");
    const QRectF all(0, 0, W, H);
    box(p, QRectF(4, 96, 532, 850), black(0.36), Qt::transparent, 30, 1);
    box(p, all, A::darken(brass, 0.6), A::lighten(brass, 0.1), 29, 2);
    box(p, all.adjusted(4, 4, -4, -4), A::hex("3b241b"), A::darken(brass, 0.18), 25, 1);
    const QRectF inner = all.adjusted(10, 10, -10, -10);
    box(p, inner, A::lighten(lacquer, 0.055), A::at_alpha(brass, 0.23), 21, 1);
    // With no wood loaded this draws nothing and the lacquer fill beneath stays visible.
    draw_panorama(p, wood_, inner, 1, false);
    if (!story_.isNull()) {
        // The bands fill the space above and below the board: at the default 540 by 960 with edges
        // 100 and 780 they are 90 and 170 high. The minimum heights keep the rectangles positive
        // when the edges leave too little room.
        draw_panorama(p, story_, QRectF(10, 10, W - 20, std::max(60.0, story_top_ - 10)), 0.24, true);
        draw_panorama(p, story_floor_, QRectF(10, story_bottom_, W - 20, std::max(30.0, H - story_bottom_ - 10)),
            0.2, true);
    }
    if (!garden_.isNull()) {
        draw_garden(p, garden_, QRectF(11, 12, W - 22, std::max(0.0, story_top_ - 20)), 0.95);
        // The lower garden starts 129 below the story's bottom edge: 780 gives 909, leaving 39 of
        // a height of 960. When no room is left the height becomes 0 and draw_garden skips it.
        const double lower = story_bottom_ + 129;
        draw_garden(p, garden_, QRectF(11, lower, W - 22, std::max(0.0, H - lower - 12)), 0.85);
    }
    draw_walnut_frame(p, brass);
    // Painted after the pictures, so that its translucent fill darkens them where the board lies.
    // The default edges give a height of 780 - 100 - 32 = 648.
    const QRectF well(5, story_top_, W - 10, std::max(30.0, story_bottom_ - story_top_ - 32));
    box(p, well, A::at_alpha(A::hex("281810"), 0.22), A::at_alpha(A::hex("2b170f"), 0.78), 20, 3);
    line(p, well.topLeft() + QPointF(15, -1), QPointF(well.right() - 15, well.top() - 1), A::at_alpha(A::hex("f1cd92"), 0.35), 1.3);
    for (int i = 0; i <= 6; ++i) {
        QPolygonF grain;
        // Fourteen points run from x = 21 to W - 21. Adding i to the phase shifts the wave from
        // one line to the next, so the seven lines do not repeat each other.
        for (int n = 0; n <= 13; ++n)
            grain.append(QPointF(21 + n * (W - 42) / 13, 830 + dy + 17 * i + 1.5 * std::sin(0.7 * n + i)));
        p.setPen(QPen(A::at_alpha(brass, 0.055), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(grain);
    }
    for (QPointF stud : { QPointF(14, 14), QPointF(W - 14, 14), QPointF(14, 946 + dy), QPointF(W - 14, 946 + dy) }) {
        PaintMarks::disc(p, stud, 3, A::darken(brass, 0.35));
        PaintMarks::disc(p, stud - QPointF(0.5, 0.5), 2, A::lighten(brass, 0.3));
    }
    for (double x : { 7.0, W - 7 })
        line(p, QPointF(x, 125), QPointF(x, H - 46), A::at_alpha(A::lighten(brass, 0.35), 0.23), 0.7);
}

void MatchTable::draw_walnut_frame(QPainter& p, const QColor& brass)
{
    const double W = bounds_.width(), H = bounds_.height();
    for (double x : { 19.0, W - 19 }) {
        box(p, QRectF(x - 5, 38, 10, H - 76), A::hex("281b17"), A::hex("a37346"), 5, 1);
        line(p, QPointF(x - 2, 44), QPointF(x - 2, H - 44), A::at_alpha(A::hex("f1d3a1"), 0.42), 1);
        // Twelve diamonds are spread evenly from y = 76 to H - 76, so their spacing follows the
        // height: about 73.5 at H = 960.
        for (int n = 0; n <= 11; ++n) {
            const double y = 76 + n * (H - 152) / 11;
            const QPointF diamond[4] = { { x, y - 6 }, { x + 3, y }, { x, y + 6 }, { x - 3, y } };
            p.setPen(QPen(A::at_alpha(brass, 0.45), 0.8));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(diamond, 4);
        }
    }
    for (QPointF c : { QPointF(37, 38), QPointF(W - 37, 38), QPointF(37, H - 38), QPointF(W - 37, H - 38) })
        draw_medallion(p, c, brass);
}

void MatchTable::draw_medallion(QPainter& p, QPointF c, const QColor& brass)
{
    PaintMarks::disc(p, c + QPointF(0, 1.4), 14, A::hex("281b17"));
    PaintMarks::disc(p, c, 13, A::hex("785033"));
    PaintMarks::ring(p, c, 12, brass, 1.2);
    // Eight kites stand 45 degrees apart. The vector o points outward and s is o turned by a
    // quarter, so for k = 0 the corners lie at (3, 0), (7, 2.2), (10, 0) and (7, -2.2) from the
    // centre.
    for (int k = 0; k < 8; ++k) {
        const double angle = 2 * std::numbers::pi * k / 8;
        const QPointF o(std::cos(angle), std::sin(angle));
        const QPointF s(-o.y(), o.x());
        const QPointF kite[4] = { c + 3 * o, c + 7 * o + 2.2 * s, c + 10 * o, c + 7 * o - 2.2 * s };
        p.setPen(Qt::NoPen);
        p.setBrush(k % 2 == 0 ? brass : A::hex("ad7e4c"));
        p.drawPolygon(kite, 4);
    }
    PaintMarks::disc(p, c, 2.4, A::hex("5b3524"));
    PaintMarks::ring(p, c, 2.5, A::lighten(brass, 0.3), 0.65);
}

QImage MatchTable::engraved(const QImage& texture)
{
    static QHash<qint64, QImage> cache;
    static auto* lock = new QMutex;
    // A background load and a draw may both ask for prints, so the lookup, the tinting and the
    // insert share one lock. A second caller for the same picture waits and then finds the
    // finished print.
    const QMutexLocker locked(lock);
    // Copies of a QImage share their cache key until one is modified, which is how the print made
    // in load is found again for the copy held in story_.
    const auto found = cache.constFind(texture.cacheKey());
    if (found != cache.constEnd())
        return *found;
    // In this format a scan line is a row of QRgb values with colours not multiplied by alpha, as
    // the cast and the channel arithmetic below require.
    QImage out = texture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = qRgba(std::min(255, int(qRed(row[x]) * 1.12)), int(qGreen(row[x]) * 0.92),
                int(qBlue(row[x]) * 0.6), qAlpha(row[x]));
    }
    return *cache.insert(texture.cacheKey(), out);
}

void MatchTable::draw_panorama(QPainter& p, const QImage& texture, const QRectF& rect, double opacity, bool engraved_look)
{
    if (texture.isNull() || rect.width() <= 0 || rect.height() <= 0)
        return;
    // The larger ratio makes the picture cover the rectangle, and the excess is cropped equally
    // from both sides. A 1000 by 500 picture in a 520 by 90 band gets zoom 0.52 and shows its full
    // width but just the middle 173 rows.
    const double zoom = std::max(rect.width() / texture.width(), rect.height() / texture.height());
    const QSizeF region(rect.width() / zoom, rect.height() / zoom);
    const QRectF source(QPointF((texture.width() - region.width()) / 2, (texture.height() - region.height()) / 2), region);
    p.save();
    p.setOpacity(p.opacity() * opacity);
    p.drawImage(rect, engraved_look ? engraved(texture) : texture, source);
    p.restore();
}

void MatchTable::draw_garden(QPainter& p, const QImage& garden, const QRectF& rect, double opacity)
{
    if (garden.isNull() || rect.height() < 1 || rect.width() <= 0)
        return;
    // Fitted to the width; when the rectangle is too short, the bottom rows are the ones kept. A
    // 1036 by 400 garden in a 518 by 80 rectangle has zoom 0.5, so its last 160 rows are drawn. In
    // a taller rectangle it ends at its own scaled height.
    const double zoom = rect.width() / garden.width();
    const double height = std::min(rect.height(), garden.height() * zoom);
    const double rows = height / zoom;
    p.save();
    p.setOpacity(p.opacity() * opacity);
    p.drawImage(QRectF(rect.x(), rect.y(), rect.width(), height), garden,
        QRectF(0, garden.height() - rows, garden.width(), rows));
    p.restore();
}
