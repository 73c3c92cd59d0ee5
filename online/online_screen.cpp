/*
 * Builds the room screen and carries a player from the filled-in form to a seat at a table.
 * Creating or joining takes two passes through the same coroutine: the first signs in if needed
 * and obtains a price quote, and the second, started from the coin confirmation, enters the room
 * with that quote. The sending flag spans each request, locking the form and keeping the screen
 * open until the reply is handled. Whether the form or the lobby is shown depends on whether the
 * network object currently holds a room.
 */
#include "online/online.h"

#include "club/club.h"
#include "online/android_update.h"
#include "online/network.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/option_button.h"
#include "platform/scene/controls/option_list.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/scene/scene_clock.h"
#include "platform/system/device.h"
#include "shell/main.h"

#include <QPointer>

namespace {

const QString CROWN_PATH = QStringLiteral("assets/icon-crown.svg");
const QString FORM_HINT = QStringLiteral("مبلغ ورودی و جایزه قبل از ورود تأیید می‌شود.");
const QString NO_TABLE = QStringLiteral("میز سکه‌ای فعال پیدا نشد؛ دوباره متصل شو.");

// Splits a packed 0xRRGGBB value into its channels: 0x70583b gives red 112, green 88 and blue 59.
QColor rgb(int value) { return QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff); }

}

const QString Online::DEFAULT_NAME = QStringLiteral("بازیکن");

// Makes a centred text field in the shared look. Without a parent it is added to host->ui; the
// caller keeps a plain pointer to a node owned by the tree.
LineEdit* Online::field_at(const QString& value, const QRectF& rect, Node* parent, bool latin)
{
    auto* field = new LineEdit(value);
    field->set_rect(rect);
    field->set_alignment(TextSpec::Align::Center);
    field->set_font_override("font", host->font);
    field->set_font_size_override("font_size", 19);
    const QColor ink = host->theme_color(Main::INK);
    field->set_color_override("font_color", ink);
    field->set_color_override("caret_color", ink);
    field->set_color_override("font_placeholder_color", host->theme_color(Main::MUTED));
    field->set_mark("material_font", Main::INK);
    field->set_style_override("normal", host->style(rgb(0x101c17), rgb(0x70583b), 14));
    field->set_style_override("read_only", host->style(rgb(0x101c17), rgb(0x43503b), 14));
    auto focus = host->style(QColor(0, 0, 0, 0), Main::GOLD, 14);
    focus->set_bg_color(Qt::transparent);
    focus->set_border_width_all(2);
    field->set_style_override("focus", focus);
    field->set_focus_mode(Control::FocusMode::All);
    // Room codes and server addresses are forced left to right, since automatic direction could
    // reorder them within a right-to-left screen. Names follow their own script.
    field->set_text_direction(latin ? TextSpec::Direction::LeftToRight : TextSpec::Direction::Auto);
    (parent ? parent : host->ui)->add_child(field);
    return field;
}

// Each entry carries an id apart from its position: the capacity picker has id 4 at index 2.
// Callers must not mix selected(), which is the index, with selected_id().
OptionButton* Online::picker(const QStringList& labels, const QList<int>& ids, const QRectF& rect, Node* parent)
{
    auto* choice = new OptionButton;
    choice->set_rect(rect);
    choice->set_focus_mode(Control::FocusMode::All);
    choice->set_cursor_shape(Qt::PointingHandCursor);
    choice->set_font_override("font", host->font);
    choice->set_font_size_override("font_size", 18);
    const QColor ink = host->material_palette.ink;
    for (const char* name : { "font_color", "font_hover_color", "font_pressed_color" })
        choice->set_color_override(name, ink);
    choice->set_color_override("font_disabled_color", rgb(0xb3a68e));
    for (const QString state : { "normal", "hover", "pressed", "disabled", "focus" })
        choice->set_style_override(state, host->button_skin(false, state));
    choice->set_mark("material_button", true);
    choice->set_mark("material_primary", false);
    OptionList* list = choice->list();
    list->set_font_override("font", host->font);
    list->set_font_size_override("font_size", 18);
    list->set_color_override("font_color", ink);
    list->set_color_override("font_hover_color", host->theme_color(Main::GOLD));
    list->set_color_override("font_selected_color", host->theme_color(Main::GOLD));
    list->set_color_override("font_disabled_color", host->theme_color(Main::MUTED));
    list->set_style_override("panel", host->style(rgb(0x172620), rgb(0x70583b), 16, true));
    list->set_style_override("hover", host->style(rgb(0x23352b), rgb(0x23352b), 10));
    // If ids is shorter than labels, the remaining items use their index as id.
    for (int i = 0; i < labels.size(); ++i)
        choice->add_item(labels[i], i < ids.size() ? ids[i] : i);
    // Starts on the first item, so the picker has a selection before settings are loaded or the
    // player touches it.
    choice->select(0);
    (parent ? parent : host->ui)->add_child(choice);
    return choice;
}

void Online::build_screen()
{
    // Built once; later calls leave the existing controls and what was typed in them alone.
    if (screen)
        return;
    screen = new Control;
    screen->set_name(QStringLiteral("RoomScreen"));
    screen->set_size(Main::DESIGN_WIDTH, Main::DESIGN_HEIGHT);
    screen->set_z_index(SCREEN_DEPTH);
    // The screen takes pointer input itself, so taps on its empty areas do not reach the board
    // beneath.
    screen->set_pointer_mode(Control::PointerMode::Stop);
    screen->hide();
    host->add_child(screen);
    screen_background = host->material_backdrop(QRectF(0, 0, Main::DESIGN_WIDTH, Main::DESIGN_HEIGHT), screen);
    crown = host->image_at(CROWN_PATH, QRectF(226, 26, 88, 72), screen);
    crown->set_name(QStringLiteral("Crown"));
    build_form();
    build_lobby();
    // Only the lobby is hidden here. The form stays visible inside the hidden screen until
    // show_menu chooses between the two.
    lobby->hide();
}

// All rectangles below are relative to the form panel, not to the screen, so moving the panel
// moves everything with it.
void Online::build_form()
{
    form = host->panel_at(QRectF(28, 112, 484, 760), screen);
    form->set_name(QStringLiteral("RoomForm"));
    form->set_pointer_mode(Control::PointerMode::Pass);
    host->label_at(QStringLiteral("با رفیقت بازی کن"), QRectF(24, 22, 436, 46), 31, Main::GOLD, true,
        TextSpec::Align::Center, form);
    host->label_at(QStringLiteral("وب یا اپ؛ همه دور یک میز"), QRectF(24, 70, 436, 28), 17, Main::MUTED, false,
        TextSpec::Align::Center, form);
    host->label_at(QStringLiteral("نام تو"), QRectF(42, 116, 400, 26), 16, Main::MUTED, true, TextSpec::Align::Right, form);
    name_field = field_at(DEFAULT_NAME, QRectF(42, 146, 400, 54), form);
    name_field->set_name(QStringLiteral("NameField"));
    name_field->set_max_length(NAME_LENGTH);
    // Shares the name field's rectangle and is hidden, yet it is not idle: server_address and the
    // settings code read its text.
    server_field = field_at(Network::DEFAULT_SERVER, QRectF(42, 146, 400, 54), form, true);
    server_field->set_max_length(200);
    server_field->hide();
    host->label_at(QStringLiteral("تعداد بازیکن و سبک بازی"), QRectF(42, 218, 400, 26), 16, Main::MUTED, true,
        TextSpec::Align::Right, form);
    capacity_picker = picker({ QStringLiteral("۲ نفر"), QStringLiteral("۳ نفر"), QStringLiteral("۴ نفر") }, { 2, 3, 4 },
        QRectF(252, 248, 190, 54), form);
    capacity_picker->set_name(QStringLiteral("CapacityPicker"));
    // Index 1 is the three-player entry. It stays in the list but cannot be chosen, and
    // refresh_form moves a stored selection off it.
    capacity_picker->set_item_disabled(1, true);
    QObject::connect(capacity_picker, &OptionButton::item_selected, this, [this](int) {
        save_settings();
        refresh();
    });
    snakes_format_label = host->label_at(QString(), QRectF(42, 248, 198, 54), 16, Main::INK, false,
        TextSpec::Align::Center, form);
    // The ids equal the positions here, and selected_mode relies on id 1 meaning teams.
    mode_picker = picker({ QStringLiteral("انفرادی"), QStringLiteral("تیمی · دو به دو") }, { 0, 1 },
        QRectF(42, 314, 400, 54), form);
    mode_picker->set_name(QStringLiteral("ModePicker"));
    QObject::connect(mode_picker, &OptionButton::item_selected, this, [this](int) { mode_changed(); });
    // Create and join both call enter without a quote, which sends them through pricing and
    // confirmation first.
    Button* create = host->button_at(QStringLiteral("یک اتاق بساز"), QRectF(42, 388, 400, 64),
        [this] { enter(QStringLiteral("create")); }, true, form);
    create->set_name(QStringLiteral("CreateButton"));
    host->label_at(QStringLiteral("یا با کد رفیقت وارد شو"), QRectF(42, 470, 400, 26), 16, Main::MUTED, true,
        TextSpec::Align::Right, form);
    code_field = field_at(QString(), QRectF(252, 502, 190, 56), form, true);
    code_field->set_name(QStringLiteral("CodeField"));
    code_field->set_max_length(6);
    code_field->set_placeholder(QStringLiteral("ABC234"));
    Button* join = host->button_at(QStringLiteral("ورود به اتاق"), QRectF(42, 502, 198, 56),
        [this] { enter(QStringLiteral("join")); }, false, form);
    join->set_name(QStringLiteral("JoinButton"));
    form_status = host->label_at(FORM_HINT, QRectF(42, 574, 400, 84), 16, Main::MUTED, false, TextSpec::Align::Center,
        form);
    form_status->set_name(QStringLiteral("FormStatus"));
    form_status->set_wrap(TextSpec::Wrap::Word);
    // Server errors are shown as they come; a long one is cut, never spilled.
    form_status->set_ellipsis(true);
    form_status->set_max_lines(3);
    Button* back = host->button_at(QStringLiteral("برگشت"), QRectF(42, 676, 190, 54), [this] { close_screen(); }, false,
        form);
    back->set_name(QStringLiteral("FormBack"));
    Button* shop = host->button_at(QStringLiteral("فروشگاه"), QRectF(252, 676, 190, 54),
        [this] {
            close_screen();
            // close_screen does nothing while a request is running, so visibility is checked again
            // before moving to the shop. Otherwise the shop could open under a room screen that is
            // still up.
            if (host && host->club && !room_screen_visible())
                host->club->navigate(QStringLiteral("shop"));
        },
        false, form);
    shop->set_name(QStringLiteral("ShopButton"));
    // Kept together so that refresh_form can lock and unlock them as one during a request.
    form_buttons = { create, join, back, shop };
}

bool Online::room_screen_visible() const { return screen && screen->is_visible(); }

bool Online::room_screen_shown() const { return room_screen_visible(); }

bool Online::coin_confirmation_visible() const { return coin_confirmation && coin_confirmation->is_visible(); }

bool Online::chat_visible() const { return chat_layer && chat_layer->is_visible(); }

// Fits the layers to the current window. The screen and the coin confirmation keep their design
// size and are shifted by half the extra space, while the backdrop, toolbar and chat cover the
// whole window. Each value is compared first, so repeated calls change nothing when the window has
// not.
void Online::layout_layers()
{
    if (!host)
        return;
    const QSizeF visible = host->visible_size();
    const QPointF extra = host->match_extra();
    const QPointF offset = extra / 2;
    for (Control* layer : { screen, coin_confirmation }) {
        if (layer && layer->position() != offset)
            layer->set_position(offset);
    }
    if (screen_background) {
        // The backdrop is a child of the shifted screen, so it has to start at the negative
        // offset. With 200 extra units of height the screen sits at y 100 and the backdrop at
        // -100, which puts it back at the window's top edge.
        const QRectF cover(-offset, visible);
        if (screen_background->rect() != cover)
            screen_background->set_rect(cover);
    }
    if (toolbar && toolbar->rect() != QRectF(QPointF(), visible))
        toolbar->set_rect(QRectF(QPointF(), visible));
    if (chat_layer && chat_layer->rect() != QRectF(QPointF(), visible))
        chat_layer->set_rect(QRectF(QPointF(), visible));
}

void Online::show_menu()
{
    if (!screen)
        return;
    // Tools, messages and any open modal are put away first so that they do not compete with the
    // room screen.
    close_tools();
    close_messages();
    if (host && host->modal)
        host->modal->hide();
    // A held room shows the lobby, no room shows the form; the two are never both visible after
    // this.
    const bool held = !net->room().is_empty();
    form->set_visible(!held);
    lobby->set_visible(held);
    screen->show();
    layout_layers();
    refresh();
}

// Refuses to close while sending, because the reply still has to report its result on this screen.
void Online::close_screen()
{
    if (sending || !screen)
        return;
    screen->hide();
    const RoomSnapshot& room = net->room();
    // During play, closing reveals the board. In any other state the club's home is shown if it
    // exists.
    const bool playing = !room.is_empty() && room.phase() == QLatin1String("playing");
    if (host && host->club && host->club->screen_exists() && !playing)
        host->club->show_home();
    refresh_social_controls();
}

// The mode that will really be used, not just the one picked: teams needs the picker, the network
// object and the account's capabilities to agree, and otherwise the answer is classic.
QString Online::selected_mode() const
{
    const bool teams_item = mode_picker && mode_picker->selected_id() == 1;
    if (teams_item && net->supports_teams() && net->account().capabilities().paid_teams())
        return QStringLiteral("teams");
    return QStringLiteral("classic");
}

// A missing or null winner means nobody has won yet, whatever the result object holds. Team games
// look the seat up in the list of winners, so both partners can count; other games compare the
// single winner.
bool Online::won(const RoomSnapshot& room, int seat)
{
    const QJsonValue winner = room.json().value(QStringLiteral("winner"));
    if (winner.isNull() || winner.isUndefined())
        return false;
    if (team_game(room)) {
        const QJsonArray winners = room.result().value(QStringLiteral("winners")).toArray();
        for (const QJsonValue& entry : winners) {
            if (RoomSnapshot::whole_number(entry, -1) == seat)
                return true;
        }
        return false;
    }
    // An unreadable winner becomes -1, which would equal an unknown seat of -1; the lower bound on
    // seat rules that match out.
    return RoomSnapshot::whole_number(winner, -1) == seat && seat >= 0;
}

void Online::mode_changed()
{
    const bool teams = selected_mode() == QLatin1String("teams");
    if (teams) {
        // Teams are two against two, so the capacity is forced to the item whose id is 4.
        // refresh_form then keeps that picker locked while teams is selected.
        capacity_picker->select(capacity_picker->item_index(4));
        if (host && host->club)
            host->club->match_pace = QStringLiteral("quick");
    }
    set_form_status(teams ? QStringLiteral("دو به دو؛ جایزه برای هر دو هم‌تیمی برنده")
                          : QStringLiteral("ورودی و جایزه را پیش از ساخت اتاق ببین."));
    save_settings();
    refresh();
}

void Online::set_form_status(const QString& text)
{
    if (form_status)
        form_status->set_text(text);
}

// Trailing slashes are removed, however many there are, because enter compares this text directly
// with net->base_url(). A leftover slash would look like another server and cause a new sign-in.
QString Online::server_address() const
{
    QString address = server_field ? server_field->text().trimmed() : Network::DEFAULT_SERVER;
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

// Returns the first table in the account's list that fits the chosen capacity and mode, so the
// list order decides between several. An empty object means no table fits; valid_quote rejects it
// and enter shows the notice for that.
QJsonObject Online::create_quote() const
{
    const int capacity = capacity_picker->selected_id();
    const QString mode = selected_mode();
    const bool teams = mode == QLatin1String("teams");
    for (const QJsonValue& value : net->account().tables()) {
        if (!value.isObject())
            continue;
        const QJsonObject table = value.toObject();
        if (RoomSnapshot::whole_number(table.value(QStringLiteral("capacity")), 0) != capacity)
            continue;
        // Only a JSON true counts as enabled; a missing key, a 1 or a text does not.
        if (table.value(QStringLiteral("enabled")) != QJsonValue(true))
            continue;
        // A missing or unreadable entry fee reads as 0 and is skipped along with free tables.
        if (RoomSnapshot::whole_number(table.value(QStringLiteral("entry")), 0) <= 0)
            continue;
        if (teams && !(host && host->club && host->club->paid_team_table(table)))
            continue;
        QJsonObject quote = table;
        quote.insert(QStringLiteral("mode"), mode);
        // Lifts the per-player prize out of the nested team object to where valid_quote expects
        // it. If it is missing there, inserting an undefined value leaves the quote without the
        // key, which valid_quote accepts.
        if (teams)
            quote.insert(QStringLiteral("prizePerPlayer"),
                table.value(QStringLiteral("team")).toObject().value(QStringLiteral("prizePerPlayer")));
        return quote;
    }
    return {};
}

// Called first without a quote, to price the table and ask for consent, and then again with the
// confirmed quote, to enter. The parameters are taken by value because they must outlive the
// caller across each wait.
QCoro::Task<void> Online::enter(QString kind, QJsonObject quote)
{
    // This object may be destroyed while a request is pending, so self is tested after every
    // co_await before any member is used.
    QPointer<Online> self(this);
    if (host && host->android_update && !host->android_update->allow_new_game())
        co_return;
    // Stops a second tap from starting another request while one is under way.
    if (sending || !form)
        co_return;
    const bool joining = kind == QLatin1String("join");
    const QString name = name_field->text().trimmed();
    if (name.isEmpty()) {
        set_form_status(QStringLiteral("اول نامت را بنویس."));
        name_field->grab_focus();
        co_return;
    }
    const QString code = code_field->text().trimmed();
    if (joining && code.size() != 6) {
        set_form_status(QStringLiteral("کد شش‌حرفی اتاق را کامل بنویس."));
        code_field->grab_focus();
        co_return;
    }
    const QString address = server_address();
    // The quote reads the tables of the account it will enter with, so a
    // missing session or one on another origin is signed in first.
    const bool signed_in = !net->cookie().isEmpty() && net->base_url() == address && !net->account().is_empty();
    if (quote.isEmpty()) {
        if (!signed_in) {
            // Set before the wait and cleared straight after it, so that early exits below leave
            // the form usable again.
            sending = true;
            set_form_status(QStringLiteral("در حال اتصال…"));
            refresh();
            const ApiReply login = co_await net->login(address, identity);
            if (!self)
                co_return;
            sending = false;
            if (!login.ok) {
                set_form_status(login.error);
                refresh();
                co_return;
            }
            // Signing in can bring back a room the player already holds. That room is shown
            // instead of pricing a new one.
            if (!net->room().is_empty()) {
                save_settings();
                show_menu();
                co_return;
            }
        }
        // Joining asks the server for the price behind the code, while creating reads it from the
        // tables already in the account.
        if (joining) {
            sending = true;
            refresh();
            const QString path = QStringLiteral("/api/private/quote");
            const QJsonObject payload { { QStringLiteral("code"), code.toUpper() } };
            const ApiReply reply = co_await net->api(path, payload);
            if (!self)
                co_return;
            sending = false;
            if (!reply.ok) {
                set_form_status(reply.error);
                refresh();
                co_return;
            }
            const QJsonValue table = reply.body.value(QStringLiteral("table"));
            if (table.isObject()) {
                quote = table.toObject();
                // The mode comes from the reply itself, then from the table, and is classic if
                // neither names one.
                QString mode = reply.body.value(QStringLiteral("mode")).toString();
                if (mode.isEmpty())
                    mode = quote.value(QStringLiteral("mode")).toString(QStringLiteral("classic"));
                quote.insert(QStringLiteral("mode"), mode);
            }
        } else {
            quote = create_quote();
        }
        if (!valid_quote(quote)) {
            set_form_status(NO_TABLE);
            refresh();
            co_return;
        }
        // Nothing is entered yet. The callback holds its own copy of kind and quote, and as
        // sending is false again by now, the second pass gets through the guard at the top.
        confirm_coins(quote, [this, kind, quote] { enter(kind, quote); });
        refresh();
        co_return;
    }
    sending = true;
    set_form_status(QStringLiteral("در حال اتصال…"));
    refresh();
    // Starts as a success so that the check below passes when no sign-in is needed.
    ApiReply reply = ApiReply::success(200, {});
    if (net->cookie().isEmpty() || net->base_url() != address) {
        reply = co_await net->login(address, identity);
        if (!self)
            co_return;
    }
    // Skipped if the sign-in just above returned a room; the reply is still ok then, and the lobby
    // opens for that room.
    if (reply.ok && net->room().is_empty()) {
        const bool teams = selected_mode() == QLatin1String("teams");
        const QString game_kind = host && host->club ? host->club->match_game_kind : QStringLiteral("ludo");
        // Snakes is entered in classic mode with one piece per player, the other game with four.
        const bool snakes = game_kind == QLatin1String("snakes");
        const QString mode = snakes ? QString::fromLatin1("classic") : selected_mode();
        const QString pace = host && host->club ? host->club->match_pace : QString::fromLatin1("quick");
        const QString typed_code = code_field->text();
        const int capacity = teams ? 4 : capacity_picker->selected_id();
        reply = co_await net->enter(kind, name, typed_code, capacity, snakes ? 1 : 4, mode, game_kind, quote, pace);
        if (!self)
            co_return;
    }
    sending = false;
    if (!reply.ok) {
        // After a failure the form stays open with the error text, and the typed values remain for
        // another try.
        set_form_status(reply.error);
    } else {
        save_settings();
        form->hide();
        lobby->show();
    }
    refresh();
}

// The entry must be a positive whole number. The prize may be absent, but if present it must be a
// whole number of at least 0. An entry of 50 with no prize passes; an entry of 0, or a prize sent
// as the text "90", does not.
bool Online::valid_quote(const QJsonObject& quote)
{
    if (quote.isEmpty())
        return false;
    const auto whole = [&quote](const QString& key) {
        const QJsonValue value = quote.value(key);
        return value.isDouble() && RoomSnapshot::whole_number(value, -1) >= 0;
    };
    if (!whole(QStringLiteral("entry")) || RoomSnapshot::whole_number(quote.value(QStringLiteral("entry")), 0) <= 0)
        return false;
    // Team quotes are judged by the prize per player, others by the single prize; the key that
    // does not apply is ignored.
    if (quote.value(QStringLiteral("mode")).toString() == QLatin1String("teams")) {
        const QJsonValue prize = quote.value(QStringLiteral("prizePerPlayer"));
        return prize.isUndefined() || whole(QStringLiteral("prizePerPlayer"));
    }
    const QJsonValue prize = quote.value(QStringLiteral("prize"));
    return prize.isUndefined() || whole(QStringLiteral("prize"));
}

void Online::copy_code()
{
    const RoomSnapshot& room = net->room();
    if (room.is_empty())
        return;
    Device::current().set_clipboard(room.code());
    if (lobby_status)
        lobby_status->set_text(QStringLiteral("کد کپی شد؛ برای رفیقت بفرست."));
    // Records until when the copied notice should stay, as a scene clock time. begin_room resets
    // it to 0 for a new room.
    status_until = SceneClock::current().msec() + COPY_HOLD_MS;
}

// Brings the form's controls in line with the current state. It may be called at any time after
// build_form, as it reads everything afresh.
void Online::refresh_form()
{
    for (Button* button : std::as_const(form_buttons))
        button->set_disabled(sending);
    // A field is touched only when its state is wrong, that is, editable during a request or
    // locked outside one.
    for (LineEdit* field : { name_field, server_field, code_field })
        if (field->is_editable() == sending)
            field->set_editable(!sending);
    const QString game_kind = host && host->club ? host->club->match_game_kind : QStringLiteral("ludo");
    const bool snakes = game_kind == QLatin1String("snakes");
    const bool teams_offered = net->supports_teams() && net->account().capabilities().paid_teams() && !snakes;
    mode_picker->set_item_disabled(1, !teams_offered);
    // The mode is also fixed while a room is on the board, not only during a request.
    mode_picker->set_disabled(sending || enabled);
    // Has to come before selected_mode is read below, or a team choice left from the other game
    // would still count.
    if (snakes && mode_picker->selected() != 0)
        mode_picker->select(0);
    const bool teams = selected_mode() == QLatin1String("teams");
    capacity_picker->set_disabled(sending || teams);
    capacity_picker->set_item_disabled(1, true);
    // Index 1 is the disabled three-player item, which older settings can still select; that and
    // an empty selection both fall back to two players.
    if (capacity_picker->selected() == 1 || capacity_picker->selected() < 0)
        capacity_picker->select(0);
    snakes_format_label->set_text(snakes ? QStringLiteral("یک مهره · صد خانه") : QStringLiteral("۴ مهره · بازی کامل"));
}
