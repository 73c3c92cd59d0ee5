#include "club/club.h"

#include "online/network.h"
#include "online/online.h"
#include "platform/scene/controls/scroll_container.h"
#include "shell/main.h"

#include <QJsonArray>

void Club::render_entry_flow()
{
    const bool blocked = queue_blocked() || host->online->enabled;
    if (entry_step == QLatin1String("games")) {
        text(QStringLiteral("کدام بازی؟"), content, 26, Main::INK);
        const QString caption = QStringLiteral("انتخاب سبک بازی و سپس میز سکه‌ای");
        entrance_shortcut(QStringLiteral("game_ludo"), QStringLiteral("منچ"), caption,
            [this] { select_home_game(QStringLiteral("ludo")); }, content, 254, blocked);
        entrance_shortcut(QStringLiteral("game_snakes"), QStringLiteral("مار و پله"), caption,
            [this] { select_home_game(QStringLiteral("snakes")); }, content, 254, blocked);
        return;
    }
    const bool modes = entry_step == QLatin1String("modes");
    button(modes ? QStringLiteral("‹ برگشت به انتخاب بازی") : QStringLiteral("‹ برگشت به تعداد بازیکن"),
        [this] { entry_back(); }, content, false, blocked);
    const QString game = match_game_kind == QLatin1String("snakes") ? QStringLiteral("مار و پله") : QStringLiteral("منچ");
    text(game + QStringLiteral(" · ") + (modes ? QStringLiteral("سبک بازی") : QStringLiteral("انتخاب ورودی")), content, 25,
        Main::INK);
}

void Club::render_tables() { render_entry_flow(); }

void Club::select_home_game(const QString& kind)
{
    if (pending || queue_blocked() || host->online->enabled)
        return;
    if (kind != QLatin1String("ludo") && kind != QLatin1String("snakes"))
        return;
    match_game_kind = kind;
    match_mode = QStringLiteral("classic");
    entry_step = QStringLiteral("modes");
    selected_room_key.clear();
    scroll->set_scroll_vertical(0);
    render();
}

void Club::entry_back()
{
    if ((pending && !refresh_in_flight) || queue_blocked() || host->online->enabled)
        return;
    entry_step = entry_step == QLatin1String("rooms") ? QStringLiteral("modes") : QStringLiteral("games");
    selected_room_key.clear();
    scroll->set_scroll_vertical(0);
    render();
}

void Club::resume_game() { screen->hide(); }

void Club::open_room() { host->online->show_menu(); }

void Club::next_bot_table(const RoomSnapshot& previous) { Q_UNUSED(previous); }

bool Club::paid_team_table(const QJsonObject& table) const
{
    if (match_game_kind != QLatin1String("ludo") || !host || !host->online)
        return false;
    if (RoomSnapshot::whole_number(table.value(QStringLiteral("capacity")), 0) != 4)
        return false;
    const ServerCapabilities capabilities = host->online->net->account().capabilities();
    if (!capabilities.team_mode() || !capabilities.paid_teams())
        return false;
    const QJsonObject team = table.value(QStringLiteral("team")).toObject();
    return team.value(QStringLiteral("enabled")) == QJsonValue(true)
        && team.value(QStringLiteral("gameKinds")).toArray().contains(QStringLiteral("ludo"))
        && RoomSnapshot::whole_number(team.value(QStringLiteral("prizePerPlayer")), 0) > 0;
}
