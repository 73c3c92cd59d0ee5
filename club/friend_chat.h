#pragma once

#include "club/friend_message_list.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>

class ApiReply;
class Network;

// Direct messages between friends: the threads with their unread counts, the
// open conversation's history in pages, sends that repeat their request id
// after a lost reply, and read receipts. Everything it holds belongs to one
// owner (server, profile, session generation, account) and is dropped when
// that changes; replies that come back for another owner or an older request
// are dropped too.
class FriendChat : public QObject {
    Q_OBJECT

public:
    struct Attempt {
        QString id;
        QString text;
        bool in_flight { false };
    };

    static constexpr int PAGE = 30;
    static constexpr int TEXT_LIMIT = 500;

    // The client it talks through, and whether talking is allowed now
    // (signed in, no room, not queued).
    std::function<Network*()> network;
    std::function<bool()> allowed;
    bool window_focused { true };

    static QString owner_key(const Network& client);
    static QString badge_text(int total);
    static QString refusal_text(const ApiReply& reply);
    static bool denial(const ApiReply& reply);

    bool available() const { return network && network() && (!allowed || allowed()); }
    // Drops everything when the owner changed; true when it did.
    bool sync_owner();
    int unread_for(const QString& code) const;
    int unread_total() const;

    QCoro::Task<void> refresh_threads();
    // Opens the conversation with a copy of a friend record; restores an
    // unfinished send to that friend.
    bool open_peer(const QJsonObject& friend_record);
    bool close();
    void invalidate_peer(const QString& message);
    bool selected() const { return !peer.isEmpty(); }
    QCoro::Task<void> load_history(bool older);
    // The draft's text as the field holds it.
    QCoro::Task<void> send_message(QString field_text);
    QCoro::Task<void> ack_visible();
    // The list now shows everything received so far.
    void shown() { displayed_cursor = history_cursor; }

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

signals:
    void badge_changed(const QString& text, bool visible);
    // The list should be drawn again; older keeps the view on the same
    // messages, bottom sticks it to the end.
    void redraw(bool older, bool bottom);
    void threads_changed();

private:
    QString peer_code() const { return peer.value(QStringLiteral("code")).toString(); }
    bool valid_peer(int epoch, const QString& own, const QString& code) const;
    void update_badge();
    void reset_conversation();
};
