#pragma once

#include "platform/scene/node.h"

#include "online/room_snapshot.h"

#include <QCoroTask>

#include <QJsonObject>
#include <QPointer>
#include <QString>

class Control;

class Main;

// The club of pages around the matches. It has no screen yet, so the match
// stays in front and its back step has nothing to close.
class Club : public Node {
    Q_OBJECT

public:
    Club();

    QPointer<Main> host;
    bool practice_active = false;
    // Chosen on the entry pages; the room screen enters with them.
    QString match_game_kind { QStringLiteral("ludo") };
    QString match_pace { QStringLiteral("quick") };
    // The player's friends and requests, as the server last sent them.
    QJsonObject social;

    void setup(Main* main);
    Control* screen = nullptr;
    bool screen_exists() const { return screen != nullptr; }
    bool screen_visible() const { return false; }
    void back() { }
    void show_home() { }
    void navigate(const QString& page) { Q_UNUSED(page); }
    // The table can host a paid two-against-two Ludo match.
    bool paid_team_table(const QJsonObject& table) const;
    void layout_viewport() { }
    void show_server_notice(const QString& message) { Q_UNUSED(message); }
    void next_bot_table(const RoomSnapshot& finished) { Q_UNUSED(finished); }

    // Read and called by the update gate and the account panel; the club's
    // sign-in, queue and write path fill them.
    bool pending = false;
    bool queued = false;
    bool queue_unknown = false;
    Control* confirmation = nullptr;
    QCoro::Task<void> connect_account(bool existing_only = false);
    bool account_ready = false;
    QString page = QStringLiteral("home");
    QJsonObject ranking;
    void apply_payload(const QJsonObject& data);
    void adopt_room(const QJsonObject& snapshot) { Q_UNUSED(snapshot); }
    void say(const QString& message, bool error = false) { Q_UNUSED(message); Q_UNUSED(error); }
    void render(bool reuse_page = false) { Q_UNUSED(reuse_page); }
};
