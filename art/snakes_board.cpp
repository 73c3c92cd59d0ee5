/*
 * Holds the look of a snakes and ladders board and keeps it painted in one cached picture.
 * configure() takes the transports, skin, theme and seats, drops what was derived from the old
 * ones and marks the picture stale; draw() then shows the cached picture and has a stale one
 * repainted. In a scene tree a repaint runs on a worker with a private copy of the board while the
 * old picture stays up. Generation numbers decide whether a finished paint is still wanted, and
 * pending flags say which skin pictures are still to be decoded.
 */
#include "art/snakes_board.h"

#include "art/collection_art.h"
#include "art/entry_card_art.h"
#include "art/shared_snake_routes.h"
#include "platform/scene/background_work.h"
#include "platform/system/assets.h"
#include "platform/draw/painter.h"
#include "shell/catalog/materials.h"
#include "shell/rules/snakes_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <cmath>

const QString SnakesBoard::WOOD_PATH = QStringLiteral("assets/premium-031/walnut-surface.png");
const QString SnakesBoard::LEGACY_WOOD_PATH = QStringLiteral("assets/wood-table-0281.jpg");
const QString SnakesBoard::EXCLUSIVE_FLOOR_PATH = QStringLiteral("assets/snakes-exclusive-0313.png");
const QString SnakesBoard::COLOR_ATLAS_PATH = QStringLiteral("assets/snakes-color-atlas-0313.png");
const QString SnakesBoard::COLOR_ATLAS_METADATA = QStringLiteral("assets/snakes-color-atlas-0313.json");
const QString SnakesBoard::NATURAL_HEAD_PATH = QStringLiteral("assets/snake-head-real-026.png");

namespace {
// Takes the six hex digits without the leading hash, as the tables below hold them.
QColor c(const char* hex) { return QColor(QString("#") + hex); }
}

const QList<SnakesBoard::Surface> SnakesBoard::SURFACES {
    { "dream", c("123f3d"), c("2d6861"), c("d7b46c") },
    { "persian", c("1a5260"), c("2a7582"), c("e2c88c") },
    { "royal", c("37271f"), c("614832"), c("e6bd72") },
    { "cosmos", c("161d45"), c("303b69"), c("c7b5e7") },
    { "candy", c("ead6c2"), c("f8ece0"), c("786044") },
    { "rose", c("481d34"), c("7b3a52"), c("e9b89e") },
    { "board_zabol", c("473127"), c("745044"), c("d8af7b") },
    { "board_alborz", c("bddbdc"), c("e8f0e9"), c("446978") },
    { "board_kavian", c("352641"), c("61456c"), c("e4c274") },
    { "board_iraj", c("123f60"), c("236b81"), c("d9d6a2") },
    { "board_kiani", c("292422"), c("524330"), c("f1d382") },
    { "board_simorgh", c("153a47"), c("3f6770"), c("c2dec4") },
    { "board_walnut", c("40291d"), c("916135"), c("d8b576") },
};

const QList<SnakesBoard::Garden> SnakesBoard::GARDENS {
    { "dream", c("5b3524"), c("a77347"), c("d6ac67"), c("d4ab75"), c("b78958") },
    { "cosmos", c("62402b"), c("916240"), c("d2af76"), c("cfa56f"), c("ba8b5c") },
    { "candy", c("876443"), c("c9a272"), c("d9bd83"), c("e8c796"), c("cda571") },
};

const QStringList SnakesBoard::SEAT_INKS { "f47780", "47cbb0", "f4bf58", "7d9bf5" };
const QStringList SnakesBoard::SERPENT_COLORS { "1aa6a5", "e26d42", "9b59cf", "dbac35", "327ed6", "4caa4c" };

SnakesBoard::SnakesBoard()
    : transports_(mapping_of(SnakesRules::TRANSPORTS))
{
    palette_ = Materials::palette(app_material_);
    set_cache_off_thread(true);
}

SnakesBoard::~SnakesBoard() = default;

SnakesBoard::Mapping SnakesBoard::mapping_of(const QList<QPair<int, int>>& transports)
{
    Mapping mapping;
    for (const auto& [from, to] : transports)
        mapping.append({ QVariant(from), QVariant(to) });
    return mapping;
}

// A map yields its pairs by ascending start cell, whereas the list version keeps the given order.
// That matters because same_mapping() compares by position.
SnakesBoard::Mapping SnakesBoard::mapping_of(const QMap<int, int>& transports)
{
    Mapping mapping;
    for (auto it = transports.begin(); it != transports.end(); ++it)
        mapping.append({ QVariant(it.key()), QVariant(it.value()) });
    return mapping;
}

int SnakesBoard::as_int(const QVariant& value)
{
    // Text is trimmed before parsing, so " 16 " gives 16; text that isn't a whole number gives 0.
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const int number = value.toString().trimmed().toInt(&ok);
        return ok ? number : 0;
    }
    return value.toInt();
}

// The same pairs in another order count as different. So do a text key and a number key of equal
// value, while the targets are compared by value alone.
bool SnakesBoard::same_mapping(const Mapping& a, const Mapping& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const bool text_key_a = a[i].first.typeId() == QMetaType::QString;
        const bool text_key_b = b[i].first.typeId() == QMetaType::QString;
        if (text_key_a != text_key_b || as_int(a[i].first) != as_int(b[i].first)
            || as_int(a[i].second) != as_int(b[i].second))
            return false;
    }
    return true;
}

bool SnakesBoard::same_aspect(double a, double b)
{
    // NaN never equals itself, so two aspects that aren't finite are treated as the same here;
    // otherwise configure() would redo its work at each call.
    if (!std::isfinite(a) || !std::isfinite(b))
        return std::isfinite(a) == std::isfinite(b);
    return std::abs(a - b) < 1e-6;
}

QList<QPair<int, int>> SnakesBoard::integer_transports() const
{
    QList<QPair<int, int>> list;
    for (const auto& [from, to] : transports_)
        list.append({ as_int(from), as_int(to) });
    return list;
}

QColor SnakesBoard::seat_ink(int color_index)
{
    // An index outside 0 to 3 takes the nearest seat's ink, -1 the first and 9 the last, so the
    // list must keep at least four entries.
    return c(SEAT_INKS.value(std::clamp(color_index, 0, 3)).toLatin1().constData());
}

// Repeated calls with unchanged arguments return at once and keep the painted picture. The
// revision test lets the first call through even when its arguments equal the defaults, and a
// changed glyph aspect is enough to force the rest.
void SnakesBoard::configure(const Mapping& mapping, const QString& board_skin, const QString& theme,
    const QList<int>& seats)
{
    if (configuration_revision_ > 0 && same_mapping(mapping, transports_) && board_skin == surface_
        && theme == app_material_ && seats == pawn_colors_ && same_aspect(painted_aspect_, glyph_aspect_))
        return;
    painted_aspect_ = glyph_aspect_;
    transports_ = mapping;
    surface_ = board_skin;
    table_pending_ = true;
    wood_pending_ = true;
    // In a tree the paint decodes them, on the worker that paints the copy.
    if (!tree())
        load_skin_pictures();
    app_material_ = theme;
    palette_ = Materials::palette(theme);
    if (exclusive_floor_.isNull() && Assets::exists(EXCLUSIVE_FLOOR_PATH))
        exclusive_floor_ = Assets::load_image(EXCLUSIVE_FLOOR_PATH);
    load_colorful_heads();
    const QStringList cells { "cell_walnut", "cell_honey", "cell_ivory" };
    const QStringList heads { "head_emerald", "head_copper", "head_ivory" };
    for (int i = 0; i < 3; ++i) {
        cell_textures_[i] = EntryCardArt::texture(cells[i]);
        head_textures_[i] = EntryCardArt::texture(heads[i]);
    }
    pawn_colors_ = seats;
    ++configuration_revision_;
    // Emptied before the loop below refills the serpent shapes; entries left from the former
    // mapping would otherwise stay under their start cells. Only transports that go down get a
    // shape, stored by the cell they start from.
    boxes_.clear();
    serpent_geometry_.clear();
    visual_transport_cache_.clear();
    failed_plans_.clear();
    for (const auto& [from, to] : integer_transports())
        if (to < from)
            serpent_geometry_.insert(from, snake_geometry(from, to));
    invalidate_cache();
}

// A skin's table and surface pictures decode for longer than a frame lasts.
void SnakesBoard::load_skin_pictures()
{
    if (table_pending_) {
        collection_table_ = CollectionArt::texture("snakes", surface_);
        // Cleared even if no picture was found, so a skin without one isn't looked up again at
        // each paint.
        table_pending_ = false;
    }
    if (!wood_pending_)
        return;
    wood_pending_ = false;
    // The skin's own surface comes first, then the walnut file, then the older wood. With none of
    // them the wood already held stays in use, along with its walnut flag.
    const QImage surface = CollectionArt::texture("surface", surface_);
    if (!surface.isNull()) {
        wood_texture_ = surface;
        wood_is_walnut_ = false;
    } else if (Assets::exists(WOOD_PATH)) {
        wood_texture_ = Assets::load_image(WOOD_PATH);
        wood_is_walnut_ = true;
    } else if (Assets::exists(LEGACY_WOOD_PATH)) {
        wood_texture_ = Assets::load_image(LEGACY_WOOD_PATH);
        wood_is_walnut_ = false;
    }
}

// Pictures the copy decoded for the skin the board still wears are kept, unless
// one was set meanwhile.
void SnakesBoard::adopt_skin_pictures(const SnakesBoard& copy)
{
    // If the skin changed from "royal" to "candy" during the paint, the copy holds the royal
    // pictures. Taking them would clear the pending flags and leave candy with the wrong table.
    if (copy.surface_ != surface_)
        return;
    if (table_pending_ && !copy.table_pending_) {
        collection_table_ = copy.collection_table_;
        table_pending_ = false;
    }
    if (wood_pending_ && !copy.wood_pending_) {
        wood_texture_ = copy.wood_texture_;
        wood_is_walnut_ = copy.wood_is_walnut_;
        wood_pending_ = false;
    }
}

// Decoding the pictures would hold up the app's first frame, and the board
// is seldom the first thing shown.
void SnakesBoard::ready()
{
    if (!start_pictures_wanted_) {
        start_pictures_wanted_ = true;
        // The worker's function captures nothing and returns its images by value; the board's
        // fields change only in the delivery.
        BackgroundWork::run<StartPictures>(this, [] { return decode_start_pictures(); },
            [this](StartPictures pictures) { adopt_start_pictures(pictures); });
    }
    if (is_visible_in_tree())
        queue_redraw();
}

SnakesBoard::StartPictures SnakesBoard::decode_start_pictures()
{
    StartPictures pictures;
    if (Assets::exists(NATURAL_HEAD_PATH))
        pictures.natural_head = Assets::load_image(NATURAL_HEAD_PATH);
    if (Assets::exists(WOOD_PATH)) {
        pictures.wood = Assets::load_image(WOOD_PATH);
        pictures.wood_is_walnut = true;
    } else if (Assets::exists(LEGACY_WOOD_PATH)) {
        pictures.wood = Assets::load_image(LEGACY_WOOD_PATH);
    }
    if (Assets::exists(EXCLUSIVE_FLOOR_PATH))
        pictures.exclusive_floor = Assets::load_image(EXCLUSIVE_FLOOR_PATH);
    // The atlas is decoded only once its rectangles have proved readable, as it is of no use
    // without them.
    if (const auto rects = colorful_head_rects()) {
        pictures.head_rects = *rects;
        pictures.head_atlas = Assets::load_image(COLOR_ATLAS_PATH);
    }
    return pictures;
}

// Only what is still missing: a picture set meanwhile stays.
void SnakesBoard::adopt_start_pictures(const StartPictures& pictures)
{
    if (natural_head_.isNull())
        natural_head_ = pictures.natural_head;
    if (wood_texture_.isNull() && !pictures.wood.isNull()) {
        wood_texture_ = pictures.wood;
        wood_is_walnut_ = pictures.wood_is_walnut;
    }
    if (exclusive_floor_.isNull())
        exclusive_floor_ = pictures.exclusive_floor;
    // Heads are held as a full set of six or not at all, so the size tells whether they are
    // loaded.
    if (colorful_heads_.size() != 6 && !pictures.head_atlas.isNull())
        set_colorful_heads(pictures.head_atlas, pictures.head_rects);
}

// The direct way for a paint that can't wait for the worker started by ready(). It decodes just
// what is still missing, and a delivery that comes later finds the fields filled and leaves them
// alone.
void SnakesBoard::load_start_pictures()
{
    StartPictures pictures;
    if (natural_head_.isNull() && Assets::exists(NATURAL_HEAD_PATH))
        pictures.natural_head = Assets::load_image(NATURAL_HEAD_PATH);
    if (wood_texture_.isNull()) {
        if (Assets::exists(WOOD_PATH)) {
            pictures.wood = Assets::load_image(WOOD_PATH);
            pictures.wood_is_walnut = true;
        } else if (Assets::exists(LEGACY_WOOD_PATH)) {
            pictures.wood = Assets::load_image(LEGACY_WOOD_PATH);
        }
    }
    if (exclusive_floor_.isNull() && Assets::exists(EXCLUSIVE_FLOOR_PATH))
        pictures.exclusive_floor = Assets::load_image(EXCLUSIVE_FLOOR_PATH);
    adopt_start_pictures(pictures);
    load_colorful_heads();
}

// The picture is painted at the first draw after this, so several repaints in
// one frame cost one paint and only the newest request is ever painted.
void SnakesBoard::invalidate_cache()
{
    // Each request gets a new number, by which a paint already under way is recognised as out of
    // date when it ends.
    ++cache_generation_;
    paint_pending_ = true;
    queue_redraw();
}

// Paints on the calling thread if the picture is stale or absent, and otherwise returns it as it
// is. The reference is to the board's own image, which the next paint overwrites.
const QImage& SnakesBoard::board_picture()
{
    if (!paint_pending_ && !picture_.isNull())
        return picture_;
    load_skin_pictures();
    // Must come before painting, or the picture would be cached without them.
    if (start_pictures_wanted_)
        load_start_pictures();
    const QSize pixels(int(WIDTH * CACHE_DENSITY), int(HEIGHT * CACHE_DENSITY));
    if (picture_.size() != pixels)
        picture_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // The image is reused when its size fits, so the last paint has to be wiped first.
    picture_.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is announced and handed out. The
        // scale lets paint_board() work in board units whatever the density.
        QPainter painter(&picture_);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.scale(CACHE_DENSITY, CACHE_DENSITY);
        paint_board(painter);
    }
    // Cleared before the signal, so a listener that asks for the picture gets this one and doesn't
    // start another paint.
    paint_pending_ = false;
    emit repainted();
    return picture_;
}

// A copy holds everything the paint reads, so the worker shares nothing the
// board goes on changing; its own caches fill as it paints.
std::unique_ptr<SnakesBoard> SnakesBoard::painting_copy() const
{
    // The picture itself isn't copied, so the copy's board_picture() has none and is bound to
    // paint. The pending flags do go along, which moves the decoding of skin pictures to the
    // worker. A new field that paint_board() reads must be added here, or background paints will
    // use its default.
    auto copy = std::make_unique<SnakesBoard>();
    copy->transports_ = transports_;
    copy->surface_ = surface_;
    copy->app_material_ = app_material_;
    copy->palette_ = palette_;
    copy->pawn_colors_ = pawn_colors_;
    copy->glyph_aspect_ = glyph_aspect_;
    copy->painted_aspect_ = painted_aspect_;
    copy->configuration_revision_ = configuration_revision_;
    copy->wood_texture_ = wood_texture_;
    copy->wood_is_walnut_ = wood_is_walnut_;
    copy->collection_table_ = collection_table_;
    copy->table_pending_ = table_pending_;
    copy->wood_pending_ = wood_pending_;
    copy->exclusive_floor_ = exclusive_floor_;
    copy->natural_head_ = natural_head_;
    copy->cell_textures_ = cell_textures_;
    copy->head_textures_ = head_textures_;
    copy->colorful_heads_ = colorful_heads_;
    copy->serpent_geometry_ = serpent_geometry_;
    copy->visual_transport_cache_ = visual_transport_cache_;
    copy->failed_plans_ = failed_plans_;
    return copy;
}

void SnakesBoard::paint_in_background()
{
    // The paint in progress already answers the newest request, so frames drawn meanwhile start
    // nothing more.
    if (background_generation_ == cache_generation_)
        return;
    // One paint at a time; a newer request is painted when this one is taken up.
    if (background_generation_ != 0)
        return;
    const int generation = cache_generation_;
    background_generation_ = generation;
    std::shared_ptr<SnakesBoard> copy = painting_copy();
    SnakesBoard* painter = copy.get();
    // The board may be destroyed before the paint is delivered; the guarded pointer is then null
    // and the result is dropped.
    QPointer<SnakesBoard> self(this);
    // The copy is let go on the UI thread, by the delivery, which keeps it.
    BackgroundWork::run<QImage>(this, [painter] { return painter->board_picture(); },
        [self, generation, copy](QImage picture) {
            if (!self)
                return;
            // Zero means that no paint is running. It has to be set before the redraw below, or
            // the next request would be turned away.
            self->background_generation_ = 0;
            self->adopt_skin_pictures(*copy);
            // If paint 7 ends after request 8 came in, its picture is dropped and the paint stays
            // pending; the redraw below then starts number 8. Skin pictures it decoded are kept
            // either way, provided the skin is the same.
            if (generation == self->cache_generation_) {
                self->picture_ = picture;
                self->paint_pending_ = false;
                emit self->repainted();
            }
            self->queue_redraw();
        });
}

void SnakesBoard::draw(Painter& painter)
{
    if (paint_pending_ && tree() && !picture_.isNull())
        paint_in_background();
    // Tested again after the call above, so a paint delivered by then is shown at once. A board
    // outside a tree, or one with no picture yet, has nothing older to show and paints here,
    // holding up the caller.
    const QImage& picture = paint_pending_ && tree() && !picture_.isNull() ? picture_ : board_picture();
    QPainter& p = painter.qpainter();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRectF(0, 0, WIDTH, HEIGHT), picture);
    p.restore();
}

void SnakesBoard::set_colorful_heads(const QImage& atlas, const QList<QRectF>& rects)
{
    colorful_heads_.clear();
    // The old heads are already gone at this point, so a bad atlas or list leaves the board with
    // none.
    if (atlas.isNull() || rects.size() != 6)
        return;
    for (const QRectF& rect : rects) {
        // Rounds outward to whole pixels: x 10.4 with width 20 becomes 10 to 31. A rectangle at
        // the atlas edge can thereby grow out of it and be refused.
        const QRect region = rect.toAlignedRect();
        if (rect.width() > 0 && rect.height() > 0 && atlas.rect().contains(region))
            colorful_heads_.append({ atlas.copy(region) });
    }
    // One refused rectangle discards them all, since the heads after it would have moved to the
    // wrong index.
    if (colorful_heads_.size() != 6)
        colorful_heads_.clear();
}

// Checks the form of the metadata: six entries of four numbers each, read as x, y, width and
// height. One malformed entry rejects the whole list; whether the areas fit the atlas is left to
// set_colorful_heads().
std::optional<QList<QRectF>> SnakesBoard::colorful_head_rects()
{
    if (!Assets::exists(COLOR_ATLAS_PATH) || !Assets::exists(COLOR_ATLAS_METADATA))
        return std::nullopt;
    const QJsonObject description = QJsonDocument::fromJson(Assets::read(COLOR_ATLAS_METADATA)).object();
    const QJsonArray heads = description.value("heads").toArray();
    if (heads.size() != 6)
        return std::nullopt;
    QList<QRectF> rects;
    for (const QJsonValue& head : heads) {
        const QJsonArray r = head.toArray();
        if (r.size() != 4)
            return std::nullopt;
        for (const QJsonValue& v : r)
            if (!v.isDouble())
                return std::nullopt;
        rects.append(QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble()));
    }
    return rects;
}

bool SnakesBoard::load_colorful_heads()
{
    // A full set is never read again. While the files are missing or invalid, each call tries them
    // anew.
    if (colorful_heads_.size() == 6)
        return true;
    const auto rects = colorful_head_rects();
    if (!rects)
        return false;
    set_colorful_heads(Assets::load_image(COLOR_ATLAS_PATH), *rects);
    return colorful_heads_.size() == 6;
}

// An empty route means that the file offers no usable line for this pair.
VisualRoute SnakesBoard::shared_transport_points(int from, int to) { return SharedSnakeRoutes::lookup(from, to); }
