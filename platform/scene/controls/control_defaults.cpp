/*
 * Supplies the fonts and style boxes that controls fall back on, with the control's own overrides
 * tried before the shared defaults. Defaults are built on first request and kept in function-local
 * static maps, fonts under path and pixel size, skins under the slot name. A skin is handed out as
 * a shared pointer to the cached box itself, so a change made to it shows wherever that default is
 * used.
 */
#include "platform/scene/controls/control_defaults.h"

#include "platform/scene/controls/control.h"
#include "platform/draw/font_library.h"
#include "platform/draw/style_box_flat.h"

#include <QHash>

QFont ControlDefaults::regular(int pixel_size) { return cached_font(REGULAR_FONT, pixel_size); }

QFont ControlDefaults::bold(int pixel_size) { return cached_font(BOLD_FONT, pixel_size); }

QFont ControlDefaults::cached_font(const QString& path, int pixel_size)
{
    static QHash<QPair<QString, int>, QFont> fonts;
    const QPair<QString, int> key(path, pixel_size);
    auto it = fonts.find(key);
    if (it == fonts.end())
        it = fonts.insert(key, FontLibrary::font(path, pixel_size));
    return *it;
}

QFont ControlDefaults::font_of(const Control& control, int fallback_size)
{
    if (!control.has_font_override("font"))
        return regular(control.font_size_override("font_size", fallback_size));
    QFont font = control.font_override("font");
    // A font sized in points reports a pixel size of -1 and takes fallback_size, while an override
    // at 24 px stays at 24 unless "font_size" is set. The floor of 1 is there because Qt rejects
    // pixel sizes of zero or less.
    const int own_size = font.pixelSize() > 0 ? font.pixelSize() : fallback_size;
    font.setPixelSize(qMax(1, control.font_size_override("font_size", own_size)));
    return font;
}

std::shared_ptr<StyleBoxFlat> ControlDefaults::skin(const QString& slot)
{
    static QHash<QString, std::shared_ptr<StyleBoxFlat>> skins;
    auto it = skins.find(slot);
    if (it == skins.end())
        it = skins.insert(slot, make_skin(slot));
    return *it;
}

std::shared_ptr<StyleBoxFlat> ControlDefaults::style_of(const Control& control, const QString& slot,
                                                        const QString& fallback_slot)
{
    if (auto own = control.style_override(slot))
        return own;
    if (!fallback_slot.isEmpty())
        if (auto fallback = control.style_override(fallback_slot))
            return fallback;
    // The default is looked up by slot, not fallback_slot, so it still matches the state that was
    // asked for.
    return skin(slot);
}

std::shared_ptr<StyleBoxFlat> ControlDefaults::make_skin(const QString& slot)
{
    // A slot without a branch below, such as "normal" or "panel", keeps this base look.
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(QColor(0x17, 0x26, 0x20));
    box->set_border_color(QColor(0x70, 0x58, 0x3b));
    box->set_border_width_all(1);
    box->set_corner_radius_all(14);
    box->set_content_margin(StyleBoxFlat::Side::Left, 12);
    box->set_content_margin(StyleBoxFlat::Side::Right, 12);
    box->set_content_margin(StyleBoxFlat::Side::Top, 6);
    box->set_content_margin(StyleBoxFlat::Side::Bottom, 6);
    if (slot == "hover") {
        box->set_bg_color(QColor(0x23, 0x35, 0x2b));
    } else if (slot == "pressed") {
        box->set_bg_color(QColor(0x10, 0x1c, 0x17));
    } else if (slot == "disabled") {
        box->set_bg_color(QColor(0x17, 0x26, 0x20, 0x99));
        box->set_border_color(QColor(0x70, 0x58, 0x3b, 0x99));
    } else if (slot == "focus") {
        // The centre stays undrawn so that the ring can be painted over a finished control without
        // covering it, as LineEdit::draw() does.
        box->set_draw_center(false);
        box->set_border_color(accent_color());
        box->set_border_width_all(2);
    } else if (slot == "background") {
        box->set_bg_color(QColor(0x10, 0x1c, 0x17));
        box->set_corner_radius_all(6);
        box->set_content_margin_all(0);
    } else if (slot == "fill") {
        box->set_bg_color(accent_color());
        box->set_border_width_all(0);
        box->set_corner_radius_all(6);
        box->set_content_margin_all(0);
    }
    return box;
}
