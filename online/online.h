#pragma once

#include "platform/scene/node.h"
#include "shell/rules/legal_move.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

class Main;
class Network;

// The online match controller. Until online play is switched on it stays
// disabled and every question the root asks it has the offline answer.
class Online : public Node {
    Q_OBJECT

public:
    Online();

    bool enabled = false;
    // Made with the controller, so it exists before any service is set up.
    Network* net = nullptr;
    QPointer<Main> host;

    void setup(Main* main);

    int you() const { return 0; }
    QList<LegalMove> moves() const { return {}; }
    bool usable() const { return false; }
    bool team_game() const { return false; }
    bool practice_room() const { return true; }
    QString room_phase() const { return {}; }
    bool room_screen_visible() const { return false; }
    // Any of its layers that covers the board: dialogs, tools, account, chat, room screen.
    bool covers_board() const { return false; }

    void act(const QString& kind, const QJsonObject& extra = {});
    void show_menu() { }
    void refresh_game_ui() { }
    void layout_exit_confirmation() { }
    void close_screen() { }
    void request_exit() { }
    bool close_exit_confirmation() { return false; }
    bool close_coin_confirmation() { return false; }
    bool close_tools() { return false; }
    bool close_phone_verification() { return false; }
    bool close_messages() { return false; }
};
