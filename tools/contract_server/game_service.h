#pragma once

#include "tools/contract_server/account_desk.h"
#include "tools/contract_server/coin_tables.h"
#include "tools/contract_server/queue_desk.h"
#include "tools/contract_server/room_talk.h"
#include "tools/contract_server/moderation_desk.h"
#include "tools/contract_server/club_service.h"
#include "tools/contract_server/club_pages_desk.h"
#include "tools/contract_server/server_reply.h"
#include "tools/contract_server/server_request.h"
#include "tools/contract_server/server_room.h"
#include "tools/contract_server/shop_desk.h"
#include "tools/contract_server/update_desk.h"
#include "tools/contract_server/table_social.h"
#include "tools/contract_server/support_desk.h"
#include "tools/contract_server/social_desk.h"
#include "tools/contract_server/friend_chat_desk.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

// Accounts, sessions and rooms in memory, and the endpoints that change
// them. Rolls and moves are decided by the game's own rule sets.
class GameService : public QObject {
    Q_OBJECT
public:
    struct Account {
        QByteArray id;
        QString name;
        int coins { 500 };
        QString room;
    };

    explicit GameService(QObject* parent = nullptr);

    ServerReply handle(const ServerRequest& request, bool secure);

    // Faces used by the next rolls, in order; random ones after that.
    void push_dice(const QList<int>& faces) { m_dice += faces; }
    void set_clock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    qint64 now() const;

    QByteArray account_of(const QByteArray& session) const { return m_sessions.value(session); }
    QByteArray new_session(const QByteArray& account);
    // A new id for the same account, for a set-cookie line.
    QByteArray rotate_session(const QByteArray& session);
    static QByteArray cookie_line(const QByteArray& session, bool secure);

    ServerRoom* room(const QString& id) const;
    ServerRoom* room_of(const QByteArray& account) const;
    QStringList room_ids() const { return m_rooms.keys(); }
    // Marks a seat's stream as live or gone; the room changes with it.
    void set_streaming(const QByteArray& account, bool streaming);
    int account_count() const { return int(m_accounts.size()); }
    UpdateDesk& updates() { return m_updates; }
    AccountDesk& accounts() { return m_desk; }
    // What /api/me answers for the account.
    QJsonObject record_of(const QByteArray& account) const { return account_record(m_accounts.value(account)); }
    SupportDesk& support() { return m_support; }
    ModerationDesk& moderation() { return m_moderation; }

    // Room scripting for tests (game_service_script.cpp). Team rooms of four
    // are offered once switched on; rooms made later take the opening and the
    // real turn length; a turn that runs out is handed on by the seat clock.
    void set_team_mode(bool on) { m_team_mode = on; }
    void set_opening(const QString& kind, const QList<QList<int>>& tokens) { m_openings.insert(kind, tokens); }
    void set_turn_ms(qint64 ms);
    void set_room_economy(const QString& room_id, const QJsonValue& economy, bool bot_match = false);
    void pause_room(const QString& room_id, bool paused);
    // Ends the room as the server's clock or an administrator would; its
    // seats may enter a new room, and until then still hear of this one.
    void expire_room(const QString& room_id, const QString& reason);
    // Pushes the room as it stands, as a change would.
    void touch_room(const QString& room_id);
    CoinTables& coin_tables() { return m_tables; }
    RoomTalk& talk() { return m_talk; }
    TableSocial& table_social() { return m_social; }
    ClubService& club() { return m_club; }
    ClubPagesDesk& pages() { return m_pages; }
    QueueDesk& queue() { return m_queue; }
    // The queue's side of the accounts and rooms (game_service_queue.cpp):
    // the entry held while queued, and the room a full queue seats, the
    // empty seats taken by bots that are ready at once.
    bool take_coins(const QByteArray& account, int coins);
    void give_coins(const QByteArray& account, int coins);
    ServerRoom* seat_queue(const QList<QPair<QByteArray, QString>>& players, const QJsonObject& request, int bots);
    // Friends, invitations and direct messages (game_service_social.cpp).
    SocialDesk& friendships() { return m_friendships; }
    FriendChatDesk& friend_chat() { return m_friend_chat; }
    QByteArray account_by_code(const QString& code) const;
    QJsonObject social_record(const QByteArray& account) const;
    ShopDesk& shop() { return m_shop; }

signals:
    void room_changed(const QString& room_id);

private:
    ServerReply me(const ServerRequest& request, bool secure);
    ServerReply create(const Account& account, const QJsonObject& payload);
    ServerReply team_practice(const Account& account, const QJsonObject& payload);
    ServerReply join(const Account& account, const QJsonObject& payload);
    ServerReply action(const Account& account, const QJsonObject& payload);
    QJsonObject account_record(const Account& account) const;
    ClubPagesDesk::Holder pages_holder(const QByteArray& id);
    ServerReply room_reply(ServerRoom& room, const QByteArray& account);
    void changed(ServerRoom& room);
    QString new_code() const;
    std::optional<ServerReply> table_request(const Account& account, const ServerRequest& request);
    void decorate(ServerRoom& room);
    std::optional<ServerReply> social_request(const Account& account, const ServerRequest& request, qint64 now);
    SocialDesk::People people() const;
    ServerReply social_reply(const Account& account, const QJsonObject& room = {}) const;
    int next_face();

    QHash<QByteArray, Account> m_accounts;
    QHash<QByteArray, QByteArray> m_sessions;
    QHash<QString, std::shared_ptr<ServerRoom>> m_rooms;
    QList<int> m_dice;
    std::function<qint64()> m_clock;
    int m_room_serial { 0 };
    bool m_team_mode { false };
    QHash<QString, QList<QList<int>>> m_openings;
    qint64 m_turn_ms { ServerRoom::TURN_MS };
    QTimer m_seat_clock;
    void seat_clock_tick();
    void script_new_room(ServerRoom& room, const QString& kind) const;
    UpdateDesk m_updates;
    CoinTables m_tables;
    RoomTalk m_talk;
    TableSocial m_social;
    AccountDesk m_desk { *this };
    SupportDesk m_support;
    ModerationDesk m_moderation;
    ClubService m_club;
    ClubPagesDesk m_pages;
    QueueDesk m_queue { *this };
    SocialDesk m_friendships;
    FriendChatDesk m_friend_chat;
    ShopDesk m_shop;
};
