#pragma once

#include "club/friend_message_list.h"
#include "platform/scene/node.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ApiReply;
class BoxContainer;
class Button;
class Club;
class Control;
class GridContainer;
class Label;
class LineEdit;
class MarginContainer;
class Network;
class Panel;
class SceneTimer;
class ScrollContainer;
class TextureRect;

// Direct messages between friends: the threads with their unread counts, the
// open conversation's history in pages, sends that repeat their request id
// after a lost reply, and read receipts. Everything it holds belongs to one
// owner (server, profile, session generation, account) and is dropped when
// that changes; replies that come back for another owner or an older request
// are dropped too. Set up by the club, it also draws the conversation over
// the friends page and the unread badge on the friends tab.
class FriendChat : public Node {
    Q_OBJECT

public:
    struct Attempt {
        QString id;
        QString text;
        bool in_flight { false };
    };

    static constexpr int PAGE = 30;
    static constexpr int TEXT_LIMIT = 500;
    static constexpr double POLL_SECONDS = 3.0;
    static constexpr double REDRAW_RETRY_SECONDS = 0.15;
    static constexpr qint64 HISTORY_MOTION_MSEC = 180;
    static constexpr qint64 FRIENDS_THREADS_MSEC = 3000;
    static constexpr qint64 HOME_THREADS_MSEC = 15000;
    // How near the end of the history counts as at the end.
    static constexpr double END_SLACK = 24;
    static const QStringList EMOJI;

    FriendChat();

    // The client it talks through, and whether talking is allowed now
    // (signed in, no room, not queued).
    std::function<Network*()> network;
    std::function<bool()> allowed;
    bool window_focused { true };

    static QString owner_key(const Network& client);
    static QString badge_text(int total);
    static QString refusal_text(const ApiReply& reply);
    static bool denial(const ApiReply& reply);

    // Ties it to the club: the client, the rules of when it may talk, the
    // badge on the friends tab and the window's focus.
    void setup(Club* owner);
    bool supported() const;
    bool available() const;
    // Drops everything when the owner changed; true when it did.
    bool sync_owner();
    void sync_context();
    void page_rendered();
    void layout();
    void tick();
    int unread_for(const QString& code) const;
    int unread_total() const;

    QCoro::Task<void> refresh_threads();
    // Opens the conversation with a copy of a friend record; restores an
    // unfinished send to that friend.
    bool open_peer(const QJsonObject& friend_record);
    bool close(bool refresh_list = true);
    void invalidate_peer(const QString& message);
    bool selected() const { return !peer.isEmpty(); }
    bool visible_conversation() const;
    // The code belongs to one of the social record's friends.
    bool accepted(const QString& code) const;
    QCoro::Task<void> load_history(bool older);
    // The draft's text as the field holds it.
    QCoro::Task<void> send_message(QString field_text);
    QCoro::Task<void> ack_visible();
    // The list now shows everything received so far.
    void shown() { displayed_cursor = history_cursor; }

    // The list's redraw queue: older keeps the view on the same messages,
    // force_bottom sticks it to the end.
    void queue_messages(bool older, bool force_bottom);
    QCoro::Task<void> flush_messages();
    void show_messages();
    void refresh_controls();
    void toggle_emoji();
    void insert_emoji(const QString& symbol);

    void notification(int what) override;

    QHash<QString, QJsonObject> threads;
    QJsonObject peer;
    FriendMessageList messages;
    QHash<QString, Attempt> outbox;
    QHash<QString, int> unread_revisions;
    QString session_owner;
    int peer_epoch { 0 };
    int thread_ticket { 0 };
    int history_ticket { 0 };
    int read_ticket { 0 };
    bool sending { false };
    bool loading { false };
    bool thread_busy { false };
    bool read_busy { false };
    bool can_send { true };
    bool emoji_wanted { false };
    bool has_more { false };
    qint64 history_cursor { 0 };
    QString next_before;
    qint64 read_through { 0 };
    qint64 peer_read_through { 0 };
    qint64 displayed_cursor { 0 };
    QString request_id;
    QString request_draft;
    // What the text field holds; emptied when its draft was stored.
    QString field;
    QString status;
    qint64 threads_at { 0 };
    qint64 history_motion_until { 0 };
    bool pending_render { false };
    bool render_busy { false };
    bool pending_older { false };
    double pending_scroll { 0 };
    double pending_height { 0 };
    bool pending_bottom { true };
    // Tests count the list's redraws.
    int redraws { 0 };
    // The line drawn for each message id, and what it shows.
    struct Bubble {
        QPointer<MarginContainer> node;
        QPointer<Label> stamp;
        QString look;
    };
    QHash<qint64, Bubble> bubbles;

    QPointer<Club> club;
    QPointer<Panel> panel;
    QPointer<Button> back_button;
    QPointer<Label> peer_name;
    QPointer<Label> peer_caption;
    QPointer<TextureRect> peer_avatar;
    QPointer<Label> status_line;
    QPointer<ScrollContainer> history;
    QPointer<BoxContainer> list;
    QPointer<Button> older_button;
    QPointer<GridContainer> emoji_grid;
    QPointer<LineEdit> input;
    QPointer<Button> emoji_button;
    QPointer<Button> send_button;
    QPointer<Panel> badge;
    QPointer<Label> badge_label;
    std::shared_ptr<SceneTimer> poll_timer;
    std::shared_ptr<SceneTimer> redraw_timer;

signals:
    void badge_changed(const QString& text, bool visible);
    void threads_changed();

private:
    QString peer_code() const { return peer.value(QStringLiteral("code")).toString(); }
    bool valid_peer(int epoch, const QString& own, const QString& code) const;
    bool on_friends_page() const;
    bool compact() const;
    bool at_end() const;
    void update_badge();
    void reset_conversation();
    void set_field(const QString& text);
    void set_status(const QString& text);
    void build();
    void build_badge();
    Bubble make_bubble(bool own, const QString& said);
    void start_poll();
    void stop_timers();
    void after_frame(std::function<void()> step);
};
