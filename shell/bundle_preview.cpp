/*
 * Builds a small table scene from a collection's items and fits it to the control's size. ready()
 * reads items once, through kind_slots(), and creates the child nodes, so items must be filled
 * before then. lay_out() then places those nodes, and runs again on each resize without rebuilding
 * them.
 */
#include "shell/bundle_preview.h"

#include "art/die.h"
#include "art/pawn.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/system/assets.h"
#include "shell/catalog/cosmetics.h"
#include "shell/material_background.h"
#include "shell/material_board.h"

#include <algorithm>

const QColor BundlePreview::PAWN_TINTS[4] = {
    QColor(0x47, 0xcb, 0xb0), QColor(0xf4, 0xbf, 0x58), QColor(0xf4, 0x77, 0x80), QColor(0x7d, 0x9b, 0xf5),
};

// Fractions of the board's side, measured from its top left corner, in the same order as
// PAWN_TINTS.
const QPointF BundlePreview::YARDS[4] = { { 0.19, 0.22 }, { 0.81, 0.22 }, { 0.19, 0.82 }, { 0.81, 0.82 } };

BundlePreview::BundlePreview()
{
    set_mark("cosmetic_preview");
    set_pointer_mode(PointerMode::Ignore);
}

QHash<QString, QString> BundlePreview::kind_slots() const
{
    QHash<QString, QString> made;
    for (const QJsonObject& item : items) {
        const QString id = item.value("id").toString();
        // An item without an id is skipped, and one without a type counts as a board.
        if (!id.isEmpty())
            made.insert(item.value("type").toString("board"), id);
    }
    return made;
}

QRectF BundlePreview::board_square(QSizeF size)
{
    const double w = std::max(0.0, size.width());
    const double h = std::max(0.0, size.height());
    // The margins are totals for both sides: a 328 by 218 control leaves 300 by 200, so the side
    // is 200 and the square starts at (64, 9).
    const double side = std::max(0.0, std::min(w - SIDE_MARGIN, h - TOP_MARGIN));
    return QRectF((w - side) / 2, (h - side) / 2, side, side);
}

void BundlePreview::ready()
{
    Control::ready();
    // A second call must not add another set of children.
    if (m_built)
        return;
    m_built = true;
    const QHash<QString, QString> slot = kind_slots();
    // A kind the collection lacks falls back to a fixed id here and below, so the table is
    // complete even for a single item.
    const QString theme = slot.value("theme", "theme_classic");

    m_surface = new MaterialBackground();
    m_surface->set_name("Surface");
    m_surface->set_theme_id(theme);
    add_child(m_surface);

    const QString board_path = Cosmetics::asset("board", slot.value("board", "dream"));
    QImage board = Assets::load_image(board_path);
    if (!board.isNull() && MaterialBoard::has_finish(theme))
        board = MaterialBoard::apply(board, theme);
    // Without an image the node is still made with an empty texture, because lay_out() uses
    // m_board unchecked.
    m_board = new TextureRect(board.isNull() ? Texture() : Texture(board));
    m_board->set_name("Board");
    m_board->set_stretch(TextureRect::Stretch::KeepAspectCentered);
    m_board->set_ignore_texture_size(true);
    m_board->set_pointer_mode(PointerMode::Ignore);
    m_board->set_mark("texture_path", board_path);
    add_child(m_board);

    for (int i = 0; i < 4; ++i) {
        m_pawns[i] = new Pawn();
        m_pawns[i]->set_name(QStringLiteral("Pawn%1").arg(i));
        m_pawns[i]->set_skin_id(slot.value("pawn", "pawn_classic"));
        m_pawns[i]->set_tint(PAWN_TINTS[i]);
        m_pawns[i]->set_animated(false);
        add_child(m_pawns[i]);
    }

    m_die = new Die();
    m_die->set_name("Die");
    m_die->set_skin(slot.value("dice", "dice_classic"));
    m_die->show_value(5);
    add_child(m_die);

    // The avatar alone has no fallback, so m_avatar stays null without one and lay_out() has to
    // test it.
    if (slot.contains("avatar")) {
        const QString path = Cosmetics::asset("avatar", slot.value("avatar"));
        m_avatar = new TextureRect(path.isEmpty() ? Texture() : Texture::load(path));
        m_avatar->set_name("Avatar");
        m_avatar->set_stretch(TextureRect::Stretch::KeepAspectCentered);
        m_avatar->set_ignore_texture_size(true);
        m_avatar->set_pointer_mode(PointerMode::Ignore);
        m_avatar->set_mark("texture_path", path);
        add_child(m_avatar);
    }
    lay_out();
}

void BundlePreview::lay_out()
{
    // A resize can arrive before ready(), while the node pointers are still null.
    if (!m_built)
        return;
    const QRectF square = board_square(size());
    m_surface->set_rect(QRectF(QPointF(), size()));
    m_board->set_rect(square);
    for (int i = 0; i < 4; ++i) {
        // Positions and scales follow the side: at 540 the second pawn sits at (437.4, 118.8) from
        // the corner with scale 1, and at 270 both halve.
        m_pawns[i]->set_position(square.topLeft() + QPointF(square.width() * YARDS[i].x(), square.width() * YARDS[i].y()));
        m_pawns[i]->set_scale(square.width() / 540);
    }
    m_die->set_position(square.center());
    m_die->set_scale(square.width() / 480);
    // Fixed in size whatever the board's scale: 47 square, 8 from the right edge and 6 from the
    // top.
    if (m_avatar)
        m_avatar->set_rect(QRectF(size().width() - 55, 6, 47, 47));
}
