/*
 * Builds the room lobby once and redraws it from the current room snapshot. build_lobby makes four
 * seat rows and stores their labels, avatars and friend buttons in lists indexed by seat, and
 * refresh_lobby depends on that order. A refresh walks the seats first, because whether everyone
 * is present and whether the player is ready decide the main button and the status text. The title
 * and status helpers turn a snapshot into wording without changing any control.
 */
#include "online/online.h"

#include "online/network.h"
#include "platform/draw/texture.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/scene/scene_clock.h"
#include "shell/catalog/cosmetics.h"
#include "shell/main.h"

namespace {

// Seat rows start at 162, 238, 314 and 390. The last ends at 456, which leaves 14 units before the
// status label at 470.
constexpr double ROW_TOP = 162;
constexpr double ROW_STEP = 76;
constexpr double ROW_HEIGHT = 66;
constexpr double ROW_WIDTH = 400;
constexpr double FRIEND_WIDTH = 100;
constexpr int SHOWN_NAME_LENGTH = 24;

const QString INVITE = QStringLiteral("کد اتاق را به رفیق‌هایت بده.");
const QString LEAVE_COUNTS = QStringLiteral("خروج پس از شروع بازی، باخت محسوب می‌شود.");

// Splits a 0xRRGGBB value into an opaque colour: 0x101c17 gives red 16, green 28 and blue 23.
QColor rgb(int value) { return QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff); }

// A room is played for coins when its JSON holds an "economy" object, whatever that object
// contains.
bool economy_of(const RoomSnapshot& room) { return room.json().value(QStringLiteral("economy")).isObject(); }

// Puts text on one line and limits it to length characters, counting the ellipsis. With a limit of
// 24, a name of 25 characters keeps its first 23 and gains "…", while one of 24 is left whole.
QString bounded(const QString& text, int length)
{
    const QString flat = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
    return flat.size() > length ? flat.left(length - 1) + QStringLiteral("…") : flat;
}

// Uses the colour the game assigned to the seat, held within 0 to 3, so an entry of 7 becomes 3.
// When the list is missing or too short for the seat, the seat number serves as the colour.
int seat_colour(const RoomSnapshot& room, int seat)
{
    const QJsonArray colours = room.game().value(QStringLiteral("colors")).toArray();
    if (seat < colours.size())
        return int(qBound<qint64>(qint64(0), RoomSnapshot::whole_number(colours[seat], seat), qint64(3)));
    return seat;
}

}

void Online::build_lobby()
{
    lobby = host->panel_at(QRectF(28, 112, 484, 760), screen);
    lobby->set_name(QStringLiteral("Lobby"));
    lobby->set_pointer_mode(Control::PointerMode::Pass);
    lobby_title = host->label_at(QStringLiteral("اتاق رفاقتی"), QRectF(24, 20, 436, 48), 27, Main::GOLD, true,
        TextSpec::Align::Center, lobby);
    lobby_title->set_name(QStringLiteral("LobbyTitle"));
    lobby_title->set_ellipsis(true);
    code_label = host->label_at(QString(), QRectF(192, 80, 250, 62), 36, Main::GOLD, true, TextSpec::Align::Center, lobby);
    code_label->set_name(QStringLiteral("CodeLabel"));
    // A room code reads left to right even though the text around it is Persian.
    code_label->set_text_direction(TextSpec::Direction::LeftToRight);
    code_label->set_letter_spacing(4);
    copy_button = host->button_at(QStringLiteral("کپی کد"), QRectF(42, 84, 138, 54), [this] { copy_code(); }, false, lobby);
    copy_button->set_name(QStringLiteral("CopyCode"));
    // Four rows are always made, and refresh_lobby hides those beyond the room's capacity. Each
    // label must stay a direct child of its row, because the refresh reaches the row through the
    // label's parent.
    for (int k = 0; k < 4; ++k) {
        auto* row = new Panel;
        row->set_rect(QRectF(42, ROW_TOP + k * ROW_STEP, ROW_WIDTH, ROW_HEIGHT));
        row->set_style_override("panel", host->style(rgb(0x101c17), rgb(0x43503b), 16));
        row->set_pointer_mode(Control::PointerMode::Pass);
        row->set_name(QStringLiteral("SeatRow%1").arg(k));
        lobby->add_child(row);
        TextureRect* avatar = host->image_at(Cosmetics::asset(QStringLiteral("avatar"), QStringLiteral("avatar_traveler"), k),
            QRectF(ROW_WIDTH - 60, 6, 54, 54), row);
        seat_avatars << avatar;
        Label* line = host->label_at(QString(), QRectF(10, 4, ROW_WIDTH - 80, ROW_HEIGHT - 8), 16, Main::INK, true,
            TextSpec::Align::Right, row);
        line->set_ellipsis(true);
        line->set_name(QStringLiteral("SeatLine%1").arg(k));
        seats << line;
        Button* befriend = host->button_at(QStringLiteral("دوستی"), QRectF(8, 11, FRIEND_WIDTH, 44),
            [this, k] { request_friend(k); }, false, row);
        befriend->set_name(QStringLiteral("FriendButton%1").arg(k));
        befriend->hide();
        friend_buttons << befriend;
    }
    lobby_status = host->label_at(QString(), QRectF(42, 470, 400, 88), 16, Main::MUTED, false, TextSpec::Align::Center,
        lobby);
    lobby_status->set_name(QStringLiteral("LobbyStatus"));
    lobby_status->set_wrap(TextSpec::Wrap::Word);
    lobby_status->set_ellipsis(true);
    // The status can join two sentences with a line break and may wrap as well, so it is cut with
    // an ellipsis after three lines to stay above the ready button.
    lobby_status->set_max_lines(3);
    ready_button = host->button_at(QStringLiteral("آماده‌ام؛ شروع کنیم"), QRectF(42, 566, 400, 64),
        [this] { ready_or_continue(); }, true, lobby);
    ready_button->set_name(QStringLiteral("ReadyButton"));
    leave_button = host->button_at(QStringLiteral("خروج از اتاق"), QRectF(252, 644, 190, 54), [this] { leave(); }, false,
        lobby);
    leave_button->set_name(QStringLiteral("LeaveButton"));
    reconnect_button = host->button_at(QStringLiteral("اتصال دوباره"), QRectF(42, 644, 190, 54), [this] { reconnect(); },
        false, lobby);
    reconnect_button->set_name(QStringLiteral("ReconnectButton"));
    lobby_chat_button = host->icon_button(QStringLiteral("chat"), QStringLiteral("گفت‌وگوی اتاق"),
        QRectF(382, 708, 60, 54), [this] { toggle_messages(); }, lobby);
    lobby_chat_button->set_name(QStringLiteral("LobbyChat"));
    table_button = host->button_at(QStringLiteral("برگشت به میز"), QRectF(42, 708, 326, 54), [this] { close_screen(); },
        false, lobby);
    table_button->set_name(QStringLiteral("TableButton"));
}

// Results are handled first, so a finished team game announces its outcome and not the general
// team title. A negative winner means the hand ended unfinished. Outside results, a team game gets
// one fixed title, and other rooms combine the game's name with the coin table's title or the
// phase.
QString Online::lobby_title_text(const RoomSnapshot& room) const
{
    const QString phase = room.phase();
    const int own = room.you();
    if (phase == QLatin1String("results")) {
        if (room.winner() < 0)
            return QStringLiteral("این دست نیمه‌تمام ماند");
        if (won(room, own))
            return team_game(room) ? QStringLiteral("تیم شما برنده شد!") : QStringLiteral("آفرین، برنده شدی!");
        return team_game(room) ? QStringLiteral("این دست برای تیم حریف!") : QStringLiteral("این دست برای رفیقت!");
    }
    if (team_game(room))
        return QStringLiteral("میز دو تیم دونفره");
    QString title = room.game_kind() == QLatin1String("snakes") ? QStringLiteral("مار و پله · ") : QStringLiteral("منچ · ");
    if (economy_of(room))
        title += QStringLiteral("میز ") + bounded(room.economy().title(), SHOWN_NAME_LENGTH);
    else if (phase == QLatin1String("lobby"))
        title += QStringLiteral("اتاق رفاقتی");
    else
        title += QStringLiteral("بازی در جریان است");
    return title;
}

// Coin tables report their money state first: a paid prize, then a refund, then the entry and
// prize terms with the warning about leaving. Free rooms report a lost connection before missing
// players, and missing players before the phase, so the first obstacle is the one shown.
// all_present comes from the seat walk in refresh_lobby.
QString Online::lobby_status_text(const RoomSnapshot& room, bool all_present) const
{
    const bool teams = team_game(room);
    if (economy_of(room)) {
        const RoomEconomy economy = room.economy();
        if (economy.settled())
            return teams ? QStringLiteral("%1 سکه به موجودی هر هم‌تیمی برنده اضافه شد.").arg(Main::fa(economy.prize_per_player()))
                         : QStringLiteral("%1 سکه به موجودی برنده اضافه شد.").arg(Main::fa(economy.prize()));
        if (economy.refunded())
            return QStringLiteral("ورودی این میز به حساب‌ها برگشت داده شد.");
        const QString terms = teams
            ? QStringLiteral("ورودی هر نفر %1 سکه · سهم هر برنده %2 سکه")
                  .arg(Main::fa(economy.entry()), Main::fa(economy.prize_per_player()))
            : QStringLiteral("ورودی هر نفر %1 سکه · جایزهٔ برنده %2 سکه").arg(Main::fa(economy.entry()), Main::fa(economy.prize()));
        // Reached when the table is neither settled nor refunded, so the entry is still at stake
        // and the warning applies.
        return terms + QLatin1Char('\n') + LEAVE_COUNTS;
    }
    QString text;
    if (!net->connected())
        text = net->state_text();
    else if (!all_present)
        text = INVITE;
    else if (room.phase() == QLatin1String("lobby"))
        text = QStringLiteral("همه آماده شوید تا تاس شروع ریخته شود.");
    else
        text = QStringLiteral("همه دور یک میز هستید.");
    if (teams)
        text += QLatin1Char('\n') + TEAM_NOTICE;
    return text;
}

void Online::refresh_lobby()
{
    const RoomSnapshot& room = net->room();
    const QString phase = room.phase();
    const bool results = phase == QLatin1String("results");
    const bool playing = phase == QLatin1String("playing");
    const int own = room.you();
    const bool teams = team_game(room);
    code_label->set_text(room.code());
    lobby_title->set_text(lobby_title_text(room));
    bool all_present = true;
    bool own_ready = false;
    for (int k = 0; k < 4; ++k) {
        auto* row = static_cast<Control*>(seats[k]->parent_node());
        const bool shown = k < room.capacity();
        row->set_visible(shown);
        // Hidden up front, so the early exits for unused and empty seats cannot leave a button
        // over from an earlier refresh.
        friend_buttons[k]->hide();
        if (!shown)
            continue;
        const SeatIdentity player = room.seat(k);
        const QString avatar = Cosmetics::asset(QStringLiteral("avatar"), player.is_empty() ? QStringLiteral("avatar_traveler") : player.avatar_id(),
            seat_colour(room, k));
        // The loaded path is kept as a mark on the control, so the texture is loaded again only
        // when the avatar or colour changes.
        if (seat_avatars[k]->mark("texture_path").toString() != avatar) {
            seat_avatars[k]->set_texture(Texture::load(avatar));
            seat_avatars[k]->set_mark("texture_path", avatar);
        }
        if (player.is_empty()) {
            all_present = false;
            seats[k]->set_text(QStringLiteral("منتظر رفیق…"));
            // The label may have been narrowed for a friend button earlier, so an empty seat gets
            // its full width back.
            seats[k]->set_rect(QRectF(10, 4, ROW_WIDTH - 80, ROW_HEIGHT - 8));
            continue;
        }
        // One seat that is empty, disconnected or departed is enough to make the room incomplete,
        // and outside play that blocks the ready button.
        if (!player.connected() || player.departed())
            all_present = false;
        if (k == own)
            own_ready = player.ready();
        QString line = bounded(player.name(), SHOWN_NAME_LENGTH);
        if (k == own)
            line += QStringLiteral(" · تو");
        if (teams)
            line += QStringLiteral(" · ") + team_name(k);
        // Bots show no level, and a level below 1 is shown as 1.
        if (!player.bot())
            line += QStringLiteral(" · سطح ") + Main::fa(qMax(1, player.level()));
        line += QStringLiteral(" · ")
            + (player.ready() ? QStringLiteral("آماده") : player.connected() ? QStringLiteral("وصل است") : QStringLiteral("اتصال قطع"));
        seats[k]->set_text(line);
        const QString code = player.friend_code();
        // Friend requests are offered after a hand, to other seats that carry a friend code.
        const bool befriend = results && k != own && !code.isEmpty();
        friend_buttons[k]->set_visible(befriend);
        if (befriend) {
            const QString relation = friend_requests.value(code);
            friend_buttons[k]->set_text(relation == QLatin1String("friend") ? QStringLiteral("رفیق")
                    : relation == QLatin1String("incoming")                 ? QStringLiteral("پاسخ بده")
                    : relation == QLatin1String("outgoing")                 ? QStringLiteral("ارسال شد")
                                                                            : QStringLiteral("دوستی"));
            // A code already in friend_requests shows its relation and cannot be pressed.
            // friend_busy blocks the other buttons too while it is set.
            friend_buttons[k]->set_disabled(friend_busy || friend_requests.contains(code));
        }
        // With a friend button the text starts at 116 and is 400 - 100 - 86 = 214 wide. Without
        // one it starts at 10 and is 320 wide. Both end at 330, 10 units before the avatar.
        seats[k]->set_rect(befriend ? QRectF(FRIEND_WIDTH + 16, 4, ROW_WIDTH - FRIEND_WIDTH - 86, ROW_HEIGHT - 8)
                                    : QRectF(10, 4, ROW_WIDTH - 80, ROW_HEIGHT - 8));
    }
    const bool connected = net->connected();
    if (playing)
        ready_button->set_text(QStringLiteral("ادامهٔ بازی"));
    else if (own_ready)
        ready_button->set_text(QStringLiteral("منتظر آمادگی رفیقت…"));
    else if (results)
        ready_button->set_text(QStringLiteral("یک دست دیگر"));
    else
        ready_button->set_text(QStringLiteral("آماده‌ام؛ شروع کنیم"));
    // During play the button just returns to the table, so it works even when offline and is
    // blocked solely by a request in flight. In other phases it needs a connection and every seat
    // present, and it stays off once the player is ready.
    bool ready_disabled = sending || (!playing && (!connected || !all_present || own_ready));
    // A finished coin table cannot be replayed in place, so this overrides the text and state
    // chosen above. A bot match that is settled or refunded leads on to choosing a table and needs
    // no ready seats. Any other coin table leaves just the way out.
    if (results && economy_of(room)) {
        const RoomEconomy economy = room.economy();
        if (room.bot_match() && (economy.settled() || economy.refunded())) {
            ready_button->set_text(QStringLiteral("دست بعدی · انتخاب میز"));
            ready_disabled = sending || !connected || net->replaced();
        } else {
            ready_button->set_text(QStringLiteral("این میز تمام شد؛ از اتاق خارج شو"));
            ready_disabled = true;
        }
    }
    ready_button->set_disabled(ready_disabled);
    leave_button->set_disabled(sending);
    leave_button->set_text(results ? QStringLiteral("خروج به خانه") : QStringLiteral("خروج از اتاق"));
    // Offered when the connection is down or net reports it as replaced, but not during a request.
    reconnect_button->set_disabled(sending || (connected && !net->replaced()));
    // A message from show_issue stays until its hold time has passed.
    if (SceneClock::current().msec() >= status_until)
        lobby_status->set_text(lobby_status_text(room, all_present));
}
