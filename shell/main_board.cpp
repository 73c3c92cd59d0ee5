/*
 * Lays out the match table for the ludo and the snakes board and puts the pawns on it. build_board
 * makes the nodes once; configure_game_board works out scale, place and skin from the window size.
 * Pawns and both boards are children of board, so their points are in board units, and
 * board_screen_point turns such a point into one outside it. sync_pawns keeps a fixed order:
 * layout, then each pawn at rest, then spreading the pawns that share a cell.
 */
#include "shell/main.h"

#include "art/collection_art.h"
#include "art/die.h"
#include "art/match_table.h"
#include "art/snakes_board.h"
#include "art/pawn.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/system/assets.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/texture_rect.h"
#include "shell/catalog/cosmetics.h"
#include "shell/ludo_board_picture.h"
#include "shell/rules/rules.h"
#include "shell/rules/snakes_rules.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {
constexpr double BOARD_UNITS = 800;
const QRectF LUDO_PICTURE_REGION(16, 8, 768, 792);
// Scales the cut-out from board units to the texture's pixels. A picture 1600 wide gives k = 2 and
// the region (32, 16, 1536, 1584); a texture of zero width falls back to k = 1.
QRectF picture_region(const Texture& texture)
{
    const double k = texture.width() > 0 ? texture.width() / BOARD_UNITS : 1.0;
    return QRectF(LUDO_PICTURE_REGION.topLeft() * k, LUDO_PICTURE_REGION.size() * k);
}
}

void Main::build_board()
{
    add_child(match_frame);
    board->set_position(BOARD_ORIGIN);
    board->set_scale(BOARD_SCALE);
    add_child(board);

    board_art = new TextureRect;
    board_art->set_name(QStringLiteral("BoardArt"));
    board_art->set_pointer_mode(Control::PointerMode::Ignore);
    board_art->set_stretch(TextureRect::Stretch::Scale);
    board_art->set_ignore_texture_size(true);
    board_art->set_rect(LUDO_PICTURE_REGION);
    board_art->set_cache_off_thread(true);
    board->add_child(board_art);
    snakes_board->set_visible(false);
    board->add_child(snakes_board);

    for (int k = 0; k < 4; ++k) {
        QList<Pawn*> seat;
        for (int n = 0; n < 4; ++n) {
            auto* pawn = new Pawn;
            pawn->set_name(QStringLiteral("Pawn%1_%2").arg(k).arg(n));
            pawn->set_number(fa(n + 1));
            pawn->set_font(bold);
            pawn->set_tint(PALETTE[k]);
            pawn->set_visible(false);
            board->add_child(pawn);
            seat << pawn;
        }
        pawns << seat;
    }
}

Pawn* Main::pawn_at(int seat, int n) const
{
    if (seat < 0 || seat >= pawns.size() || n < 0 || n >= pawns[seat].size())
        return nullptr;
    return pawns[seat][n];
}

QPointF Main::pawn_point(int seat, int position, int pawn) const
{
    const int colour = seat_color(seat);
    return is_snakes() ? SnakesRules::point(colour, position, pawn) : Rules::point(colour, position, pawn);
}

// One factor serves both axes because configure_game_board scales the board evenly.
QPointF Main::board_screen_point(QPointF at) const { return board->position() + at * board->scale().x(); }

int Main::seat_color(int seat) const { return game.color_of(seat); }

QColor Main::seat_tint(int seat) const { return PALETTE.value(std::clamp(seat_color(seat), 0, 3)); }

QJsonObject Main::seat_identity(int seat) const
{
    if (online->enabled)
        return online->net->room().seat(seat).json();
    // Offline, seat 0 alone takes its looks from the account; other seats get an empty object, and
    // callers then fall back to the classic pawn and die.
    if (seat != 0)
        return {};
    const QJsonObject profile = online->net->account().profile();
    return QJsonObject { { "pawnSkin", Cosmetics::equipped(profile, "pawn") },
        { "avatarId", Cosmetics::equipped(profile, "avatar") }, { "diceSkin", Cosmetics::equipped(profile, "dice") } };
}

QString Main::board_skin() const { return THEMES.value(std::clamp(theme_index, 0, int(THEMES.size()) - 1)); }

void Main::configure_game_board()
{
    const bool snakes = is_snakes();
    write_kind_texts();
    board_art->set_visible(!snakes);
    snakes_board->set_visible(snakes);

    const QSizeF v = visible_size();
    const double h = shown_board_height();
    const double w = snakes ? (CollectionArt::BOARDS.contains(board_skin()) ? 784 : 730) : 768;
    // The reserve above the board grows by 35 for each 100 of height beyond the design. The scale
    // below is the tighter of two fits: a width of 540 gives a ludo board (540 - 4) / 768, about
    // 0.7, unless the height allows less.
    const double t = 96 + 0.35 * std::max(0.0, v.height() - DESIGN_HEIGHT);
    double s = std::max(0.05, std::min((v.width() - 4) / w, (v.height() - t - 240) / h));
    double top = (v.height() - h * s) / 2;
    // On snakes, board row 28 should not rise above y = 202. Row 846 stays where it is and the
    // board shrinks towards it: with that row at 856.4 the scale becomes (856.4 - 202) / 818 =
    // 0.8, top is 179.6, and row 28 falls exactly on 202.
    if (snakes && top + 28 * s < 202) {
        const double furniture_bottom = top + 846 * s;
        const double shrunk = std::max(0.05, std::min(s, (furniture_bottom - 202) / 818));
        s = shrunk;
        top = furniture_bottom - 846 * s;
    }
    board->set_scale(s);
    board->set_position(v.width() / 2 - BOARD_UNITS / 2 * s, top);

    match_frame->configure(board_skin(), app_theme, snakes ? QStringLiteral("snakes") : QStringLiteral("ludo"));

    status_label->set_size(226, 30);
    status_label->set_font_size_override("font_size", 16);
    status_label->set_ellipsis(true);

    if (!snakes) {
        // Until the new picture is made the board keeps the one it shows.
        const QString skin = board_skin();
        const QString key = skin + QLatin1Char('|') + app_theme;
        // The key joins skin and theme, so a mere resize asks for nothing once a picture is set.
        if (key != board_art_skin || board_art->texture().is_null()) {
            board_art_skin = key;
            // The picture may arrive late, so the callback checks that the node still lives and
            // that the key is still wanted. If the skin changes from A to B first, A's picture is
            // dropped.
            QPointer<TextureRect> art = board_art;
            LudoBoardPicture::request(this, skin, app_theme, [this, art, key](const Texture& picture) {
                if (!art || board_art_skin != key || picture.is_null())
                    return;
                art->set_texture(picture);
                art->set_region(picture_region(picture));
            });
        }
    } else {
        snakes_board->set_glyph_aspect(1);
        const SnakesBoard::Mapping mapping = game.transports ? SnakesBoard::mapping_of(*game.transports)
                                                             : SnakesBoard::mapping_of(SnakesRules::TRANSPORTS);
        snakes_board->configure(mapping, board_skin(), app_theme, game.colors.isEmpty() ? QList<int> { 0, 1, 2, 3 } : game.colors);
    }

    const QPointF c = match_die_center();
    status_label->set_position(157, c.y() + 64);
    if (!die_sprite->running())
        die_sprite->set_position(c);
    const QPointF extra = match_extra();
    roll_button->set_rect(QRectF(c.x() - extra.x() / 2 - 50, c.y() - 50, 100, 100));
}

void Main::place_pawn_at_rest(int seat, int n)
{
    Pawn* pawn = pawn_at(seat, n);
    if (!pawn)
        return;
    const bool departed = seat_identity(seat).value("departed").toBool(false);
    const bool shown = game.has_pawn(seat, n) && !departed;
    pawn->set_visible(shown);
    if (!shown) {
        pawn->set_selectable(false);
        return;
    }
    const QString skin = seat_identity(seat).value("pawnSkin").toString();
    pawn->set_skin_id(skin.isEmpty() ? QStringLiteral("pawn_classic") : skin);
    pawn->set_tint(seat_tint(seat));
    const int progress = game.token(seat, n, 0);
    const QPointF at = pawn_point(seat, progress, n);
    pawn->set_position(at);
    pawn->set_hop(0);
    // The finish is tested first, so a pawn that is home shrinks to 0.56 on either board.
    pawn->set_scale(progress == game_finish() ? 0.56 : (is_snakes() ? 0.8 : 1.0));
    pawn->set_z_index(10 + int(at.y()));
}

// Works from the resting state: it reads the visibility set by place_pawn_at_rest and rewrites
// place, scale and depth just for cells holding two or more pawns.
void Main::fan_out_shared_cells()
{
    QMap<int, QList<QPair<int, int>>> groups;
    for (int k = 0; k < game.seat_count() && k < 4; ++k) {
        for (int n = 0; n < game.pawn_count(k) && n < 4; ++n) {
            Pawn* pawn = pawn_at(k, n);
            if (!pawn || !pawn->is_visible())
                continue;
            const int progress = game.token(k, n, 0);
            if (is_snakes()) {
                if (progress >= 1 && progress <= SnakesRules::FINISH)
                    groups[progress] << qMakePair(k, n);
            } else if (progress >= 0 && progress <= Rules::LAST_TRACK) {
                // Progress counts from each colour's own start, 13 cells apart, so it is turned
                // into a shared cell number. Colour 1 at progress 5 and colour 0 at progress 18
                // both come to 18 before the modulo.
                groups[(13 * seat_color(k) + progress) % Rules::TRACK_LENGTH] << qMakePair(k, n);
            }
        }
    }
    for (const auto& group : std::as_const(groups)) {
        const int c = int(group.size());
        if (c < 2)
            continue;
        const double scale = std::max(0.65, 1 - 0.07 * c);
        for (int i = 0; i < c; ++i) {
            Pawn* pawn = pawn_at(group[i].first, group[i].second);
            // The base is taken from the token again, not from the pawn's present place, so
            // repeated calls do not add up the offsets.
            const QPointF base = pawn_point(group[i].first, game.token(group[i].first, group[i].second, 0),
                group[i].second);
            // Three pawns get x offsets -12, 0 and 12 and y offsets -3, 3 and -3, which keeps the
            // group centred on its cell sideways.
            const QPointF at = base + QPointF((i - (c - 1) / 2.0) * 12, i % 2 == 0 ? -3 : 3);
            pawn->set_position(at);
            pawn->set_scale(scale);
            pawn->set_z_index(10 + int(at.y()));
        }
    }
}

void Main::sync_pawns()
{
    configure_game_board();
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < 4; ++n)
            place_pawn_at_rest(k, n);
    fan_out_shared_cells();
}

QList<QPointF> Main::transport_route(int from, int to) const { return snakes_board->transport_points(from, to).points(); }
