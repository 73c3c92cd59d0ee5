/*
 * Starts practice games and leads the player back to an open game or room. Solo practice goes
 * straight to the host, while team practice has the server create a room and enters it through
 * adopt_room, as a seat from the queue does.
 */
#include "club/club.h"

#include "online/android_update.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/scene/controls/line_edit.h"
#include "shell/main.h"

void Club::start_practice()
{
    if (!host->android_update->allow_new_game())
        return;
    if (pending || entry_blocked())
        return;
    practice_active = true;
    screen->hide();
    host->start_game(false, match_game_kind, 2);
    host->online->refresh_social_controls();
}

void Club::choose_practice(const QString& kind)
{
    if (pending || entry_blocked())
        return;
    // Anything other than snakes becomes ludo. Mode goes back to classic because join_queue reads
    // the same field, and an earlier teams choice would linger there.
    match_game_kind = kind == QLatin1String("snakes") ? kind : QStringLiteral("ludo");
    match_mode = QStringLiteral("classic");
    start_practice();
}

QCoro::Task<> Club::start_team_practice()
{
    if (!host->android_update->allow_new_game())
        co_return;
    if (pending || entry_blocked())
        co_return;
    // Team practice needs a session and a server that offers team mode, unlike start_practice,
    // which checks neither.
    if (!account_ready || !net->account().capabilities().team_mode()) {
        say(QStringLiteral("برای تمرین تیمی ابتدا به سرور متصل شو."), true);
        co_return;
    }
    const QJsonObject request {
        { QStringLiteral("name"), host->online->name_field ? host->online->name_field->text() : QString() },
        { QStringLiteral("capacity"), 4 },
        { QStringLiteral("pieceCount"), 4 },
        { QStringLiteral("practice"), true },
        { QStringLiteral("mode"), QStringLiteral("teams") },
        { QStringLiteral("tableId"), QStringLiteral("free") },
        { QStringLiteral("gameKind"), QStringLiteral("ludo") },
        { QStringLiteral("pace"), QStringLiteral("classic") },
        { QStringLiteral("supportsTeams"), true },
        { QStringLiteral("supportsPaidTeams"), true },
        { QStringLiteral("supportsSnakes"), true },
        { QStringLiteral("supportsQuick"), true },
    };
    // The club may be destroyed while the reply is awaited, so self is tested before any member is
    // touched.
    QPointer<Club> self(this);
    const ApiReply reply = co_await write(QStringLiteral("/api/create"), request);
    if (!self || !reply.ok)
        co_return;
    adopt_room(reply_room(reply.body));
}

void Club::resume_game()
{
    screen->hide();
    // Without online play enabled, hiding the club is enough to uncover the game.
    if (host->online->enabled)
        host->online->show_menu();
}

void Club::open_room()
{
    if (pending || queue_blocked())
        return;
    screen->hide();
    host->online->show_menu();
}
