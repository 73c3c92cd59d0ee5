/*
 * Applies themes to a running Main and checks which colours and style boxes its controls end up
 * with. MaterialTheme::colorize() maps the fixed design colours to palette roles, and
 * apply_app_theme() carries that mapping over the scene. Marks and special surfaces let some
 * controls keep their own look. Pure colour mapping is tested first, without a scene, and the rest
 * works through MainFixture, which also saves pictures.
 */
#include "main_fixture.h"

#include "platform/scene/controls/button.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/draw/style_box_flat.h"
#include "shell/material_background.h"
#include "shell/material_theme.h"
#include "shell/catalog/materials.h"
#include "shell/wood_confirmation.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// Surface, ink, muted and edge get distinct fixed values, so a result shows which role was picked.
// Background and accent are left to the test because the outcome can turn on them.
MaterialPalette palette_with(QColor bg, QColor accent)
{
    MaterialPalette p;
    p.bg = bg;
    p.surface = QColor(0x20, 0x30, 0x40);
    p.ink = QColor(0x11, 0x22, 0x33);
    p.muted = QColor(0x44, 0x55, 0x66);
    p.accent = accent;
    p.edge = QColor(0x77, 0x88, 0x99);
    return p;
}

QColor alpha(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}
}

TEST(ThemeColorize, DesignColoursTakeTheirRoles)
{
    const MaterialPalette dark = palette_with(QColor(0x10, 0x10, 0x10), Qt::white);
    const MaterialPalette light = palette_with(QColor(0xf0, 0xf0, 0xf0), Qt::black);
    // A design colour changes to its role and keeps its alpha, as the half-transparent muted row
    // shows. Black becomes the background only when opaque. The pink 0xffb3b6 stays on a dark
    // background but becomes a deep red on a light one, and a colour with no role passes through
    // unchanged.
    const struct {
        QColor in;
        MaterialPalette palette;
        QColor out;
    } cases[] = {
        { QColor(0xf7, 0xee, 0xd9), dark, dark.ink },
        { alpha(QColor(0xc0, 0xb3, 0x98), 0.5), dark, alpha(dark.muted, 0.5) },
        { QColor(0xf4, 0xbf, 0x58), dark, dark.accent },
        { QColor(0xf4, 0x77, 0x80), dark, QColor(0xf4, 0x77, 0x80) },
        { QColor(0x47, 0xcb, 0xb0), dark, QColor(0x47, 0xcb, 0xb0) },
        { QColor(0xff, 0xb3, 0xb6), dark, QColor(0xff, 0xb3, 0xb6) },
        { QColor(0xff, 0xb3, 0xb6), light, QColor(0xa9, 0x2e, 0x40) },
        { QColor(0x70, 0x58, 0x3b), dark, dark.edge },
        { QColor(0x17, 0x26, 0x20), dark, dark.surface },
        { Qt::black, dark, dark.bg },
        { alpha(Qt::black, 0.5), dark, alpha(Qt::black, 0.5) },
        { QColor(0, 0, 0, 0), dark, QColor(0, 0, 0, 0) },
        { QColor(0x12, 0x34, 0x56), dark, QColor(0x12, 0x34, 0x56) },
    };
    // Comparing rgba() looks at 8 bits per channel, so tiny differences in how QColor stores a
    // fractional alpha do not count.
    for (const auto& c : cases)
        EXPECT_EQ(MaterialTheme::colorize(c.in, c.palette).rgba(), c.out.rgba()) << c.in.name().toStdString();
}

TEST(ThemeColorize, ContrastPicksTheReadableText)
{
    // Both palettes have a black background and only the accent differs, so the text colour is
    // chosen for reading on the accent: dark on white, light on black.
    EXPECT_EQ(MaterialTheme::contrast(palette_with(Qt::black, Qt::white)), MaterialTheme::CONTRAST_DARK);
    EXPECT_EQ(MaterialTheme::contrast(palette_with(Qt::black, Qt::black)), MaterialTheme::CONTRAST_LIGHT);
    const auto focus = MaterialTheme::button(true, "focus", palette_with(Qt::black, Qt::white));
    // The focus box is only an outline. A filled centre would cover the button's own state.
    EXPECT_FALSE(focus->draw_center());
    EXPECT_EQ(focus->border_width(StyleBoxFlat::Side::Left), 3);
    const auto pressed = MaterialTheme::button(false, "pressed", palette_with(Qt::black, Qt::white));
    EXPECT_EQ(pressed->shadow_offset(), QPointF(0, 1));
    EXPECT_EQ(pressed->border_width(StyleBoxFlat::Side::Top), 2);
}

TEST(ThemePass, SameThemeTwiceKeepsSkinsAndRepaints)
{
    MainFixture f;
    Main* m = f.main;
    Label* label = m->label_at("x", QRectF(0, 0, 10, 10), 18, Main::MUTED);
    Button* button = m->button_at("b", QRectF(0, 0, 50, 30), [] { }, false, m);
    m->apply_app_theme("theme_porcelain");
    // Kept to show later whether the skins were rebuilt. The button must use this very box, not a
    // copy.
    const auto skin = m->button_skin(false, "normal");
    EXPECT_EQ(button->style_override("normal"), skin);
    const MaterialPalette porcelain = Materials::palette("theme_porcelain");
    EXPECT_EQ(label->color_override("font_color"), porcelain.muted);
    // Spoils the colour by hand. Applying the same theme again must repaint the label even though
    // the skins are reused.
    label->set_color_override("font_color", Qt::red);
    m->apply_app_theme("theme_porcelain");
    EXPECT_EQ(m->button_skin(false, "normal"), skin);
    EXPECT_EQ(label->color_override("font_color"), porcelain.muted);
    // An unknown id falls back to "theme_classic", which is a real change of theme and so brings
    // new skins.
    m->apply_app_theme("no_such_theme");
    EXPECT_EQ(m->app_theme, "theme_classic");
    EXPECT_NE(m->button_skin(false, "normal"), skin);
}

TEST(ThemePass, RollButtonStaysTransparentAndCardsKeepInk)
{
    MainFixture f;
    Main* m = f.main;
    for (const QString id : { "theme_glass", "theme_jade", "theme_classic" }) {
        m->apply_app_theme(id);
        // Every state needs a clear background, since one left out would show a box as soon as the
        // button entered it.
        for (const QString state : { "normal", "hover", "pressed", "disabled", "focus" })
            EXPECT_EQ(m->roll_button->style_override(state)->bg_color().alpha(), 0);
        // configure_seats() touches the name labels again after the theme pass, and they must
        // still end in the palette's ink.
        m->configure_seats();
        EXPECT_EQ(m->name_labels[0]->color_override("font_color"), m->material_palette.ink);
    }
}

TEST(ThemePass, WalnutSurfaceSurvivesThemeChanges)
{
    MainFixture f;
    Main* m = f.main;
    Panel* dialog = m->panel_at(QRectF(40, 300, 460, 300));
    Label* heading = m->label_at("h", QRectF(10, 10, 200, 40), 26, Main::GOLD, true, TextSpec::Align::Center, dialog);
    Button* ok = m->button_at("ok", QRectF(10, 200, 200, 50), [] { }, true, dialog);
    // Called before the theme changes and again after them, as for a dialog that is shown twice.
    MaterialTheme::confirmation_surface(dialog, m);
    for (const QString id : { "theme_porcelain", "theme_stone", "theme_classic", "theme_rose" })
        m->apply_app_theme(id);
    MaterialTheme::confirmation_surface(dialog, m);
    EXPECT_EQ(dialog->style_override("panel")->bg_color(), WoodConfirmation::WALNUT);
    // Without this mark the panel carries no stored material background for a theme to recolour.
    EXPECT_FALSE(dialog->style_override("panel")->has_mark("material_bg"));
    // Surfaces are counted by name, because a second call that added another child would look the
    // same but pile up nodes.
    int surfaces = 0;
    for (Node* child : dialog->children())
        surfaces += child->name() == WoodConfirmation::SURFACE_NAME ? 1 : 0;
    EXPECT_EQ(surfaces, 1);
    EXPECT_EQ(heading->color_override("font_color"), WoodConfirmation::HEADING);
    EXPECT_EQ(ok->style_override("normal")->bg_color(), QColor(0xd1, 0xa2, 0x5e));
    EXPECT_EQ(ok->color_override("font_color"), QColor(0x29, 0x1a, 0x10));
    f.harness->step(2);
    EXPECT_TRUE(f.harness->save_picture(f.output("theme_walnut_dialog.png")));
}

TEST(ThemePass, CosmeticPreviewSubtreeIsLeftAlone)
{
    MainFixture f;
    Main* m = f.main;
    auto* preview = new Control;
    // The mark sits on the parent only, and the label inside must be spared through it. It has to
    // be set before the theme is applied.
    preview->set_mark("cosmetic_preview", true);
    m->ui->add_child(preview);
    Label* inside = m->label_at("p", QRectF(0, 0, 10, 10), 18, Main::INK, false, TextSpec::Align::Center, preview);
    // The control case: it shows that the theme pass did run, so the unchanged label inside means
    // something.
    Label* outside = m->label_at("q", QRectF(0, 0, 10, 10), 18, Main::INK);
    const QColor before = inside->color_override("font_color");
    m->apply_app_theme("theme_porcelain");
    EXPECT_EQ(inside->color_override("font_color"), before);
    EXPECT_EQ(outside->color_override("font_color"), Materials::palette("theme_porcelain").ink);
}

TEST(ThemePass, LabelsWithoutMarksKeepTheirFirstColour)
{
    MainFixture f;
    Main* m = f.main;
    // Built directly and not through label_at(), so it reaches the first theme pass with nothing
    // but a colour override.
    auto* plain = new Label("t");
    plain->set_color_override("font_color", QColor(0xc0, 0xb3, 0x98));
    m->ui->add_child(plain);
    m->apply_app_theme("theme_porcelain");
    m->apply_app_theme("theme_glass");
    // The first pass saves the original colour in the mark and later passes map from that. Mapping
    // from the current colour would start from porcelain's muted tone on the second pass, which
    // need not be a known design colour, and the label could stick there.
    EXPECT_EQ(plain->mark("material_font").value<QColor>(), QColor(0xc0, 0xb3, 0x98));
    EXPECT_EQ(plain->color_override("font_color"), Materials::palette("theme_glass").muted);
}

TEST(ThemePass, WarmChromeTurnsColdBoxesToWalnutOnce)
{
    MainFixture f;
    Main* m = f.main;
    // The help panel is already walnut once Main is up. Further calls must leave it alone, not
    // tint it again. rgb() ignores alpha, so only the hue is compared.
    const auto box = m->help_panel()->style_override("panel");
    EXPECT_EQ(box->bg_color().rgb(), QColor(0x5b, 0x35, 0x24).rgb());
    m->warm_match_chrome();
    m->warm_match_chrome();
    EXPECT_EQ(m->help_panel()->style_override("panel")->bg_color().rgb(), QColor(0x5b, 0x35, 0x24).rgb());
    // Seat cards keep the palette's plaque.
    EXPECT_NE(m->seat_panels[0]->style_override("panel")->bg_color().rgb(), QColor(0x5b, 0x35, 0x24).rgb());
}

TEST(ThemePass, EveryThemeLooksRight)
{
    MainFixture f;
    Main* m = f.main;
    const QJsonArray themes = Materials::catalogue().value("themes").toArray();
    // Stops here if the catalogue did not load, as the loop below would otherwise pass without
    // checking anything.
    ASSERT_GE(themes.size(), 2);
    for (const QJsonValue& theme : themes) {
        const QString id = theme.toObject().value("id").toString();
        m->apply_app_theme(id);
        const MaterialPalette p = Materials::palette(id);
        // The checks that follow take their expected colours from p, so they mean nothing if Main
        // holds another palette.
        ASSERT_EQ(m->material_palette, p) << id.toStdString();
        const std::string why = id.toStdString();
        EXPECT_EQ(m->status_label->color_override("font_color"), p.ink) << why;
        EXPECT_EQ(m->help_subtitle()->color_override("font_color"), p.muted) << why;
        for (Label* line : m->help_lines())
            EXPECT_EQ(line->color_override("font_color"), p.ink) << why;
        EXPECT_EQ(m->material_background->theme_id(), id) << why;
        m->configure_seats();
        EXPECT_EQ(m->name_labels[0]->color_override("font_color"), p.ink) << why;
        EXPECT_EQ(m->subtitle_labels[0]->color_override("font_color"), p.muted) << why;
        int buttons = 0;
        // Looks at direct children only. The cast gives null for labels and other nodes, which are
        // skipped.
        for (Node* node : m->help_panel()->children()) {
            auto* button = qobject_cast<Button*>(node);
            if (!button)
                continue;
            ++buttons;
            // Primary buttons take the accent. For a plain one the surface decides: 0x203040 has
            // red 0.13 and blue 0.25, above 1.02 times the red and with red under 0.4, so it
            // counts as cold and walnut is expected.
            const bool primary = button->mark("material_primary").toBool();
            // The match chrome turns a cold plain fill to walnut.
            const QColor plain = std::max(p.surface.greenF(), p.surface.blueF()) > 1.02 * p.surface.redF()
                    && p.surface.redF() < 0.4
                ? QColor(0x5b, 0x35, 0x24)
                : p.surface;
            EXPECT_EQ(button->style_override("normal")->bg_color(), primary ? p.accent : plain)
                << why << " " << button->text().toStdString();
            EXPECT_EQ(button->color_override("font_color"), primary ? MaterialTheme::contrast(p) : p.ink) << why;
        }
        // Guards against a loop that found no buttons and so tested nothing.
        EXPECT_EQ(buttons, 2);
        f.harness->step(2);
        // The theme id is part of the name, so each theme leaves its own picture.
        EXPECT_TRUE(f.harness->save_picture(f.output("main_match_" + id + ".png")));
    }
}
