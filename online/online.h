#pragma once

#include "online/pending_move.h"
#include "online/pending_roll.h"
#include "online/room_event.h"
#include "online/room_snapshot.h"
#include "platform/scene/node.h"
#include "shell/rules/game_record.h"
#include "shell/rules/legal_move.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class Button;
class ColorRect;
class Control;
class Label;
class Main;
class Network;
class Panel;
class Pawn;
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
    static const QString TEAM_NOTICE;
    static constexpr int EXIT_DEPTH = 3700;
    static constexpr int TOOLS_DEPTH = 3500;
    static constexpr double TOOLS_WIDTH = 442;
    static constexpr qint64 ISSUE_HOLD_MSEC = 4000;
    static constexpr double CAPTURE_SECONDS = 0.28;
    static constexpr double STEP_SECONDS = 0.1;
    static constexpr double REDUCED_WALK_SECONDS = 0.06;

    Online();

    QPointer<Main> host;
    // Made with the controller, so it exists before any service is set up.
    Network* net = nullptr;
    bool enabled = false;
    bool sending = false;
    bool animating = false;
    int you = 0;
    int visual_generation = 0;
    RoomSnapshot displayed;
    RoomSnapshot queued_snapshot;
    QString identity = QStringLiteral("player");
    int cue_action_epoch = 0;
    std::optional<PendingRoll> pending_roll_context;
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

    // What the room screen shows; its screen comes with its own work.
    bool screen_shows_lobby = false;
    QString form_status;
    QString lobby_status;

    void setup(Main* main);
    void process(double delta) override;

    // The action flow.
    bool usable() const;
    QList<LegalMove> moves() const;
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
    void show_issue(const QString& message);
    void open_tools();
    bool close_tools();
    bool exit_confirmation_visible() const;
    bool tools_visible() const;

    // The room screen and the table's social parts: the board only asks them
    // to show or refresh; what they draw is theirs.
    void refresh();
    void show_menu();
    void close_screen();
    bool room_screen_visible() const { return false; }
    bool team_game() const;
    static bool team_game(const RoomSnapshot& room);
    static QString team_name(int seat);
    bool practice_room() const;
    QString room_phase() const;
    // Any of its layers that covers the board: dialogs, tools, account, chat, room screen.
    bool covers_board() const;
    bool close_coin_confirmation() { return false; }
    bool coin_confirmation_visible() const { return false; }
    bool close_phone_verification() { return false; }
    bool close_messages() { return false; }
    bool chat_visible() const { return false; }
    void ask_coach() { }
    void refresh_social_controls() { }
    void receive_emotes(const RoomSnapshot& snapshot, bool replay) { Q_UNUSED(snapshot); Q_UNUSED(replay); }
    void receive_seat_chats(const RoomSnapshot& snapshot, bool replay) { Q_UNUSED(snapshot); Q_UNUSED(replay); }
    void receive_chats(const RoomSnapshot& snapshot) { Q_UNUSED(snapshot); }
    void reset_room_chat() { }
    void clear_seat_messages() { }

private:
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
    bool refresh_pending = false;
};
