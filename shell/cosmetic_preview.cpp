/*
 * Builds a small live scene for one cosmetic and fits it to the control's size. The owner sets
 * kind and item_id before ready(), which reads them once to create the children; later changes to
 * them are not picked up. Only the members of the chosen kind become non-null, and lay_out() uses
 * that to decide what to place, both after building and on each resize.
 */
#include "shell/cosmetic_preview.h"

#include "art/die.h"
#include "art/pawn.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/panel.h"
#include "shell/catalog/materials.h"
#include "shell/material_background.h"

#include <algorithm>
#include <memory>

// The same four colours in the same order as CollectionPaths::COLORS, one for each pawn shown.
const QColor CosmeticPreview::PAWN_TINTS[4] = {
    QColor(0xf4, 0x77, 0x80), QColor(0x47, 0xcb, 0xb0), QColor(0xf4, 0xbf, 0x58), QColor(0x7d, 0x9b, 0xf5),
};

CosmeticPreview::CosmeticPreview()
{
    set_mark("cosmetic_preview");
    set_pointer_mode(PointerMode::Ignore);
}

void CosmeticPreview::ready()
{
    Control::ready();
    // Keeps a repeated ready() from adding a second set of children.
    if (m_built)
        return;
    m_built = true;
    if (kind == QLatin1String("theme")) {
        m_surface = new MaterialBackground();
        m_surface->set_name("Surface");
        m_surface->set_theme_id(item_id);
        add_child(m_surface);
        const MaterialPalette palette = Materials::palette(item_id);
        const QColor fills[2] = { palette.surface, palette.accent };
        for (int i = 0; i < 2; ++i) {
            auto box = std::make_shared<StyleBoxFlat>();
            box->set_bg_color(fills[i]);
            box->set_border_color(palette.edge);
            box->set_border_width_all(1);
            box->set_corner_radius_all(14);
            box->set_shadow_size(5);
            box->set_shadow_color(QColor(0, 0, 0, 51));
            m_cards[i] = new Panel();
            m_cards[i]->set_name(QStringLiteral("Card%1").arg(i));
            m_cards[i]->set_style_override("panel", box);
            m_cards[i]->set_pointer_mode(PointerMode::Ignore);
            add_child(m_cards[i]);
        }
    } else if (kind == QLatin1String("pawn")) {
        for (int i = 0; i < 4; ++i) {
            m_pawns[i] = new Pawn();
            m_pawns[i]->set_name(QStringLiteral("Pawn%1").arg(i));
            m_pawns[i]->set_skin_id(item_id);
            m_pawns[i]->set_tint(PAWN_TINTS[i]);
            m_pawns[i]->set_animated(false);
            add_child(m_pawns[i]);
        }
    } else {
        m_die = new Die();
        m_die->set_name("Die");
        m_die->set_skin(item_id);
        m_die->show_value(5);
        add_child(m_die);
    }
    // A resize before this point found no children to place, so the first layout has to happen
    // here.
    lay_out();
}

void CosmeticPreview::lay_out()
{
    const double w = std::max(0.0, size().width());
    const double h = std::max(0.0, size().height());
    if (m_surface)
        m_surface->set_rect(QRectF(0, 0, w, h));
    // Both cards are created together, so checking the first covers the second.
    if (m_cards[0]) {
        m_cards[0]->set_rect(QRectF(24, 23, std::max(0.0, w - 48), 58));
        m_cards[1]->set_rect(QRectF(24, 95, 0.55 * w, 37));
    }
    // The tighter side decides, up to 1.15: a 288 by 92 control gives 1.0, and one of 576 by 92
    // still gives 1.0.
    const double pawn_scale = std::min({ 1.15, w / 288, h / 92 });
    for (int i = 0; i < 4; ++i) {
        if (!m_pawns[i])
            continue;
        // Centres each pawn in its quarter of the width: at 288 they stand at 36, 108, 180 and
        // 252.
        m_pawns[i]->set_position(w * (i + 0.5) / 4, 0.65 * h);
        m_pawns[i]->set_scale(pawn_scale);
    }
    if (m_die) {
        m_die->set_position(w / 2, h / 2);
        // Only the height sets the die's size: 130 gives 2.0, and from 136.5 upward it stays at
        // 2.1.
        m_die->set_scale(std::min(2.1, h / 65));
    }
}
