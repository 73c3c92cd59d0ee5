/*
 * Builds and drives the room chat: a toolbar over the board, a panel with log, quick messages and
 * text input, and the request that sends a line. Controls are made once, hidden, and from then on
 * refresh_social_controls derives their visibility, text and enabled state from the room, the
 * account and the clock. Room snapshots enter through receive_chats, which rebuilds the log when
 * its content has changed and puts the work off while the reader is touching or scrolling it.
 * Sending runs as a coroutine guarded by chat_sending, chat_key and chat_ready_at, and
 * reset_room_chat wipes the state that belongs to one room.
 */
#include "online/online.h"

#include "club/club.h"
#include "club/support.h"
#include "online/network.h"
#include "online/request_key.h"
#include "online/seat_bubble.h"
#include "platform/draw/style_box_flat.h"
#include "platform/draw/text_layout.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/option_button.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/scene_clock.h"
#include "platform/system/device.h"
#include "shell/main.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QWindow>

#include <cmath>

namespace {

constexpr double PANEL_WIDTH = 516;
constexpr double PANEL_MAX_HEIGHT = 590;
constexpr double PANEL_MIN_HEIGHT = 180;
constexpr double LOG_TOP = 88;
// Narrower than the 484 units of the scroll area (PANEL_WIDTH minus 32), so a line leaves 32 units
// of its width free.
constexpr double LINE_WIDTH = 452;
constexpr int SHOWN_NAME_LENGTH = 24;
constexpr int CHAT_LINES = 4;

const QString FIRST_TIP = QStringLiteral("پیام‌ها فقط برای همین اتاق‌اند");
const QString CHAT_TITLE = QStringLiteral("گفت‌وگوی اتاق");
const QString CHAT_FRESH = QStringLiteral("گفت‌وگوی اتاق · پیام تازه");

// Takes 0xRRGGBB: 0x324638 gives red 50, green 70, blue 56, fully opaque.
QColor rgb(int value) { return QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff); }

// Moves each channel the fraction k of its way to white and keeps alpha: a channel at 0.4 with k =
// 0.25 becomes 0.4 + 0.6 * 0.25 = 0.55.
QColor lightened(const QColor& colour, double k)
{
    return QColor::fromRgbF(colour.redF() + (1 - colour.redF()) * k, colour.greenF() + (1 - colour.greenF()) * k,
        colour.blueF() + (1 - colour.blueF()) * k, colour.alphaF());
}

// Server text is shown as it stands, on one line, never longer than the screen can hold.
QString shown_text(const QString& text, int length)
{
    QString flat = text;
    for (QChar& c : flat) {
        // Line breaks and tabs are control characters too, so turning them into spaces is what
        // keeps the text on one line. Trimming comes afterwards, so a leading or trailing break
        // disappears with the other outer spaces.
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    flat = flat.trimmed();
    // The ellipsis counts towards the limit: with length 24, a name of 30 becomes 23 characters
    // plus the ellipsis. Length is counted in UTF-16 units.
    return flat.size() > length ? flat.left(length - 1) + QStringLiteral("…") : flat;
}

// Gives a palette index from 0 to 3. With "colors" of [3, 2, 1, 0], seat 2 gets 1; when the game
// has no such array, or the seat lies outside it, the seat number itself is used, and a negative
// seat becomes 0.
int seat_colour(const RoomSnapshot& room, int seat)
{
    const QJsonArray colours = room.game().value(QStringLiteral("colors")).toArray();
    if (seat >= 0 && seat < colours.size())
        return int(qBound<qint64>(qint64(0), RoomSnapshot::whole_number(colours[seat], seat), qint64(3)));
    return qBound(0, seat, 3);
}

}

namespace {

// Frame work sets the same rectangles again and again; only a change may cost a redraw.
void place(Control* control, const QRectF& rect)
{
    if (control->rect() != rect)
        control->set_rect(rect);
}

}

// Online, the room's own flag decides and the local club's practice state is not consulted;
// offline it is the other way round. The pointer tests cover a host or club that is not set.
bool Online::is_practice_game() const
{
    if (enabled)
        return net->room().practice();
    return host && host->club && host->club->practice_active;
}

// receive_chats asks this before it replaces the log, so lines are not removed under a finger.
bool Online::pointer_held() const { return host && host->pointer_down; }

// A second call returns at once because toolbar is already set; the other methods also use toolbar
// as the sign that these controls exist.
void Online::build_social_controls()
{
    if (toolbar)
        return;
    toolbar = new Control;
    toolbar->set_name(QStringLiteral("SocialToolbar"));
    toolbar->set_z_index(TOOLBAR_DEPTH);
    toolbar->set_pointer_mode(Control::PointerMode::Ignore);
    toolbar->set_size(Main::DESIGN_WIDTH, Main::DESIGN_HEIGHT);
    toolbar->hide();
    host->add_child(toolbar);
    // Beside the exit button: the left of the header holds the frame-rate line.
    tools_button = host->icon_button(QStringLiteral("menu"), QStringLiteral("ابزارهای میز"), QRectF(406, 24, 54, 54),
        [this] { open_tools(); }, toolbar);
    exit_button = host->icon_button(QStringLiteral("back"), QStringLiteral("خروج از بازی"), QRectF(468, 24, 54, 54),
        [this] { request_exit(); }, toolbar);
    // Its place here is provisional. refresh_social_controls moves it next to the die, and the
    // unread badge, being its child, moves along with it.
    chat_button = host->icon_button(QStringLiteral("chat"), CHAT_TITLE, QRectF(0, 0, 54, 54), [this] { toggle_messages(); },
        toolbar);
    chat_button->set_name(QStringLiteral("ChatButton"));
    unread_badge = host->label_at(QStringLiteral("•"), QRectF(34, -8, 26, 26), 30, Main::GOLD, true,
        TextSpec::Align::Center, chat_button);
    unread_badge->set_name(QStringLiteral("UnreadBadge"));
    unread_badge->hide();
    for (int k = 0; k < 4; ++k) {
        auto* bubble = new SeatBubble(host);
        bubble->set_name(QStringLiteral("SeatBubble%1").arg(k));
        toolbar->add_child(bubble);
        seat_bubbles << bubble;
    }
    build_chat_panel();
}

// Runs once, from build_social_controls. Many rectangles below have a y of 0 because layout_chat
// sets the vertical places from the panel's current height before the panel is used.
void Online::build_chat_panel()
{
    chat_layer = new Control;
    chat_layer->set_name(QStringLiteral("ChatLayer"));
    chat_layer->set_z_index(CHAT_DEPTH);
    chat_layer->set_pointer_mode(Control::PointerMode::Ignore);
    chat_layer->set_size(Main::DESIGN_WIDTH, Main::DESIGN_HEIGHT);
    chat_layer->hide();
    host->add_child(chat_layer);
    chat_shade = new ColorRect(QColor(4, 7, 5, 170));
    // The shade takes the presses that miss the panel, so the board underneath does not react
    // while the chat is open.
    chat_shade->set_pointer_mode(Control::PointerMode::Stop);
    chat_shade->set_rect(QRectF(0, 0, Main::DESIGN_WIDTH, Main::DESIGN_HEIGHT));
    chat_layer->add_child(chat_shade);
    chat_panel = host->panel_at(QRectF(12, 200, PANEL_WIDTH, PANEL_MAX_HEIGHT), chat_layer);
    chat_panel->set_name(QStringLiteral("ChatPanel"));
    chat_panel->set_pointer_mode(Control::PointerMode::Stop);
    chat_title = host->label_at(CHAT_TITLE, QRectF(150, 16, 216, 40), 22, Main::GOLD, true, TextSpec::Align::Center,
        chat_panel);
    chat_close_button = host->icon_button(QStringLiteral("close"), QStringLiteral("بستن گفت‌وگو"), QRectF(16, 12, 54, 50),
        [this] { close_messages(); }, chat_panel);
    chat_close_button->set_name(QStringLiteral("ChatClose"));
    mute_button = host->button_at(QStringLiteral("اعلان روشن"), QRectF(PANEL_WIDTH - 146, 14, 130, 46),
        [this] { toggle_mute(); }, false, chat_panel);
    mute_button->set_name(QStringLiteral("MuteButton"));
    chat_scroll = new ScrollContainer;
    chat_scroll->set_name(QStringLiteral("ChatScroll"));
    chat_scroll->set_rect(QRectF(16, LOG_TOP, PANEL_WIDTH - 32, 300));
    chat_panel->add_child(chat_scroll);
    chat_log = new BoxContainer(BoxContainer::Orientation::Vertical);
    chat_log->set_separation(8);
    chat_log->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    chat_scroll->add_child(chat_log);
    // Each scroll movement pushes the deadline forward, and receive_chats holds back new lines
    // until the log has been still for SCROLL_SETTLE_MS.
    QObject::connect(chat_scroll, &ScrollContainer::scroll_changed, this,
        [this](double) { chat_motion_until = SceneClock::current().msec() + SCROLL_SETTLE_MS; });
    practice_notice = host->label_at(QStringLiteral("گفت‌وگو برای اتاق آنلاین است.\n\nدر تمرین با ربات پیامی ارسال نمی‌شود. برای صحبت با هم‌بازی‌ها، از خانه وارد یک میز آنلاین شو. پیام متنی به شمارهٔ تأییدشده و سکه نیاز دارد."),
        QRectF(36, LOG_TOP + 20, PANEL_WIDTH - 72, 240), 18, Main::INK, false, TextSpec::Align::Center, chat_panel);
    practice_notice->set_wrap(TextSpec::Wrap::Word);
    practice_notice->hide();
    quick_toggle = host->button_at(QString(), QRectF(16, 0, PANEL_WIDTH - 32, 46), [this] { toggle_quick_messages(); },
        false, chat_panel);
    quick_toggle->set_name(QStringLiteral("QuickToggle"));
    quick_picker = picker({}, {}, QRectF(16, 0, PANEL_WIDTH - 32, 44), chat_panel);
    quick_picker->set_name(QStringLiteral("QuickCategories"));
    QObject::connect(quick_picker, &OptionButton::item_selected, this, [this](int index) {
        // value() returns an empty entry for an index outside the list, so a selection that no
        // longer matches the ids does not read past the end.
        quick_category_id = quick_category_ids.value(index);
        refresh_quick_messages(true);
    });
    quick_grid = new ScrollContainer;
    quick_grid->set_name(QStringLiteral("QuickGrid"));
    chat_panel->add_child(quick_grid);
    chat_input = field_at(QString(), QRectF(84, 0, PANEL_WIDTH - 100, 56), chat_panel);
    chat_input->set_name(QStringLiteral("ChatInput"));
    chat_input->set_max_length(CHAT_LENGTH);
    chat_input->set_placeholder(QStringLiteral("پیامت را بنویس…"));
    // Enter reaches send_chat even while the send button is disabled, which is why send_chat
    // repeats the button's conditions.
    QObject::connect(chat_input, &LineEdit::text_submitted, this, [this](const QString&) { send_chat(); });
    // The send button depends on whether the text is blank, so it has to be judged again at every
    // edit.
    QObject::connect(chat_input, &LineEdit::text_changed, this, [this](const QString&) { refresh_social_controls(); });
    send_button = host->icon_button(QStringLiteral("send"), QStringLiteral("ارسال پیام"), QRectF(16, 0, 60, 56),
        [this] { send_chat(); }, chat_panel);
    send_button->set_name(QStringLiteral("SendButton"));
    verify_button = host->button_at(QStringLiteral("تأیید شماره برای نوشتن پیام"), QRectF(16, 0, PANEL_WIDTH - 32, 56),
        [this] { show_phone_verification(); }, true, chat_panel);
    verify_button->set_name(QStringLiteral("VerifyButton"));
    cost_label = host->label_at(QString(), QRectF(16, 0, PANEL_WIDTH - 32, 26), 14, Main::MUTED, false,
        TextSpec::Align::Center, chat_panel);
    cost_label->set_name(QStringLiteral("CostLine"));
    cost_label->set_ellipsis(true);
    chat_tip = host->label_at(FIRST_TIP, QRectF(16, 0, PANEL_WIDTH - 32, 26), 15, Main::INK, false,
        TextSpec::Align::Center, chat_panel);
    chat_tip->set_name(QStringLiteral("ChatTip"));
    chat_tip->set_ellipsis(true);
}

// Merges three sources into one object with fixed keys, so callers need not know where a value
// came from. The room's figures come first, then the profile's, then the chat policy's.
QJsonObject Online::chat_account() const
{
    const QJsonObject room = net->room().chat_account();
    const QJsonObject profile = net->account().profile();
    const QJsonObject phone = profile.value(QStringLiteral("phoneVerification")).toObject();
    const QJsonObject policy = net->account().chat_policy();
    // Skips missing and null values but accepts 0 and false: room coins of 0 win over profile
    // coins of 12, while absent room coins let the 12 through.
    const auto first = [](std::initializer_list<QJsonValue> values) {
        for (const QJsonValue& value : values) {
            if (!value.isUndefined() && !value.isNull())
                return value;
        }
        return QJsonValue();
    };
    // Either source is enough here, unlike the ordered choice below. Comparing with a JSON true
    // means that a 1 or the string "true" does not count as verified.
    const bool verified = room.value(QStringLiteral("verified")) == QJsonValue(true)
        || phone.value(QStringLiteral("verified")) == QJsonValue(true);
    const qint64 coins = RoomSnapshot::whole_number(first({ room.value(QStringLiteral("coins")), profile.value(QStringLiteral("coins")) }), 0);
    const bool provider = first({ room.value(QStringLiteral("providerAvailable")), phone.value(QStringLiteral("providerAvailable")),
                                    policy.value(QStringLiteral("smsAvailable")) })
                              .toBool(false);
    const QString masked = first({ room.value(QStringLiteral("maskedPhone")), phone.value(QStringLiteral("maskedPhone")) }).toString();
    // The cost is at least 1, so a missing, zero or negative price cannot make a message look
    // free.
    const qint64 cost = qMax<qint64>(1,
        RoomSnapshot::whole_number(first({ room.value(QStringLiteral("messageCost")), policy.value(QStringLiteral("messageCost")) }), 1));
    return QJsonObject { { QStringLiteral("verified"), verified }, { QStringLiteral("coins"), double(qMax<qint64>(0, coins)) },
        { QStringLiteral("providerAvailable"), provider }, { QStringLiteral("maskedPhone"), masked },
        { QStringLiteral("messageCost"), double(cost) } };
}

// Reads the ban and mute imposed on the account. This mute is unrelated to the member muted, which
// is the player's own notification switch.
bool Online::chat_restricted() const
{
    const QJsonObject moderation = net->account().profile().value(QStringLiteral("moderation")).toObject();
    return Network::restriction_active(moderation.value(QStringLiteral("ban")))
        || Network::restriction_active(moderation.value(QStringLiteral("mute")));
}

// Recomputes the whole state of the chat controls from scratch, so it can be called after any
// change and repeated freely. Times are compared with the clock at the moment of the call, so a
// button waiting on a cooldown opens at the first refresh after its deadline.
void Online::refresh_social_controls()
{
    if (!toolbar || !host)
        return;
    layout_layers();
    const RoomSnapshot& room = net->room();
    const bool held = !room.is_empty();
    const bool playing = enabled && held && room.phase() == QLatin1String("playing");
    const bool practice = is_practice_game();
    const bool club_shown = host->club && host->club->screen_visible();
    const bool support_shown = host->support && host->support->visible();
    const bool modal_shown = host->modal && host->modal->is_visible();
    // The toolbar belongs to a running game with nothing in front of it; the room screen, a modal,
    // the club or support each hide it.
    const bool board_open = (playing || practice) && !room_screen_visible() && !modal_shown && !club_shown && !support_shown;
    toolbar->set_visible(board_open);
    // The die centre is brought into the toolbar's own coordinates, because the button is a child
    // of the toolbar. A die at (270, 480) puts the button's centre at (324, 444) and its corner at
    // (297, 417).
    const QPointF die = host->match_die_center() - toolbar->position();
    const QRectF chat_rect(die + QPointF(54, -36) - QPointF(27, 27), QSizeF(54, 54));
    if (chat_button->rect() != chat_rect)
        chat_button->set_rect(chat_rect);
    if (!board_open)
        close_tools();
    // This test is looser than board_open: the chat may stay open on the room screen, where there
    // is no toolbar.
    if ((!playing && !practice && !room_screen_visible()) || club_shown || modal_shown)
        close_messages();

    const qint64 chat_id = RoomSnapshot::whole_number(room.json().value(QStringLiteral("chatId")), 0);
    chat_button->set_tooltip(practice ? QStringLiteral("گفت‌وگو در بازی آنلاین") : chat_id > chat_last_seen ? CHAT_FRESH : CHAT_TITLE);
    if (room_tools_button)
        room_tools_button->set_text(practice ? QStringLiteral("خانه و فروشگاه") : QStringLiteral("اتاق و هم‌بازی‌ها"));
    if (coach_button) {
        // A suggestion is offered when the move is the player's own and the room is at the move
        // stage; a request or animation in progress also blocks it.
        const bool own_move = held && room.current() == you && room.stage() == QLatin1String("move");
        coach_button->set_disabled(coach_busy || !net->connected() || sending || animating || !own_move);
        coach_button->set_tooltip(coach_busy ? QStringLiteral("در حال بررسی…") : QStringLiteral("پیشنهاد حرکت"));
    }
    // The label names the current state, not what a press would do.
    mute_button->set_text(muted ? QStringLiteral("اعلان خاموش") : QStringLiteral("اعلان روشن"));

    const QJsonObject account = chat_account();
    const qint64 cost = RoomSnapshot::whole_number(account.value(QStringLiteral("messageCost")), 1);
    const qint64 coins = RoomSnapshot::whole_number(account.value(QStringLiteral("coins")), 0);
    const bool verified = account.value(QStringLiteral("verified")).toBool();
    const bool restricted = chat_restricted();
    const bool connected = net->connected();
    const qint64 now = SceneClock::current().msec();
    const bool room_chat = net->account().capabilities().room_chat();
    cost_label->set_text(restricted ? QStringLiteral("ارسال پیام محدود شده؛ جزئیات در حساب و پشتیبانی")
                                    : QStringLiteral("هر پیام متنی: %1 سکه · موجودی: %2 سکه").arg(Main::fa(cost), Main::fa(coins)));
    // Otherwise the tip is left alone, so a result written by send_chat stays readable across
    // refreshes.
    if (restricted)
        chat_tip->set_text(QStringLiteral("برای پیگیری محدودیت از پشتیبانی همین حساب پیام بفرست."));
    const bool blank = chat_input->text().trimmed().isEmpty();
    // Every reason that makes a send pointless closes the button. With coins equal to the cost it
    // stays open: 5 coins are enough for a price of 5.
    send_button->set_disabled(blank || chat_sending || !connected || now < chat_ready_at || !room_chat || !verified
        || coins < cost || restricted || practice);
    // The field is locked while a message is under way, so the text cannot drift from the draft
    // being sent. The setter is called on a change of state, not at every refresh.
    if (chat_input->is_editable() != (!chat_sending && !restricted))
        chat_input->set_editable(!chat_sending && !restricted);
    // Input with send button and the verify button share one row in layout_chat, so exactly one of
    // the two sets may be shown, and neither in practice.
    chat_input->set_visible(verified && !practice);
    send_button->set_visible(verified && !practice);
    verify_button->set_visible(!verified && !practice);
    verify_button->set_disabled(!connected);
    practice_notice->set_visible(practice);
    // The grid is many buttons of shaped text; made while the chat is hidden it
    // would hold up the app's first frame.
    if (chat_layer->is_visible())
        refresh_quick_messages();
    // Can hide the toggle but not bring it back; layout_chat decides that from the height of the
    // panel.
    quick_toggle->set_visible(!practice && quick_toggle->is_visible());
    chat_scroll->set_visible(!practice);
    mute_button->set_visible(!practice);
    if (practice) {
        quick_grid->hide();
        quick_picker->hide();
        quick_toggle->hide();
        chat_tip->set_text(QStringLiteral("تمرین با ربات؛ بدون ارسال پیام یا هزینهٔ چت"));
    }
    if (lobby_chat_button)
        lobby_chat_button->set_disabled(!held || !connected);
    // as_const keeps the loop from detaching the Qt list, which would copy it. Quick messages have
    // their own cooldown and sending flag, apart from those of typed text.
    for (Button* button : std::as_const(message_buttons))
        button->set_disabled(practice || emote_sending || now < emote_ready_at || !connected || restricted);
    refresh_seat_messages(board_open);
    if (host->status_label)
        host->status_label->set_visible(board_open || !chat_layer->is_visible());
    // Comes after the visibility changes above, because layout_chat has the last word on the
    // toggle, picker and grid.
    if (chat_layer->is_visible())
        layout_chat();
    // Finishes what scroll_log_to_end began: the end is sought again on the following refreshes
    // while the lines are still being laid out. A frame is used up even during a drag, but the
    // reader's position is then left alone.
    if (log_pinned_frames > 0) {
        --log_pinned_frames;
        if (!chat_scroll->is_dragging())
            chat_scroll->set_scroll_vertical(chat_scroll->max_scroll());
    }
}

// Fits the panel between the top of the view and the keyboard, then stacks its parts from the
// bottom up, leaving the log what remains. Safe to repeat, since rectangles are set when they
// differ.
void Online::layout_chat()
{
    if (!chat_panel)
        return;
    const QSizeF visible = host->visible_size();
    double scale = 1;
    // The keyboard height is measured in window units and the layout in design units. A window
    // 1920 high showing 960 units gives scale 2, so a keyboard of 600 takes 300 units. With no
    // window, or no visible height, the scale stays 1.
    if (const QList<QWindow*> windows = QGuiApplication::topLevelWindows(); !windows.isEmpty() && visible.height() > 0)
        scale = windows.first()->height() / visible.height();
    // The floor keeps the division below away from zero when the window has no height yet.
    scale = qMax(0.1, scale);
    const double keyboard = qMax(0.0, Device::current().keyboard_height()) / scale;
    const double bottom = visible.height() - 16 - keyboard;
    // With 960 units visible and a keyboard of 300, bottom is 644, the height is capped at 590 and
    // top becomes 54. When space is very short the minimum wins: a bottom of 150 still gives a
    // height of 180, with top held at 4.
    const double height = qBound(PANEL_MIN_HEIGHT, bottom - 12, PANEL_MAX_HEIGHT);
    const double top = qMax(4.0, bottom - height);
    const QRectF panel_rect((visible.width() - PANEL_WIDTH) / 2, top, PANEL_WIDTH, height);
    if (chat_shade->rect() != QRectF(QPointF(), visible))
        chat_shade->set_rect(QRectF(QPointF(), visible));
    if (chat_panel->rect() != panel_rect)
        chat_panel->set_rect(panel_rect);
    const bool practice = is_practice_game();
    const double h = height;
    // Parts give way as the panel shrinks: below 440 the quick grid goes, and below 340 its toggle
    // goes too, so the log and the input row keep their room.
    const bool toggle_shown = h >= 340 && !practice;
    const bool grid_shown = quick_expanded && h >= 440 && !practice;
    const double toggle_top = h - 194;
    quick_toggle->set_visible(toggle_shown);
    place(quick_toggle, QRectF(16, toggle_top, PANEL_WIDTH - 32, 46));
    double log_bottom = h - 148;
    if (toggle_shown)
        log_bottom = toggle_top - 10;
    quick_grid->set_visible(grid_shown);
    quick_picker->set_visible(grid_shown && quick_picker->item_count() > 0);
    if (grid_shown) {
        // At h = 590 the grid is 164 high and starts at 222, the picker starts at 168 and the log
        // ends at 158, which leaves it 70. At h = 440 the grid shrinks to 60 and the log to 24.
        const double grid_height = qBound(60.0, h - 416, 164.0);
        const double grid_top = toggle_top - 10 - grid_height;
        place(quick_grid, QRectF(16, grid_top, PANEL_WIDTH - 32, grid_height));
        place(quick_picker, QRectF(16, grid_top - 54, PANEL_WIDTH - 32, 44));
        log_bottom = grid_top - 54 - 10;
    }
    const QRectF log(16, LOG_TOP, PANEL_WIDTH - 32, qMax(12.0, log_bottom - LOG_TOP));
    if (chat_scroll->rect() != log) {
        // Asked before the resize, because a new height changes max_scroll and a reader at the end
        // would no longer appear to be there.
        const bool at_end = log_near_end();
        chat_scroll->set_rect(log);
        if (at_end)
            scroll_log_to_end();
    }
    const double input_top = h - 132;
    place(chat_input, QRectF(84, input_top, PANEL_WIDTH - 100, 56));
    place(send_button, QRectF(16, input_top, 60, 56));
    place(verify_button, QRectF(16, input_top, PANEL_WIDTH - 32, 56));
    place(cost_label, QRectF(16, h - 64, PANEL_WIDTH - 32, 26));
    place(chat_tip, QRectF(16, h - 34, PANEL_WIDTH - 32, 26));
}

// A gap of up to 24 units still counts as the end: max 500 and position 480 do, position 470 does
// not. A log too short to scroll counts as well.
bool Online::log_near_end() const { return chat_scroll->max_scroll() - chat_scroll->scroll_vertical() <= 24; }

// Practice may open the panel without a room, because it then shows the notice in place of the
// log. Online play needs a room to open it.
void Online::toggle_messages()
{
    close_tools();
    const bool practice = is_practice_game();
    if (!practice && (!enabled || net->room().is_empty()))
        return;
    if (chat_layer->is_visible()) {
        close_messages();
        refresh_social_controls();
        return;
    }
    // Shown before receive_chats runs, because that method takes visibility as the sign that the
    // lines have been read.
    chat_layer->show();
    chat_last_seen = RoomSnapshot::whole_number(net->room().json().value(QStringLiteral("chatId")), 0);
    unread_badge->hide();
    if (!practice) {
        // An empty revision matches no room, so the log is built afresh even if the same lines
        // were received while the panel was hidden.
        chat_revision.clear();
        receive_chats(net->room());
    }
    layout_chat();
    refresh_social_controls();
}

// Returns true when it closed an open panel and false when there was nothing to close, so a caller
// can tell whether the call had an effect.
bool Online::close_messages()
{
    if (!chat_layer || !chat_layer->is_visible())
        return false;
    // Hidden before refresh_game_ui, so a close_messages call reached from that refresh finds the
    // layer closed and returns at once instead of recursing.
    chat_layer->hide();
    chat_input->release_focus();
    Device::current().hide_keyboard();
    if (enabled)
        refresh_game_ui();
    return true;
}

// Called with snapshots that are often unchanged, so it compares a revision first and rebuilds the
// log when that differs.
void Online::receive_chats(const RoomSnapshot& room)
{
    if (!chat_log)
        return;
    // The lines themselves are part of the revision, not just the newest id. A message that
    // becomes hidden later changes the string although chatId stays the same.
    const QString revision = room.room_id() + QLatin1Char('|')
        + QString::number(RoomSnapshot::whole_number(room.json().value(QStringLiteral("chatId")), 0)) + QLatin1Char('|')
        + QString::fromUtf8(QJsonDocument(room.json().value(QStringLiteral("chat")).toArray()).toJson(QJsonDocument::Compact));
    if (revision == chat_revision)
        return;
    const bool shown = chat_layer->is_visible();
    // A rebuild now would delete lines under the finger or break the scroll. The snapshot is kept
    // and chat_revision is left as it was, so handing it in again later is not mistaken for a
    // repeat. A newer snapshot replaces the waiting one.
    if (shown && (pointer_held() || SceneClock::current().msec() < chat_motion_until)) {
        chat_pending_room = room;
        return;
    }
    chat_pending_room = RoomSnapshot();
    chat_revision = revision;
    rebuild_chat_log(room);
    const qint64 chat_id = RoomSnapshot::whole_number(room.json().value(QStringLiteral("chatId")), 0);
    if (shown)
        chat_last_seen = chat_id;
    // With the panel open, chat_last_seen has just been set to chat_id, so nothing counts as
    // fresh. Closed, with 7 last seen, an id of 9 lights the badge unless notifications are muted.
    const bool fresh = !room.chat().isEmpty() && chat_id > chat_last_seen && !muted;
    unread_badge->set_visible(fresh);
    chat_button->set_tooltip(fresh ? CHAT_FRESH : CHAT_TITLE);
}

// Throws the old lines away and makes one panel per message, sized to its measured text.
void Online::rebuild_chat_log(const RoomSnapshot& room)
{
    // Must be read before the children go, since an empty log would report that it is at its end.
    const bool at_end = log_near_end();
    // A copy of the list, because remove_child changes the original during the loop.
    const std::vector<Node*> old = chat_log->children();
    for (Node* child : old) {
        chat_log->remove_child(child);
        // Deletion waits for the event loop, so a button whose own press led here is not destroyed
        // while its handler is still running.
        child->deleteLater();
    }
    const QJsonArray lines = room.chat();
    if (lines.isEmpty()) {
        Label* empty = host->label_at(QStringLiteral("گفت‌وگو را با یک سلام شروع کن"), QRectF(0, 0, LINE_WIDTH, 40), 16,
            Main::MUTED, false, TextSpec::Align::Center, chat_log);
        empty->set_custom_minimum_size(QSizeF(LINE_WIDTH, 40));
    }
    const bool reports = net->account().capabilities().moderation_reports();
    const int own = room.you();
    for (const QJsonValue& value : lines) {
        const QJsonObject entry = value.toObject();
        const int seat = room.seat_or_none(entry.value(QStringLiteral("seat")));
        const SeatIdentity player = room.seat(seat);
        // A message whose seat is invalid or now empty has no name or colour to show, so its line
        // is left out.
        if (seat < 0 || player.is_empty())
            continue;
        const bool hidden = entry.value(QStringLiteral("hidden")) == QJsonValue(true);
        const bool mine = seat == own;
        QString name = shown_text(player.name(), SHOWN_NAME_LENGTH);
        if (mine)
            name += QStringLiteral(" · تو");
        // The original text of a hidden message is not put on screen, and the report button is
        // withheld from such lines and from the player's own.
        const QString text = hidden ? QStringLiteral("پیام توسط پشتیبانی پنهان شد") : shown_text(entry.value(QStringLiteral("text")).toString(), CHAT_LENGTH);
        const qint64 id = RoomSnapshot::whole_number(entry.value(QStringLiteral("id")), 0);
        const bool report = reports && !mine && !hidden;
        auto* line = new Panel;
        line->set_pointer_mode(Control::PointerMode::Pass);
        line->set_style_override("panel", host->style(mine ? rgb(0x324638) : rgb(0x101c17), rgb(0x43503b), 14));
        chat_log->add_child(line);
        // 424 units, or 328 on a line with a report button. The measurement below uses the same
        // width, otherwise the wrapped text would not match the height reserved for it.
        const double text_width = LINE_WIDTH - 28 - (report ? 96 : 0);
        Label* who = host->label_at(name, QRectF(14, 8, text_width, 22), 14, Main::INK, true, TextSpec::Align::Right, line);
        who->set_ellipsis(true);
        const QColor seat_ink = lightened(Main::PALETTE.value(seat_colour(room, seat)), 0.25);
        who->set_color_override("font_color", seat_ink);
        // Kept through theme changes: no design colour of the pass matches it.
        who->set_mark("material_font", seat_ink);
        Label* said = host->label_at(text, QRectF(14, 32, text_width, 24), 16, hidden ? Main::MUTED : Main::INK, false,
            TextSpec::Align::Right, line);
        said->set_wrap(TextSpec::Wrap::WordOrAnywhere);
        // Cut with an ellipsis, so its own width never holds the line open past the log.
        said->set_ellipsis(true);
        said->set_max_lines(CHAT_LINES);
        said->set_vertical_alignment(TextSpec::VAlign::Top);
        // Taken after wrap, ellipsis and line limit are set, so that the copy can carry them into
        // the measurement.
        TextSpec measured = said->text_spec();
        measured.width = text_width;
        measured.max_height = 0;
        // Rounded up so that the last row is not clipped: a measured 47.2 becomes 48, the line is
        // 32 + 48 + 10 = 90 high and its report button starts at 27. Short text still gets 24.
        const double said_height = qMax(24.0, std::ceil(TextLayout::measure(measured).height()));
        said->set_size(text_width, said_height);
        const double height = 32 + said_height + 10;
        line->set_custom_minimum_size(QSizeF(LINE_WIDTH, height));
        line->set_size(LINE_WIDTH, height);
        if (report) {
            // The handler may run long after this call, when the reference room may no longer be
            // valid, so it keeps its own snapshot of the room as it was when the line was drawn.
            const RoomSnapshot copy = room;
            Button* flag = host->button_at(QStringLiteral("گزارش پیام"), QRectF(10, (height - 36) / 2, 88, 36),
                [this, copy, id] { report_chat_message(copy, id); }, false, line);
            flag->set_font_size_override("font_size", 12);
        }
    }
    if (at_end)
        scroll_log_to_end();
}

// The log lays its lines out during the next frames, so its end is known only then.
void Online::scroll_log_to_end()
{
    chat_scroll->set_scroll_vertical(chat_scroll->max_scroll());
    // Three more refreshes repeat the scroll, counted down in refresh_social_controls.
    log_pinned_frames = 3;
}

// The chat closes first so that it does not lie open over the support screen.
void Online::report_chat_message(const RoomSnapshot& snapshot, qint64 message_id)
{
    close_messages();
    if (host && host->support)
        host->support->show_report(snapshot, message_id);
}

// Checks that sending is possible, sends the draft with a request id and settles the controls when
// the reply comes. The early exits leave the typed text in place, so nothing is lost when a send
// is refused.
QCoro::Task<void> Online::send_chat()
{
    // The object may be destroyed while the reply is awaited; the tracked pointer turns null then,
    // and is tested before a member is touched.
    QPointer<Online> self(this);
    const RoomSnapshot& room = net->room();
    const qint64 now = SceneClock::current().msec();
    if (is_practice_game() || chat_sending || now < chat_ready_at || room.is_empty() || !net->connected())
        co_return;
    if (!net->account().capabilities().room_chat()) {
        chat_tip->set_text(QStringLiteral("گفت‌وگوی متنی نیازمند نسخهٔ جدید سرور است."));
        co_return;
    }
    const QString text = chat_input->text().trimmed();
    if (text.isEmpty() || chat_restricted())
        co_return;
    const QJsonObject account = chat_account();
    if (!account.value(QStringLiteral("verified")).toBool()) {
        show_phone_verification();
        co_return;
    }
    const qint64 cost = RoomSnapshot::whole_number(account.value(QStringLiteral("messageCost")), 1);
    if (RoomSnapshot::whole_number(account.value(QStringLiteral("coins")), 0) < cost) {
        chat_tip->set_text(QStringLiteral("برای ارسال پیام، دست‌کم %1 سکه لازم است.").arg(Main::fa(cost)));
        co_return;
    }
    // A retry of the same text after a failure carries the same requestId, which lets the receiver
    // recognise it as the same message. Changed text gets a new id.
    if (chat_key.isEmpty() || chat_draft != text) {
        chat_key = RequestKey::make();
        chat_draft = text;
    }
    // Set before the wait, so a second Enter or press during it is turned away at the top.
    chat_sending = true;
    chat_tip->set_text(QStringLiteral("در حال ارسال…"));
    refresh_social_controls();
    // The message is tied to the room and match it was written in. A matchId that is not a string
    // is sent as null.
    const QJsonValue match = room.json().value(QStringLiteral("matchId"));
    const QJsonObject extra { { QStringLiteral("text"), text }, { QStringLiteral("requestId"), chat_key },
        { QStringLiteral("roomId"), room.room_id() }, { QStringLiteral("matchId"), match.isString() ? match : QJsonValue() } };
    const QString action = QStringLiteral("chat");
    const ApiReply reply = co_await net->action(action, extra);
    if (!self)
        co_return;
    chat_sending = false;
    chat_input->set_editable(!chat_restricted());
    if (reply.ok) {
        // Clears the field if it still holds what was sent; text put there in the meantime is
        // kept.
        if (chat_input->text().trimmed() == chat_draft)
            chat_input->clear();
        chat_key.clear();
        chat_draft.clear();
        chat_ready_at = SceneClock::current().msec() + CHAT_SPACING_MS;
        chat_tip->set_text(QStringLiteral("ارسال شد · %1 سکه").arg(Main::fa(cost)));
        scroll_log_to_end();
    } else {
        // On failure the text, draft and key stay for a retry. Status 429 means too many requests,
        // so the same pause starts as after a success.
        chat_tip->set_text(reply.error);
        if (reply.status == 429)
            chat_ready_at = SceneClock::current().msec() + CHAT_SPACING_MS;
    }
    refresh_social_controls();
}

// Muting also removes the bubbles already on the seats, and receive_chats stops lighting the
// badge. The choice is saved at once.
void Online::toggle_mute()
{
    muted = !muted;
    if (muted)
        clear_seat_messages();
    save_settings();
    refresh_social_controls();
}

// Clears what belongs to one room. It may run before the controls are built, hence the null tests.
void Online::reset_room_chat()
{
    chat_key.clear();
    chat_draft.clear();
    chat_revision.clear();
    chat_pending_room = RoomSnapshot();
    // Ids from the old room must not be compared with the new one: a last seen 40 would keep the
    // badge dark while the new room is at 3.
    chat_last_seen = 0;
    if (chat_input)
        chat_input->clear();
    if (unread_badge)
        unread_badge->hide();
    if (chat_tip)
        chat_tip->set_text(FIRST_TIP);
    last_emote_id = 0;
    last_seat_chat_id = 0;
    emote_ready_at = 0;
    clear_seat_messages();
    // Last, because closing can refresh the game screen, which should then see the cleared state.
    close_messages();
}
