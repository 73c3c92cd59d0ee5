/*
 * Declares the node that joins the server room held by Network to the board, the dialogs, the
 * table chat and the account panel. setup connects it to Network's signals and runs the build
 * steps; from then on snapshots arrive through on_room, state changes end in refresh, and process
 * does the work of each frame. The control pointers, pending actions and clock fields are members
 * shared by these paths and by the coroutines, so a change in one group can affect the others.
 */
#pragma once

#include "online/pending_move.h"
#include "online/pending_roll.h"
#include "online/room_event.h"
#include "online/room_snapshot.h"
#include "platform/scene/node.h"
#include "shell/rules/game_record.h"
#include "shell/rules/legal_move.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class AccountLayer;
class BoxContainer;
class Button;
class CheckBox;
class GridContainer;
class ColorRect;
class Control;
class Label;
class LineEdit;
class Main;
class Network;
class OptionButton;
class Panel;
class Pawn;
class PrivateField;
class ScrollContainer;
class SeatBubble;
class TextureRect;
class Tween;

// The controller of online play: it shows the held server room on the root's
// board, turns the player's taps into room actions, animates the one new roll
// or move a snapshot brings, and asks before every exit. Nothing the server
// did not decide is shown as decided; three tickets keep late replies, stream
// snapshots and animations from undoing one another.
class Online : public Node {
    Q_OBJECT

public:
    static const QList<QPair<QString, QString>> EMOTES;
    // QString is not a literal type, so unlike the numbers below it cannot be constexpr here;
    // online.cpp holds the definition. SETTINGS_FILE and DEFAULT_NAME are declared the same way.
    static const QString TEAM_NOTICE;
    // Together with the depths further down, the order runs toolbar 3100, room screen 3200, chat
    // 3400, tools and account 3500, coin confirmation 3600 and exit 3700. A new layer needs a
    // value that fits its place in this order; tools and account share theirs.
    static constexpr int EXIT_DEPTH = 3700;
    static constexpr int TOOLS_DEPTH = 3500;
    static constexpr double TOOLS_WIDTH = 442;
    // Whole milliseconds, like the readings of SceneClock, while the three durations below are
    // fractions of a second. Mixing the two would be off by a factor of a thousand.
    static constexpr qint64 ISSUE_HOLD_MSEC = 4000;
    static constexpr double CAPTURE_SECONDS = 0.28;
    static constexpr double STEP_SECONDS = 0.1;
    static constexpr double REDUCED_WALK_SECONDS = 0.06;

    Online();

    // Null before setup and again once the Main is destroyed, because QPointer clears itself;
    // drop_invalid_pending tests it before touching the die.
    QPointer<Main> host;
    // Made with the controller, so it exists before any service is set up.
    Network* net = nullptr;
    // While false, practice_room answers true, team_game answers false for the held room and
    // refresh leaves the game UI alone. The table then counts as a local one even if Network still
    // holds a room.
    bool enabled = false;
    bool sending = false;
    bool animating = false;
    int you = 0;
    int visual_generation = 0;
    RoomSnapshot displayed;
    RoomSnapshot queued_snapshot;
    QString identity = QStringLiteral("player");
    int cue_action_epoch = 0;
    // Empty when no roll waits for the server. drop_invalid_pending empties it once
    // pending_context_valid refuses it, and cancels the die too if that still awaits a result.
    std::optional<PendingRoll> pending_roll_context;
    // Both optionals go through pending_context_valid as a PendingContext, so one rule decides
    // whether either is kept. A lapsed move is dropped through stop_pending_move, not by a plain
    // reset, since the board may already be showing it.
    std::optional<PendingMove> pending_move;
    std::shared_ptr<Tween> pending_move_cue;
    qint64 status_until = 0;

    // Exit confirmation and table tools.
    Control* exit_confirmation = nullptr;
    Panel* exit_panel = nullptr;
    Label* exit_title = nullptr;
    Label* exit_caption = nullptr;
    Button* exit_confirm_button = nullptr;
    Button* exit_cancel_button = nullptr;
    bool exit_pending = false;
    bool exit_saved_modal = false;
    bool exit_saved_help = false;
    bool exit_saved_win = false;
    Control* tools_layer = nullptr;
    Panel* tools_panel = nullptr;
    Button* tools_close_button = nullptr;
    Button* room_tools_button = nullptr;
    Button* coach_button = nullptr;
    Button* sound_tools_button = nullptr;
    Button* music_tools_button = nullptr;
    Button* motion_tools_button = nullptr;
    QList<Button*> tools_rows;

    // What the room screen shows: the lobby while a room is on the board.
    bool screen_shows_lobby = false;

    // Meant to run once: a second call would connect the signals again, and each snapshot would
    // reach on_room twice. The Main must already have its die_sprite, which the first connection
    // dereferences.
    void setup(Main* main);
    // The deadline for parked chats is compared with SceneClock and not summed from delta, so a
    // slow frame can delay the work but not move the deadline.
    void process(double delta) override;

    // The action flow.
    bool usable() const;
    QList<LegalMove> moves() const;
    // The arguments are taken by value because a coroutine can outlive the full expression that
    // called it: a reference to a caller's temporary would dangle after the first suspension.
    // enter, animate_server_move, send_emote and the demo coroutines take theirs the same way.
    QCoro::Task<> act(QString kind, QJsonObject extra = {});
    bool pending_context_valid(const PendingContext& context) const;
    void begin_pending_move(int pawn);
    void advance_pending_move(int ticket, int index);
    void stop_pending_move(bool restore = true);
    bool keep_pending_move(const RoomSnapshot& snapshot) const;
    void cancel_pending_visuals();
    std::shared_ptr<Tween> pawn_path_tween(Pawn* node, int seat, int pawn, const QList<int>& steps);
    QCoro::Task<> ready_or_continue();
    void leave();

    // Snapshot application.
    void on_room(const RoomSnapshot& snapshot, bool replay);
    static GameRecord normalized_game(const RoomSnapshot& snapshot);

    // Server animations, the game UI and the countdown.
    QCoro::Task<> animate_server_die(int face);
    QCoro::Task<> animate_server_move(GameRecord before, RoomEvent event);
    void finish_animation();
    void refresh_game_ui();
    void update_countdown();

    // Exit, reconnection and the table tools.
    void request_exit();
    bool close_exit_confirmation();
    QCoro::Task<> confirm_exit();
    void layout_exit_confirmation();
    void reconnect();
    void announce_admin_cancel(const QString& message);
    // Receives the text of Network's issue signal, such as the notice for an incompatible room.
    // When the stream or a ping is answered with 401, 403 or 404, Network calls end_room before it
    // sends the text.
    void show_issue(const QString& message);
    void open_tools();
    bool close_tools();
    bool exit_confirmation_visible() const;
    bool tools_visible() const;

    // Adds the enabled test to the static overload, so a team room still held by Network does not
    // count during a local game.
    bool team_game() const;
    static bool team_game(const RoomSnapshot& room);
    // Seats 0 and 2 share one name and seats 1 and 3 the other, the same split as the 0, 1, 0, 1
    // teams a compatible team room must carry; the two have to change together.
    static QString team_name(int seat);
    // True for a local game as well as for a room marked as practice, so code that must tell the
    // two apart has to look at enabled too.
    bool practice_room() const;
    QString room_phase() const;
    // Any of its layers that covers the board: dialogs, tools, account, chat, room screen.
    bool covers_board() const;

    // Room screen, lobby, coin confirmation, settings and the two-window demo
    // (online_screen.cpp, online_lobby.cpp, online_coins.cpp, online_settings.cpp,
    // online_demo.cpp); table chat, quick messages, emotes, seat bubbles, the
    // coach and friend requests (online_chat.cpp, online_quick.cpp,
    // online_bubbles.cpp, online_table_social.cpp).
    static constexpr int SCREEN_DEPTH = 3200;
    static constexpr int TOOLBAR_DEPTH = 3100;
    static constexpr int CHAT_DEPTH = 3400;
    static constexpr int COIN_DEPTH = 3600;
    static constexpr qint64 COPY_HOLD_MS = 2200;
    static constexpr qint64 CHAT_SPACING_MS = 2050;
    static constexpr qint64 EMOTE_SPACING_MS = 2600;
    static constexpr qint64 BUBBLE_MS = 6000;
    static constexpr qint64 SCROLL_SETTLE_MS = 450;
    static constexpr int NAME_LENGTH = 18;
    static constexpr int CHAT_LENGTH = 160;
    static const QString SETTINGS_FILE;
    static const QString DEFAULT_NAME;

    Control* screen = nullptr;
    Control* screen_background = nullptr;
    TextureRect* crown = nullptr;
    Control* form = nullptr;
    Control* lobby = nullptr;
    LineEdit* name_field = nullptr;
    LineEdit* server_field = nullptr;
    OptionButton* capacity_picker = nullptr;
    OptionButton* mode_picker = nullptr;
    Label* snakes_format_label = nullptr;
    LineEdit* code_field = nullptr;
    Label* form_status = nullptr;
    QList<Button*> form_buttons;
    Label* lobby_title = nullptr;
    Label* code_label = nullptr;
    Button* copy_button = nullptr;
    QList<Label*> seats;
    QList<TextureRect*> seat_avatars;
    QList<Button*> friend_buttons;
    Label* lobby_status = nullptr;
    Button* ready_button = nullptr;
    Button* leave_button = nullptr;
    Button* reconnect_button = nullptr;
    Button* table_button = nullptr;
    Button* lobby_chat_button = nullptr;
    Control* coin_confirmation = nullptr;
    Panel* coin_panel = nullptr;
    Label* coin_caption = nullptr;
    std::function<void()> coin_action;

    void build_screen();
    LineEdit* field_at(const QString& value, const QRectF& rect, Node* parent, bool latin = false);
    OptionButton* picker(const QStringList& labels, const QList<int>& ids, const QRectF& rect, Node* parent);
    void show_menu();
    void close_screen();
    QCoro::Task<void> enter(QString kind, QJsonObject quote = {});
    void copy_code();
    // Safe to call with no room held: the lobby is then skipped. Lapsed pending actions are
    // dropped first, so the controls are drawn from what still applies.
    void refresh();
    QString selected_mode() const;
    static bool won(const RoomSnapshot& room, int seat);
    void mode_changed();
    void load_settings();
    void save_settings();
    void run_two_window_demo();
    void build_coin_confirmation();
    void confirm_coins(const QJsonObject& quote, std::function<void()> action);
    bool close_coin_confirmation();
    // Keeps the full-window layers on the visible area.
    void layout_layers();

    // Table chat and its neighbours.
    Control* toolbar = nullptr;
    Button* tools_button = nullptr;
    Button* exit_button = nullptr;
    Button* chat_button = nullptr;
    Label* unread_badge = nullptr;
    Control* chat_layer = nullptr;
    ColorRect* chat_shade = nullptr;
    Panel* chat_panel = nullptr;
    Label* chat_title = nullptr;
    Button* chat_close_button = nullptr;
    Button* mute_button = nullptr;
    ScrollContainer* chat_scroll = nullptr;
    BoxContainer* chat_log = nullptr;
    Label* practice_notice = nullptr;
    Button* quick_toggle = nullptr;
    OptionButton* quick_picker = nullptr;
    ScrollContainer* quick_grid = nullptr;
    GridContainer* quick_cells = nullptr;
    LineEdit* chat_input = nullptr;
    Button* send_button = nullptr;
    Button* verify_button = nullptr;
    Label* cost_label = nullptr;
    Label* chat_tip = nullptr;
    QList<SeatBubble*> seat_bubbles;

    bool chat_sending = false;
    qint64 chat_ready_at = 0;
    QString chat_key;
    QString chat_draft;
    QString chat_revision;
    // A single slot for a snapshot whose chats have to wait; empty means none is waiting, and
    // storing a later snapshot replaces the parked one. process hands it on once the pointer is
    // free and the clock has reached chat_motion_until.
    RoomSnapshot chat_pending_room;
    qint64 chat_motion_until = 0;
    qint64 chat_last_seen = 0;
    bool quick_expanded = false;
    QStringList quick_category_ids;
    QString quick_category_id;
    QString quick_catalog_key;
    QList<Button*> message_buttons;
    bool emote_sending = false;
    qint64 emote_ready_at = 0;
    // This and the three lists below are indexed by seat and start with four entries, the largest
    // capacity compatible_room accepts. Allowing more seats would mean extending all four.
    QList<double> seat_message_expires { 0, 0, 0, 0 };
    QList<double> seat_message_at { 0, 0, 0, 0 };
    QStringList seat_message_sources { {}, {}, {}, {} };
    QList<qint64> seat_message_ids { 0, 0, 0, 0 };
    qint64 last_seat_chat_id = 0;
    qint64 last_emote_id = 0;
    bool muted = false;
    bool coach_busy = false;
    bool friend_busy = false;
    QHash<QString, QString> friend_requests;

    void build_social_controls();
    bool is_practice_game() const;
    void refresh_social_controls();
    void layout_chat();
    void toggle_messages();
    bool close_messages();
    void receive_chats(const RoomSnapshot& room);
    // replay defaults to false, so code that passes on a snapshot from on_room has to hand over
    // the flag it was given. Network sets that flag for the first snapshot adopted after a stream
    // opens, which can repeat things already shown.
    void receive_seat_chats(const RoomSnapshot& room, bool replay = false);
    void receive_emotes(const RoomSnapshot& room, bool replay = false);
    QCoro::Task<void> send_chat();
    QCoro::Task<void> send_emote(QString kind);
    QJsonObject quick_messages_data() const;
    void refresh_quick_messages(bool category_selected = false);
    void toggle_quick_messages();
    QJsonObject chat_account() const;
    void toggle_mute();
    void clear_seat_messages();
    void show_seat_message(const RoomSnapshot& room, int seat, const QString& text, double at, const QString& source,
        qint64 id);
    void refresh_seat_messages(bool board_open);
    void report_chat_message(const RoomSnapshot& snapshot, qint64 message_id);
    QCoro::Task<void> ask_coach();
    QCoro::Task<void> request_friend(int seat);
    // Resets the chat when a room's first snapshot arrives.
    void reset_room_chat();
    bool room_screen_visible() const;
    bool coin_confirmation_visible() const;
    bool chat_visible() const;

private:
    void build_form();
    void build_lobby();
    void refresh_form();
    void refresh_lobby();
    QString lobby_title_text(const RoomSnapshot& room) const;
    QString lobby_status_text(const RoomSnapshot& room, bool all_present) const;
    QJsonObject create_quote() const;
    // A quote the confirmation can show: a whole positive entry and whole prizes.
    static bool valid_quote(const QJsonObject& quote);
    QString server_address() const;
    void set_form_status(const QString& text);
    QCoro::Task<void> run_demo_guest(QString path);
    QCoro::Task<void> run_demo_host(QString path);
    void build_chat_panel();
    void rebuild_chat_log(const RoomSnapshot& room);
    void fill_quick_grid(const QJsonObject& data);
    bool log_near_end() const;
    void scroll_log_to_end();
    int log_pinned_frames = 0;
    QJsonObject quick_catalog_data;
    QString quick_catalog_text;
    bool chat_restricted() const;
    bool pointer_held() const;
    bool room_screen_shown() const;
    void build_exit_confirmation();
    void build_tools();
    void refresh_tools_rows();
    QString exit_caption_text() const;
    void patch_profile(const RoomSnapshot& snapshot);
    void end_room_on_board(const RoomSnapshot& snapshot);
    void begin_room(const RoomSnapshot& snapshot);
    void reset_board_motion();
    void write_seat_names(const RoomSnapshot& snapshot);
    void show_change(const GameRecord& before, const QList<RoomEvent>& events);
    void drop_invalid_pending();
    QString status_text(bool choosing, bool waiting_result) const;
    void forget_tween(const std::shared_ptr<Tween>& tween);

    // The ticket of the last own roll that a snapshot confirmed.
    int acknowledged_roll = -1;
    // True from the first state change until the deferred refresh starts. It is cleared just
    // before refresh runs, so a change raised by refresh itself books another run instead of being
    // lost.
    bool refresh_pending = false;

public:
    // The account panel: phone verification and the sign-ins (online_account.cpp).
    static constexpr int ACCOUNT_DEPTH = 3500;
    static constexpr double ACCOUNT_WIDTH = 500;

    QString phone_mode = QStringLiteral("verify");
    bool phone_busy = false;
    QString phone_challenge;
    QString phone_challenge_mode;
    QString phone_challenge_phone;
    // On the monotonic clock, taken against the server's own clock when the
    // code reply carries it.
    qint64 phone_expires_at = 0;
    qint64 phone_resend_at = 0;
    int phone_flow_serial = 0;
    QString phone_alternative_target = QStringLiteral("register");

    AccountLayer* phone_layer = nullptr;
    Panel* phone_panel = nullptr;
    Label* phone_title = nullptr;
    Button* phone_close = nullptr;
    ScrollContainer* phone_scroll = nullptr;
    Control* phone_column = nullptr;
    Control* phone_methods = nullptr;
    Button* phone_password_method = nullptr;
    Button* phone_sms_method = nullptr;
    Label* phone_status = nullptr;
    PrivateField* phone_number = nullptr;
    PrivateField* phone_code = nullptr;
    PrivateField* phone_username = nullptr;
    PrivateField* phone_password = nullptr;
    PrivateField* phone_repeat = nullptr;
    // Looked up by a text key, like phone_captions. For an unknown key value gives a null pointer
    // and the non-const operator[] inserts one, so a misspelt key shows up as a null control and
    // not as an error.
    QHash<QString, Control*> phone_groups;
    QHash<QString, Label*> phone_captions;
    CheckBox* phone_consent = nullptr;
    Button* phone_request = nullptr;
    Button* phone_verify = nullptr;
    Button* phone_help = nullptr;
    Button* phone_alternative = nullptr;
    Label* phone_privacy = nullptr;

    bool auth_switch_blocked() const;
    void show_account_auth(const QString& mode = QStringLiteral("login_password"));
    void show_phone_verification();
    bool close_phone_verification();
    // One of the six tests in covers_board; a further layer that hides the board has to be added
    // there as well.
    bool phone_visible() const;
    void layout_phone_verification();
    void refresh_phone_controls();
    // The panel can be closed or switched to another mode while a coroutine is suspended, so what
    // was read before a co_await may be out of date after it. Network::heartbeat shows one way to
    // notice this, with a counter copied before the wait and compared after it.
    QCoro::Task<> request_phone_code();
    QCoro::Task<> verify_phone_code();
    // Static, as is auth_password_valid, so both can be given a text without an open panel,
    // whereas auth_username_valid takes no argument and depends on the object.
    static QString normalized_phone_digits(const QString& value);
    static bool auth_password_valid(const QString& value, bool new_password);
    bool auth_username_valid() const;

private:
    void build_phone_verification();
    void open_phone_mode(const QString& mode);
    Control* phone_group(const QString& key, const QString& caption, PrivateField* field);
    PrivateField* phone_field(const QString& placeholder, bool secret);
    void place_phone_column();
    void clear_phone_challenge();
    void clear_phone_secrets();
    void identifier_edited();
    bool sms_provider_available() const;
    bool phone_capability() const;
    bool phone_unavailable() const;
    bool phone_cooling() const;
    bool phone_proof_ready() const;
    void style_method(Button* button, bool primary);
};
