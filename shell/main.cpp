/*
 * Builds the app's root node, starts its services and keeps the match layout fitted to the visible
 * area. The constructor creates the long-lived objects, and ready() then builds the board and HUD,
 * loads preferences, starts a practice game and sets up the services one by one. After that,
 * process() runs each frame: it moves the frame with the board, updates the FPS line and effects,
 * and lays everything out again when the visible size has changed and no move or die roll is
 * running. Layout works from a 540 by 960 design, with any surplus split evenly around the HUD.
 */
#include "shell/main.h"

#include "art/die.h"
#include "art/match_table.h"
#include "art/snakes_board.h"
#include "art/pawn.h"
#include "art/art_color.h"
#include "club/club.h"
#include "club/support.h"
#include "online/android_update.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/system/device.h"
#include "platform/scene/controls/label.h"
#include "platform/draw/painter.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/scene_tree.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/tween.h"
#include "shell/catalog/app_fonts.h"
#include "shell/catalog/cosmetics.h"
#include "shell/effects_overlay.h"
#include "shell/material_background.h"
#include "shell/catalog/materials.h"
#include "shell/seat_card_inlay.h"
#include "shell/sound.h"
#include "shell/startup_intro.h"
#include "shell/qa/test_driver_registry.h"
#include "shell/qa/visual_qa.h"

#include <QGuiApplication>
#include <algorithm>

const QColor Main::INK(0xf7, 0xee, 0xd9);
const QColor Main::MUTED(0xc0, 0xb3, 0x98);
const QColor Main::GOLD(0xe8, 0xc7, 0x7b);
const QList<QColor> Main::PALETTE { QColor(0xf4, 0x77, 0x80), QColor(0x47, 0xcb, 0xb0), QColor(0xf4, 0xbf, 0x58),
    QColor(0x7d, 0x9b, 0xf5) };
// A reference, not a copy: a copy made during static initialisation may run
// before the list it copies is built, and come out empty.
const QStringList& Main::THEMES = Cosmetics::BOARDS;
const QPointF Main::BOARD_ORIGIN(-10, 194);
// Relies on BOARD_ORIGIN being defined above it in this file. The result is (-10 + 400 * 0.7, 194
// + 400 * 0.7) = (270, 474).
const QPointF Main::DIE_CENTER = Main::BOARD_ORIGIN + QPointF(400, 400) * Main::BOARD_SCALE;
const QString Main::PREFERENCES_FILE = QStringLiteral("preferences.cfg");
const QStringList Main::QA_ARGUMENTS { "--visual-fixture", "--qa", "--online-qa", "--club-qa", "--test-team-online" };

Main::Main()
    : rng(QRandomGenerator::securelySeeded())
{
    set_name(QStringLiteral("Main"));
    font = AppFonts::regular(18);
    bold = AppFonts::bold(18);
    material_palette = Materials::palette(app_theme);
    create_services();
}

Main::~Main()
{
    // The objects are deleted by hand only if ready() never reached the point of adoption; once
    // the flag is set, this destructor leaves them alone.
    if (!services_adopted_) {
        delete sound;
        delete online;
        delete support;
        delete club;
        delete android_update;
        delete ui;
        delete board;
        delete match_frame;
        delete snakes_board;
        delete die_sprite;
    }
}

void Main::create_services()
{
    ui = new Control;
    ui->set_name(QStringLiteral("HUD"));
    ui->set_size(DESIGN_WIDTH, DESIGN_HEIGHT);
    ui->set_z_index(HUD_DEPTH);
    ui->set_pointer_mode(Control::PointerMode::Ignore);
    board = new Node2D;
    board->set_name(QStringLiteral("Board"));
    match_frame = new MatchTable;
    match_frame->set_name(QStringLiteral("MatchTable"));
    snakes_board = new SnakesBoard;
    snakes_board->set_name(QStringLiteral("SnakesBoard"));
    sound = new Sound;
    online = new Online;
    support = new Support;
    club = new Club;
    android_update = new AndroidUpdate;
    die_sprite = new Die;
    die_sprite->set_name(QStringLiteral("Die"));
}

void Main::ready()
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    set_process(true);

    material_background = new MaterialBackground;
    material_background->set_name(QStringLiteral("MaterialBackground"));
    material_background->set_match_wood(true);
    material_background->set_size(DESIGN_WIDTH, DESIGN_HEIGHT);
    material_background->set_z_index(BACKGROUND_DEPTH);
    material_background->set_pointer_mode(Control::PointerMode::Ignore);
    add_child(material_background);
    add_child(sound);
    services_adopted_ = true;

    build_board();
    build_ui();
    load_preferences();

    const QStringList arguments = Device::current().user_arguments();
    // One matching argument is enough. QA mode shows the FPS line, skips the intro and keeps
    // process() from turning the music on.
    qa_mode = std::any_of(QA_ARGUMENTS.begin(), QA_ARGUMENTS.end(),
        [&arguments](const QString& a) { return arguments.contains(a); });
    fps_label->set_visible(qa_mode);

    start_game(true);

    add_child(online);
    online->setup(this);
    add_child(support);
    support->setup(this);
    add_child(android_update);
    android_update->setup(this);
    // The guard holds a weak pointer, so it can outlive the updater; with the updater gone it lets
    // new games start.
    QPointer<AndroidUpdate> gate = android_update;
    online->net->set_entry_guard([gate] { return gate ? gate->allow_new_game() : true; });
    add_child(club);
    club->setup(this);

    if (arguments.contains(VisualQa::ARGUMENT))
        VisualQa::start(this);
    TestDriverRegistry::compiled().attach(this, arguments);

    if (!qa_mode)
        play_startup_intro();
}

void Main::play_startup_intro()
{
    // startup_intro turns null when the intro is deleted, so the separate flag is what keeps it
    // from playing twice.
    if (intro_made_ || startup_intro)
        return;
    intro_made_ = true;
    startup_intro = new StartupIntro;
    add_child(startup_intro);
    startup_intro->setup(*this);
}

QSizeF Main::visible_size() const
{
    // A size counts as empty when either side is zero or less, so a forced size needs both sides
    // set.
    if (!forced_visible_size.isEmpty())
        return forced_visible_size;
    return tree() ? tree()->visible_size() : QSizeF(DESIGN_WIDTH, DESIGN_HEIGHT);
}

QPointF Main::match_extra() const
{
    const QSizeF v = visible_size();
    // Space beyond the design size, never negative: a 600 by 900 view gives (60, 0).
    return { std::max(0.0, v.width() - DESIGN_WIDTH), std::max(0.0, v.height() - DESIGN_HEIGHT) };
}

double Main::shown_board_height() const { return is_snakes() ? 848 : 814; }

QPointF Main::match_die_center() const
{
    const QSizeF v = visible_size();
    const double bottom = board->position().y() + board->scale().x() * shown_board_height();
    const double h = v.height();
    // Aims for 117 above the bottom edge, or 140 below the board if that is lower, but stays at
    // least 105 above the edge. In a view 960 high with the board ending at 763.8, 903.8 is over
    // the limit, so y is 855.
    return { v.width() / 2 - 38, std::min(h - 105, std::max(bottom + 140, h - 117)) };
}

void Main::process(double delta)
{
    // While the club has no screen, the music state is left as it is.
    if (club->screen_exists())
        sound->set_music_active(!club->screen_visible() && !online->room_screen_visible() && !qa_mode);
    follow_board_with_frame();
    const bool idle = !busy && !die_sprite->running();
    // viewport_layout keeps the old size until the layout runs, so a resize during a move is
    // picked up on the first idle frame.
    if (visible_size() != viewport_layout && idle)
        layout_match_viewport();
    rewrite_fps_line(delta);
    step_effects(delta);
}

void Main::follow_board_with_frame()
{
    const double top = board->position().y();
    match_frame->draw_story(top - 7, top + board->scale().x() * shown_board_height() + 38);
}

void Main::rewrite_fps_line(double delta)
{
    fps_elapsed += delta;
    if (fps_elapsed < 0.5)
        return;
    fps_elapsed = 0;
    if (!fps_label || !fps_label->is_visible())
        return;
    // The rate comes from the latest frame alone, not an average over the half second: a delta of
    // 0.02 shows 50.
    const double fps = delta > 0 ? 1.0 / delta : 0.0;
    QString net = QStringLiteral("OFFLINE");
    if (online->enabled)
        net = online->net->connected() ? QStringLiteral("ONLINE") : QStringLiteral("RECONNECT");
    fps_label->set_text(QStringLiteral("QT  •  %1 FPS  •  %2").arg(qRound(fps)).arg(net));
}

void Main::draw(Painter& painter)
{
    painter.draw_line(QPointF(21, 123), QPointF(519, 123), material_palette.edge, 1.0, true);
    ensure_effects_overlay();
}

void Main::ensure_effects_overlay()
{
    if (effects_overlay_) {
        effects_overlay_->queue_redraw();
        return;
    }
    if (effects_overlay_pending_)
        return;
    effects_overlay_pending_ = true;
    // Deferred so the tree does not gain a child in the middle of drawing; the pending flag keeps
    // further draws from queuing a second overlay.
    call_deferred([this] {
        effects_overlay_pending_ = false;
        if (effects_overlay_ || find_child(QStringLiteral("Effects"), false))
            return;
        effects_overlay_ = new EffectsOverlay([this](Painter& p) { draw_effects(p); });
        effects_overlay_->set_z_index(EFFECTS_DEPTH);
        add_child(effects_overlay_);
    });
}

void Main::layout_match_viewport()
{
    const QSizeF v = visible_size();
    const QPointF extra = match_extra();
    // Marks this size as handled, which stops process() from asking for the layout again.
    viewport_layout = v;
    material_background->set_size(v);
    match_frame->set_bounds(QRectF(QPointF(), v));
    match_frame->queue_redraw();
    ui->set_position(extra.x() / 2, 0);
    club->layout_viewport();
    online->layout_exit_confirmation();
    if (online->tools_layer) {
        online->tools_layer->set_rect(QRectF(QPointF(), v));
        if (auto* shade = online->tools_layer->find_child_of<Control>(QStringLiteral("Shade"), false))
            shade->set_rect(QRectF(QPointF(), v));
        online->tools_panel->set_rect(QRectF(v.width() - Online::TOOLS_WIDTH, 0, Online::TOOLS_WIDTH, v.height()));
    }
    place_modal_layer(extra);
    if (has_game) {
        sync_pawns();
        configure_seats();
    }
    warm_match_chrome();
}

void Main::place_modal_layer(QPointF extra)
{
    const QSizeF v = visible_size();
    // Cancels the shift the layout gives ui, so a modal placed under ui still starts at the
    // screen's left edge: with 60 extra, ui sits at 30 and the modal at -30.
    modal->set_position(-extra.x() / 2, 0);
    modal->set_size(v);
    modal_veil->set_rect(QRectF(QPointF(), v));
    // The help and win panels are made together on first use, so this one pointer answers for
    // both.
    if (help_panel_) {
        help_panel_->set_position(QPointF(35, 205) + extra / 2);
        win_panel_->set_position(QPointF(45, 242) + extra / 2);
    }
}

void Main::warm_match_chrome()
{
    warm_match_control(ui);
    // A modal under ui has already been reached by the walk above.
    if (modal && modal->parent_node() != ui)
        warm_match_control(modal);
    warm_match_control(online->tools_layer);
    warm_match_control(online->exit_confirmation);
}

void Main::warm_match_control(Control* control)
{
    if (!control)
        return;
    // Returning here leaves out the seat card's children as well as the card itself.
    if (std::any_of(seat_panels.cbegin(), seat_panels.cend(), [control](const Panel* p) { return p == control; }))
        return;
    static const QStringList skin_slots { "panel", "normal", "hover", "pressed", "disabled", "focus", "background" };
    for (const QString& slot : skin_slots) {
        const auto box = control->style_override(slot);
        if (!box)
            continue;
        const QColor fill = box->bg_color();
        // Cold means visible, dark in red, and with green or blue more than 2% above red. A fill
        // of (0.1, 0.2, 0.3) qualifies, as 0.3 exceeds 0.102. The plain walnut below does not, its
        // red being its largest part, so a repeated pass leaves it alone.
        const bool cold = fill.alphaF() > 0.01 && std::max(fill.greenF(), fill.blueF()) > 1.02 * fill.redF()
            && fill.redF() < 0.4;
        if (!cold)
            continue;
        QColor walnut(0x5b, 0x35, 0x24);
        if (slot == QLatin1String("hover"))
            walnut = ArtColor::lighten(walnut, 0.12);
        else if (slot == QLatin1String("pressed") || slot == QLatin1String("disabled"))
            walnut = ArtColor::darken(walnut, 0.14);
        // Style boxes are held by shared pointers, so changing the original could recolour other
        // controls that use it.
        auto warm = box->duplicate();
        // Keeps the old fill's alpha, so a translucent panel stays translucent.
        warm->set_bg_color(ArtColor::at_alpha(walnut, fill.alphaF()));
        warm->set_border_color(
            ArtColor::at_alpha(ArtColor::darken(QColor(0xd6, 0xac, 0x67), 0.25), box->border_color().alphaF()));
        control->set_style_override(slot, warm);
    }
    if (auto* shade = qobject_cast<ColorRect*>(control); shade && shade->mark("material_shade").toBool())
        shade->set_color(ArtColor::at_alpha(QColor(0x3b, 0x24, 0x1b), shade->color().alphaF()));
    // The walk goes down only through Control children, so a control beneath another kind of node
    // is not reached.
    for (Node* child : control->children())
        if (auto* c = qobject_cast<Control*>(child))
            warm_match_control(c);
}
