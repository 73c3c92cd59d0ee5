#pragma once

#include "platform/scene/node2d.h"
#include "platform/draw/text_spec.h"
#include "platform/draw/texture.h"
#include "platform/scene/ticket.h"
#include "shell/burst_particle.h"
#include "shell/rules/game_record.h"
#include "shell/rules/legal_move.h"
#include "shell/catalog/material_palette.h"
#include "shell/rules/rule_set.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRandomGenerator>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

class AndroidUpdate;
class Button;
class Club;
class ColorRect;
class Control;
class Die;
class EffectsOverlay;
class InputEvent;
class Label;
class MaterialBackground;
class MatchTable;
class Online;
class Painter;
class Panel;
class Pawn;
class SeatCardInlay;
class SeatTurnRing;
class SnakesBoard;
class Sound;
class StartupIntro;
class StyleBoxFlat;
class Support;
class TextureRect;
class Tween;

// The root of the app: it owns the match table (board, pawns, die, frame), the
// match HUD and every service, starts them in order, runs the local practice
// match and routes what input the controls leave. Services reach each other
// and the UI kit only through it.
class Main : public Node2D {
    Q_OBJECT

public:
    static const QColor INK;
    static const QColor MUTED;
    static const QColor GOLD;
    static const QList<QColor> PALETTE;
    static const QStringList& THEMES;
    static const QPointF BOARD_ORIGIN;
    static constexpr double BOARD_SCALE = 0.7;
    static const QPointF DIE_CENTER;

    static constexpr int BACKGROUND_DEPTH = -100;
    static constexpr int DIE_DEPTH = 100;
    static constexpr int MOVING_PAWN_DEPTH = 1500;
    static constexpr int EFFECTS_DEPTH = 2000;
    static constexpr int HUD_DEPTH = 3000;
    static constexpr int MODAL_DEPTH = 150;
    static constexpr double DESIGN_WIDTH = 540;
    static constexpr double DESIGN_HEIGHT = 960;
    static constexpr double DRAG_DISTANCE = 12;
    static constexpr qint64 DRAG_BLOCK_MSEC = 90;
    static constexpr double PICK_DISTANCE = 34;
    static constexpr double STEP_SECONDS = 0.16;
    static constexpr double REDUCED_STEP_SECONDS = 0.075;
    static constexpr double PASS_SECONDS = 0.95;
    static constexpr double BOT_PICK_SECONDS = 0.48;
    static constexpr double BOT_ROLL_SECONDS = 0.65;
    static constexpr double BOT_HOLD_SECONDS = 0.2;
    static constexpr double HAND_ON_SECONDS = 0.25;
    static constexpr double SPARK_LIFE = 0.7;
    static const QString PREFERENCES_FILE;
    static const QStringList QA_ARGUMENTS;

    Main();
    ~Main() override;

    // Services and scene objects.
    QRandomGenerator rng;
    QFont font;
    QFont bold;
    QHash<QString, std::shared_ptr<StyleBoxFlat>> button_skins;
    Control* ui = nullptr;
    Node2D* board = nullptr;
    MatchTable* match_frame = nullptr;
    TextureRect* board_art = nullptr;
    SnakesBoard* snakes_board = nullptr;
    Sound* sound = nullptr;
    Online* online = nullptr;
    Support* support = nullptr;
    Club* club = nullptr;
    AndroidUpdate* android_update = nullptr;
    Die* die_sprite = nullptr;
    QString app_theme = QStringLiteral("theme_classic");
    MaterialPalette material_palette;
    MaterialBackground* material_background = nullptr;
    QPointer<StartupIntro> startup_intro;

    // Match.
    GameRecord game;
    bool has_game = false;
    // The board shows a server room's record, not a local match: no local rule may run on it.
    bool server_record_shown = false;
    bool busy = false;
    Generation epoch;
    QList<std::shared_ptr<Tween>> tweens;
    QList<QPointF> route;
    int hovered_pawn = -1;
    int turns = 0;
    QStringList seat_names;
    QStringList seat_subtitles;
    // Tests give the dice; an empty list draws faces from rng.
    QList<int> fixed_faces;

    // Board and seat cards.
    QList<QList<Pawn*>> pawns;
    QList<Panel*> seat_panels;
    QList<SeatCardInlay*> seat_inlays;
    QList<SeatTurnRing*> seat_countdowns;
    QList<Label*> seat_turn_badges;
    QList<Label*> name_labels;
    QList<Label*> subtitle_labels;
    QList<TextureRect*> avatar_images;
    QList<QList<Pawn*>> seat_miniatures;
    QList<Pawn*> seat_pawn_stamps;
    QHash<QString, Texture> seat_texture_cache;
    QString board_art_skin;

    // HUD.
    Label* status_label = nullptr;
    Label* fps_label = nullptr;
    Button* roll_button = nullptr;
    Control* modal = nullptr;
    ColorRect* modal_veil = nullptr;
    // The panels are made the first time any of these is asked for, laid out,
    // worded and themed as if they had been made at start.
    Panel* help_panel();
    const QList<Label*>& help_lines();
    Label* help_subtitle();
    Panel* win_panel();
    // The help and win panels exist: until they are asked for, neither shows.
    bool modal_panels_made() const { return help_panel_; }
    Label* win_title();
    Label* win_caption();
    bool help_shown() const;

    // Input.
    bool pointer_down = false;
    QPointF pointer_origin;
    bool pointer_dragged = false;
    qint64 pointer_block_until = 0;
    bool board_pressed = false;
    QPointF board_press_origin;

    // Preferences and sparks.
    int theme_index = 0;
    bool reduced_motion = false;
    std::vector<BurstParticle> effects;
    bool preferences_loaded = false;

    // QA.
    bool qa_mode = false;
    bool measuring = false;
    QList<double> frame_times;
    qint64 last_frame_usec = 0;

    QSizeF viewport_layout;
    // Tests and QA runs fix the visible area; empty follows the window.
    QSizeF forced_visible_size;
    double fps_elapsed = 0.0;

    // Start-up and layout (main.cpp).
    void ready() override;
    void process(double delta) override;
    void draw(Painter& painter) override;
    void play_startup_intro();
    QSizeF visible_size() const;
    QPointF match_extra() const;
    QPointF match_die_center() const;
    void layout_match_viewport();
    void warm_match_chrome();
    void warm_match_control(Control* control);
    double shown_board_height() const;
    EffectsOverlay* effects_overlay() const { return effects_overlay_; }

    // UI kit (main_kit.cpp).
    static QString fa(const QVariant& value);
    QColor theme_color(const QColor& colour) const;
    std::shared_ptr<StyleBoxFlat> style(const QColor& bg, const QColor& border, double radius = 18,
        bool shadow = false) const;
    std::shared_ptr<StyleBoxFlat> button_skin(bool primary = false, const QString& state = QStringLiteral("normal"));
    Label* label_at(const QString& text, const QRectF& rect, int size_px = 18, const QColor& color = INK,
        bool strong = false, TextSpec::Align align = TextSpec::Align::Center, Node* parent = nullptr);
    Button* button_at(const QString& text, const QRectF& rect, std::function<void()> callback,
        bool primary = false, Node* parent = nullptr);
    Button* icon_button(const QString& kind, const QString& title_text, const QRectF& rect,
        std::function<void()> callback, Node* parent = nullptr);
    TextureRect* image_at(const QString& path, const QRectF& rect, Node* parent = nullptr);
    Panel* panel_at(const QRectF& rect, Node* parent = nullptr);
    // The themed backdrop of a service's own screen, which reaches the theme only through the root.
    Control* material_backdrop(const QRectF& rect, Node* parent);
    void activate_control(const std::function<void()>& callback);
    void apply_app_theme(const QString& id);
    // The theme pass of the app theme in use over one service's screen.
    void theme_screen(Node* screen);
    void sync_die_skin(int seat = -1);
    // The walnut finish of a service's confirmation panel.
    void confirmation_surface(Node* panel);

    // What the services' screens take from the shell (main_service_kit.cpp).
    void theme_pass(Node* node);
    QColor contrast_ink() const;
    // Live previews of one cosmetic and of a whole collection, built but not yet in the scene.
    Control* cosmetic_preview(const QString& kind, const QString& item_id) const;
    Control* bundle_preview(const QList<QJsonObject>& items) const;
    // The theme pass over a picture whose texture was just read from its path:
    // it reads the picture again only when the app theme finishes it.
    void theme_loaded_picture(TextureRect* picture);
    // The theme in use gives this board picture a finish, made on a worker.
    bool finishes_board_picture(const QString& path) const;

    // Match flow (main_match.cpp).
    void start_game(bool practice = true, const QString& kind = QStringLiteral("ludo"), int capacity = 2,
        bool from_authority = false);
    void exit_finished_practice();
    bool is_snakes() const;
    const RuleSet& active_rules() const;
    int game_finish() const;
    void request_roll();
    QCoro::Task<> roll_turn();
    void select_pawn(int n);
    QCoro::Task<> execute_move(int n);
    QCoro::Task<> animate_snakes_transport(QPointer<Pawn> node, int from, int to);
    QCoro::Task<> schedule_bot();
    void preview_route(int n);
    void clear_route();
    int nearest_pawn(QPointF at) const;
    int local_seat() const;
    QList<LegalMove> available_moves() const;
    void play_sound(const QString& kind, double gain_db = 0.0, double pitch = 1.0);
    void die_contact(double strength);
    static double contact_gain_db(double strength);
    static double contact_pitch(double strength);

    // Board (main_board.cpp).
    void build_board();
    QPointF pawn_point(int seat, int position, int pawn = 0) const;
    QPointF board_screen_point(QPointF at) const;
    int seat_color(int seat) const;
    QColor seat_tint(int seat) const;
    QJsonObject seat_identity(int seat) const;
    QString board_skin() const;
    void configure_game_board();
    void sync_pawns();
    Pawn* pawn_at(int seat, int n) const;
    QList<QPointF> transport_route(int from, int to) const;

    // Seat cards and the HUD refresh (main_seats.cpp).
    void configure_seats();
    Texture seat_texture(const QString& kind, const QString& skin, int color);
    void update_seat_countdown(double seconds, bool active, bool paused = false, double duration_seconds = 15.0);
    void refresh_ui();
    void set_status(const QString& text);

    // HUD (main_hud.cpp).
    void build_ui();
    void build_modals();
    void show_help();
    void close_modal();
    void show_win(const QString& title);
    bool modal_visible() const;
    void write_kind_texts();

    // Input (main_input.cpp).
    void input(InputEvent& event) override;
    void unhandled_input(InputEvent& event) override;
    void notification(int what) override;
    bool board_input_open() const;
    void request_back();

    // Preferences and sparks (main_preferences.cpp, main_effects.cpp).
    void load_preferences();
    void save_preferences();
    void toggle_sound();
    void toggle_music();
    void toggle_motion();
    bool sound_enabled() const;
    bool music_enabled() const;
    void emit_burst(QPointF at, const QColor& color, int count);
    void step_effects(double delta);
    void draw_effects(Painter& painter);

private:
    void step_back(bool window_closing);
    void create_services();
    void adopt_services();
    void follow_board_with_frame();
    void rewrite_fps_line(double delta);
    void ensure_effects_overlay();
    void place_modal_layer(QPointF extra);
    void kill_match_tweens();
    void write_seat_names();
    int draw_face();
    std::shared_ptr<Tween> track(std::shared_ptr<Tween> tween);
    void forget(const std::shared_ptr<Tween>& tween);
    QCoro::Task<bool> run_tween(std::shared_ptr<Tween> tween, Ticket ticket);
    QCoro::Task<bool> pause_for(double seconds, Ticket ticket);
    void place_pawn_at_rest(int seat, int n);
    void fan_out_shared_cells();
    void place_seat_card(int k);
    void style_roll_button();
    void build_seat_cards();
    void build_help_panel();
    void build_win_panel();
    void ensure_modal_panels();
    void track_pointer(InputEvent& event);
    void board_pointer(InputEvent& event);
    void board_key(InputEvent& event);
    bool pawn_has_move(int n, const QList<LegalMove>& moves) const;

    EffectsOverlay* effects_overlay_ = nullptr;
    bool effects_overlay_pending_ = false;
    bool services_adopted_ = false;
    bool intro_made_ = false;
    bool app_theme_applied_ = false;
    Panel* help_panel_ = nullptr;
    QList<Label*> help_lines_;
    Label* help_subtitle_ = nullptr;
    Panel* win_panel_ = nullptr;
    Label* win_title_ = nullptr;
    Label* win_caption_ = nullptr;
};
