/*
 * Runs the account sheet, one reusable panel that serves number verification, two kinds of
 * sign-in, registration and password reset. Opening a mode builds the controls on first use, wipes
 * what the last use left, and shows the rows that mode needs. For the SMS modes,
 * request_phone_code() stores a challenge with its mode, number and deadlines, and
 * verify_phone_code() then sends that challenge with the typed code. Password sign-in goes
 * straight to the second step. refresh_phone_controls() decides which buttons are enabled, and
 * both requests use that result as their gate. phone_busy admits one request at a time, and
 * phone_flow_serial shows whether a reply still belongs to the open flow.
 */
#include "online/online.h"

#include "club/club.h"
#include "online/account_input.h"
#include "online/account_layer.h"
#include "online/network.h"
#include "online/private_field.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/check_box.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/device.h"
#include "shell/main.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// One row per mode of the sheet. A null capability means that the mode needs no flag from the
// server. A null request_path marks the mode that has no SMS step, so request_phone_code() must
// leave before it reads that path.
struct ModeTerms {
    const char* mode;
    QString title;
    const char* capability;
    QString submit;
    const char* request_path;
    const char* verify_path;
};

const QList<ModeTerms>& mode_terms()
{
    // Built once and never changed, so the pointers that terms_of() hands out into this list stay
    // valid between calls.
    static const QList<ModeTerms> terms {
        { "verify", QStringLiteral("تأیید شمارهٔ همراه"), nullptr, QStringLiteral("تأیید شماره"), "/api/phone/request",
            "/api/phone/verify" },
        { "login_password", QStringLiteral("ورود به حساب"), "passwordLogin", QStringLiteral("ورود به حساب"), nullptr,
            "/api/auth/password/login" },
        { "login_otp", QStringLiteral("ورود به حساب"), "explicitPhoneLogin", QStringLiteral("ورود به حساب"),
            "/api/auth/login/request", "/api/auth/login/verify" },
        { "register", QStringLiteral("حساب جدید"), "passwordRegistration", QStringLiteral("ساخت حساب و ورود"),
            "/api/auth/register/request", "/api/auth/register/verify" },
        { "reset", QStringLiteral("بازیابی رمز عبور"), "passwordReset", QStringLiteral("ذخیرهٔ رمز و ورود"),
            "/api/auth/password/request", "/api/auth/password/reset" },
    };
    return terms;
}

const ModeTerms* terms_of(const QString& mode)
{
    for (const ModeTerms& terms : mode_terms()) {
        if (mode == QLatin1String(terms.mode))
            return &terms;
    }
    // An unknown mode gives null. phone_capability() turns that into "not available", but
    // open_phone_mode() and the two requests use the result directly, so a new mode needs its row
    // in the table before it is passed to them.
    return nullptr;
}

bool login_mode(const QString& mode) { return mode == QLatin1String("login_password") || mode == QLatin1String("login_otp"); }

const QString BLOCKED = QStringLiteral("برای ورود به حساب، ابتدا از بازی یا صف فعلی خارج شو.");
const QString NO_SMS = QStringLiteral(" سرویس پیامک فعلاً در دسترس نیست.");
const QString SENDING = QStringLiteral("در حال ارسال کد…");
const QString CHECKING = QStringLiteral("در حال بررسی…");
const QString REUSED = QStringLiteral("کد قبلی هنوز معتبر است؛ همان کد پیامک را وارد کن.");
// The %s here and in RESEND is filled by QString::replace, not by a printf-style call. A text
// without the marker still shows, but loses its number.
const QString SENT = QStringLiteral("کد به %s ارسال شد. کد ۶ رقمی را بنویس.");
const QString YOUR_NUMBER = QStringLiteral("شمارهٔ تو");
const QString REQUEST = QStringLiteral("دریافت کد پیامکی");
const QString RESEND = QStringLiteral("ارسال دوباره · %s ثانیه");
const QString PASSWORD = QStringLiteral("رمز عبور");
const QString NEW_PASSWORD = QStringLiteral("رمز عبور جدید · ۱۵ تا ۱۲۸ نویسه");
const QString NEW_ACCOUNT = QStringLiteral("حساب جدید");
const QString SIGN_IN = QStringLiteral("ورود به حساب");
const QString PRIVACY = QStringLiteral("شمارهٔ کامل و رمز تو برای بازیکنان نمایش داده نمی‌شود.");
const QString REGISTRATION_REQUIRED = QStringLiteral("AUTH_REGISTRATION_REQUIRED");
const QString ACCOUNT_EXISTS = QStringLiteral("AUTH_ACCOUNT_EXISTS");

QString status_of(const QString& mode)
{
    if (mode == QLatin1String("login_password"))
        return QStringLiteral("با نام کاربری ورود یا شمارهٔ همراه و رمزت وارد شو.");
    if (mode == QLatin1String("login_otp"))
        return QStringLiteral("با کد پیامکی وارد حساب همان شماره شو.");
    if (mode == QLatin1String("register"))
        return QStringLiteral("شماره را تأیید کن و نام کاربری ورود و رمز بساز. اگر قبلاً با این شماره بازی کرده‌ای، همان حساب و دارایی‌هایت حفظ می‌شود.");
    if (mode == QLatin1String("reset"))
        return QStringLiteral("با کد پیامکی تازه، رمز حساب همان شماره را عوض کن.");
    return QStringLiteral("شمارهٔ خودت را برای همین حساب تأیید کن؛ بازی و سکه‌هایت حفظ می‌شوند.");
}

constexpr double COLUMN_GAP = 10;
// A group holds a caption and a field: the field starts at 28 and is 52 high, so it ends at 80 and
// leaves 2 units of the 82.
constexpr double GROUP_HEIGHT = 82;
constexpr double FIELD_HEIGHT = 52;
constexpr double STATUS_HEIGHT = 70;
constexpr double PANEL_TOP_SPACE = 84;
// What the panel's height loses to the scroll area: the 84 above it plus 20 below it.
constexpr double COLUMN_INSET = 104;

// The scale on which phone_expires_at and phone_resend_at are kept. Wall-clock values must be
// converted before they are compared with it.
qint64 monotonic_now() { return SceneClock::current().msec(); }

// Window pixels per design unit, vertically: what the keyboard's height is given in.
double keyboard_scale(QSizeF visible)
{
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    // With no window or an empty visible area there is no ratio to take, so pixels and units count
    // as equal.
    if (windows.isEmpty() || visible.height() <= 0)
        return 1.0;
    // A window 1600 pixels high that shows 800 units gives 2, so a 600-pixel keyboard covers 300
    // units. The floor of 0.1 keeps the caller's division away from zero when the window has no
    // height.
    return std::max(0.1, windows.first()->height() / visible.height());
}

}

QString Online::normalized_phone_digits(const QString& value) { return AccountInput::normalized_digits(value); }

bool Online::auth_password_valid(const QString& value, bool new_password)
{
    return AccountInput::password_valid(value, new_password);
}

bool Online::auth_username_valid() const
{
    return phone_username && AccountInput::username_valid(phone_username->text());
}

bool Online::auth_switch_blocked() const
{
    // A queue state that is not known counts as being queued, so the account is not switched while
    // the player may still be waiting for a game.
    const bool queue = host && host->club && (host->club->queued || host->club->queue_unknown);
    return enabled || !net->room().is_empty() || queue;
}

bool Online::phone_visible() const { return phone_layer && phone_layer->is_visible(); }

// Takes the four modes that can change the account and ignores other names. "verify" is refused
// here too: it has its own entry, show_phone_verification(), which skips the check for a running
// game or queue.
void Online::show_account_auth(const QString& mode)
{
    if (!login_mode(mode) && mode != QLatin1String("register") && mode != QLatin1String("reset"))
        return;
    if (auth_switch_blocked()) {
        if (host && host->club)
            host->club->say(BLOCKED, true);
        return;
    }
    open_phone_mode(mode);
}

void Online::show_phone_verification() { open_phone_mode(QStringLiteral("verify")); }

void Online::open_phone_mode(const QString& mode)
{
    // While a request is out, a press on another mode does nothing. Its reply is what clears
    // phone_busy and lets the sheet change mode again.
    if (phone_busy || !host)
        return;
    // Has to come first, since the lines below use the controls without null checks. After the
    // first opening it returns at once.
    build_phone_verification();
    clear_phone_challenge();
    clear_phone_secrets();
    phone_mode = mode;
    style_method(phone_password_method, mode == QLatin1String("login_password"));
    style_method(phone_sms_method, mode == QLatin1String("login_otp"));
    phone_number->set_text({});
    phone_username->set_text({});
    // Consent is asked for afresh at each opening, whichever mode was open before.
    phone_consent->set_pressed_no_signal(false);

    const ModeTerms* terms = terms_of(mode);
    phone_title->set_text(terms->title);
    phone_verify->set_text(terms->submit);
    // The one mode that works without an SMS, so the code field, the consent box and the request
    // button are hidden for it, while the help button is shown for it alone.
    const bool by_password = mode == QLatin1String("login_password");
    const QString caption = by_password ? QStringLiteral("نام کاربری ورود یا شمارهٔ همراه") : QStringLiteral("شمارهٔ همراه خودت");
    phone_captions.value(QStringLiteral("phone"))->set_text(caption);
    phone_number->set_placeholder(by_password ? QStringLiteral("username / 09xxxxxxxxx") : QStringLiteral("09xxxxxxxxx"));
    phone_number->set_keyboard_hint(by_password ? LineEdit::KeyboardHint::Default : LineEdit::KeyboardHint::Phone);
    phone_number->set_accessible_name(caption);
    phone_captions.value(QStringLiteral("password"))->set_text(by_password ? PASSWORD : NEW_PASSWORD);

    phone_methods->set_visible(login_mode(mode));
    phone_groups.value(QStringLiteral("code"))->set_visible(!by_password);
    phone_groups.value(QStringLiteral("username"))->set_visible(mode == QLatin1String("register"));
    phone_groups.value(QStringLiteral("password"))->set_visible(mode != QLatin1String("verify") && mode != QLatin1String("login_otp"));
    phone_groups.value(QStringLiteral("repeat"))->set_visible(mode == QLatin1String("register"));
    phone_consent->set_visible(!by_password);
    phone_request->set_visible(!by_password);
    phone_help->set_visible(by_password);
    phone_alternative->set_visible(mode != QLatin1String("verify"));
    // The second choice at the bottom leads from either sign-in mode to registration, and from
    // registration or reset back to password sign-in. verify_phone_code() may point it elsewhere
    // after a refusal.
    phone_alternative_target = login_mode(mode) ? QStringLiteral("register") : QStringLiteral("login_password");
    phone_alternative->set_text(login_mode(mode) ? NEW_ACCOUNT : SIGN_IN);

    QString status = status_of(mode);
    // NO_SMS begins with a space because it is appended to the mode's own sentence.
    if (!by_password && !sms_provider_available())
        status += NO_SMS;
    phone_status->set_text(status);

    phone_layer->show();
    // Must follow the visibility changes above, because hidden rows get no space in the column.
    place_phone_column();
    phone_scroll->set_scroll_vertical(0);
    // The layer's frame work does these two steps as well. Running them here puts the buttons and
    // the panel right as soon as the sheet opens.
    refresh_phone_controls();
    layout_phone_verification();
}

// Returns false when no sheet was open, so a caller can tell whether the call closed anything.
bool Online::close_phone_verification()
{
    if (!phone_visible())
        return false;
    phone_layer->hide();
    if (SceneTree* scene = tree()) {
        Control* focused = scene->focused_control();
        // Focus is dropped only when it sits inside the sheet; a control elsewhere keeps it.
        if (focused && phone_layer->is_ancestor_of(focused))
            scene->set_focused_control(nullptr);
    }
    clear_phone_secrets();
    // Raises the serial, so a code request still under way stores no challenge when it returns.
    // phone_busy is left as it is, because that reply will clear it.
    clear_phone_challenge();
    phone_number->set_text({});
    phone_username->set_text({});
    Device::current().hide_keyboard();
    return true;
}

void Online::clear_phone_challenge()
{
    // Each reset starts a new flow. A coroutine that copied the old number before waiting finds
    // the mismatch afterwards and leaves the sheet alone.
    ++phone_flow_serial;
    phone_challenge.clear();
    phone_challenge_mode.clear();
    phone_challenge_phone.clear();
    // Zero lies in the past on the monotonic scale: the challenge counts as expired and no resend
    // countdown is running.
    phone_expires_at = 0;
    phone_resend_at = 0;
}

// The code belongs with the passwords: it opens the account, and once its
// challenge is gone it is of no use to keep.
void Online::clear_phone_secrets()
{
    if (phone_password)
        phone_password->set_text({});
    if (phone_repeat)
        phone_repeat->set_text({});
    if (phone_code)
        phone_code->set_text({});
}

// A challenge is tied to the number it was sent to, so changing the number discards it together
// with the code and the passwords. This holds in password sign-in as well: editing the name after
// typing the password empties the password.
void Online::identifier_edited()
{
    // During a request the serial must stay put, or the sheet would treat its own reply as stale.
    if (!phone_busy) {
        clear_phone_challenge();
        clear_phone_secrets();
    }
    refresh_phone_controls();
}

bool Online::sms_provider_available() const
{
    // Until the chat account says otherwise, the SMS provider counts as unavailable.
    return chat_account().value(QStringLiteral("providerAvailable")).toBool(false);
}

bool Online::phone_capability() const
{
    const ModeTerms* terms = terms_of(phone_mode);
    return terms && (!terms->capability || net->account().capabilities().flag(QString::fromLatin1(terms->capability)));
}

bool Online::phone_unavailable() const
{
    // "verify" is exempt from the game and queue check here for the same reason as at its entry.
    // The other modes are checked again, since a game or queue can begin while the sheet is open.
    return phone_busy || !phone_capability() || net->cookie().isEmpty()
        || (phone_mode != QLatin1String("verify") && auth_switch_blocked());
}

bool Online::phone_cooling() const { return phone_resend_at > monotonic_now(); }

// True when the stored challenge fits the mode on show and the number now in the field, has not
// expired, and the code has the right form. Whether the code is correct is for the server to
// decide. The field is normalized before the comparison because the stored number was too.
bool Online::phone_proof_ready() const
{
    const bool sms = !phone_unavailable() && sms_provider_available();
    return sms && !phone_challenge.isEmpty() && phone_challenge_mode == phone_mode
        && phone_challenge_phone == normalized_phone_digits(phone_number->text()) && phone_expires_at > monotonic_now()
        && AccountInput::code_valid(normalized_phone_digits(phone_code->text()));
}

// The one place that enables the request and submit buttons. Both coroutines call it first and
// then read is_disabled(), so a condition added here also guards the request itself, including one
// started with the Enter key.
void Online::refresh_phone_controls()
{
    if (!phone_layer)
        return;
    const bool unavailable = phone_unavailable();
    const bool sms_unavailable = unavailable || !sms_provider_available();
    const bool cooling = phone_cooling();

    // Runs every frame: a field that is told what it already is still redraws.
    for (PrivateField* field : { phone_number, phone_code, phone_username, phone_password, phone_repeat }) {
        // Equal values mean the field is in the wrong state: busy and still editable, or idle and
        // still locked.
        if (field->is_editable() == phone_busy)
            field->set_editable(!phone_busy);
    }
    phone_consent->set_disabled(phone_busy);
    phone_help->set_disabled(phone_busy);
    phone_alternative->set_disabled(phone_busy);
    // The button of the current method is disabled, which also stops a press on it from reopening
    // the mode and wiping the fields.
    phone_password_method->set_disabled(phone_busy || phone_mode == QLatin1String("login_password"));
    phone_sms_method->set_disabled(phone_busy || phone_mode == QLatin1String("login_otp"));

    const QString number = normalized_phone_digits(phone_number->text());
    phone_request->set_disabled(sms_unavailable || !phone_consent->is_pressed() || !AccountInput::phone_requestable(number)
        || cooling);
    if (cooling) {
        const qint64 left = phone_resend_at - monotonic_now();
        // Rounds up to whole seconds, so the countdown never shows zero while the button is still
        // blocked: 1500 ms left gives 2, and 1 ms left gives 1.
        phone_request->set_text(QString(RESEND).replace(QStringLiteral("%s"), Main::fa((left + 999) / 1000)));
    } else {
        phone_request->set_text(REQUEST);
    }

    bool submit_off = true;
    const QString password = phone_password->text();
    // Tests unavailable rather than the SMS state, so password sign-in keeps working when the SMS
    // provider is down. Passing false applies the rule for an existing password; registration and
    // reset pass true for a new one.
    if (phone_mode == QLatin1String("login_password"))
        submit_off = unavailable || phone_number->text().trimmed().isEmpty() || !auth_password_valid(password, false);
    else if (phone_mode == QLatin1String("register"))
        submit_off = !phone_proof_ready() || !auth_username_valid() || !auth_password_valid(password, true)
            || phone_repeat->text() != password;
    else if (phone_mode == QLatin1String("reset"))
        submit_off = !phone_proof_ready() || !auth_password_valid(password, true);
    else
        submit_off = !phone_proof_ready();
    phone_verify->set_disabled(submit_off);
}

// Runs every frame while the sheet is open, so the panel follows changes in the visible size and
// the on-screen keyboard.
void Online::layout_phone_verification()
{
    if (!phone_visible() || !host)
        return;
    const QSizeF v = host->visible_size();
    phone_layer->set_rect(QRectF(QPointF(), v));
    if (auto* shade = phone_layer->find_child_of<ColorRect>(QStringLiteral("AccountShade"), false))
        shade->set_rect(QRectF(QPointF(), v));
    const double keyboard = std::max(0.0, Device::current().keyboard_height()) / keyboard_scale(v);
    const double usable_bottom = v.height() - 16 - keyboard;
    // With 1000 units of height and no keyboard, usable_bottom is 984, the panel takes its full
    // 740 and top is 122. A keyboard covering 400 units brings usable_bottom to 584, which leaves
    // a panel 568 high at 8.
    const double height = std::clamp(usable_bottom - 16, 220.0, 740.0);
    const double top = std::max(8.0, (usable_bottom - height) / 2);
    phone_panel->set_rect(QRectF((v.width() - ACCOUNT_WIDTH) / 2, top, ACCOUNT_WIDTH, height));
    phone_scroll->set_rect(QRectF(24, PANEL_TOP_SPACE, ACCOUNT_WIDTH - 48, height - COLUMN_INSET));
}

void Online::place_phone_column()
{
    const double width = ACCOUNT_WIDTH - 48;
    double y = 0;
    // Rows are stacked in the order in which they were added, so the order of calls in
    // build_phone_verification() is the order on screen.
    for (Node* child : phone_column->children()) {
        auto* item = qobject_cast<Control*>(child);
        if (!item || !item->is_visible())
            continue;
        // The width is forced, but the height is the one each row was given when built. A row
        // added without a height would overlap the next one's gap.
        item->set_rect(QRectF(0, y, width, item->size().height()));
        y += item->size().height() + COLUMN_GAP;
    }
    // Takes off the gap after the last row. With no visible row y is still 0, and the max() stops
    // the height from becoming -10.
    phone_column->set_custom_minimum_size(QSizeF(width, std::max(0.0, y - COLUMN_GAP)));
    phone_column->set_size(QSizeF(width, std::max(0.0, y - COLUMN_GAP)));
}

// Makes one method button look chosen and the other plain. It copies colours from phone_request
// and phone_help, which are built after the method buttons, so it can run only once the whole
// sheet exists.
void Online::style_method(Button* button, bool primary)
{
    button->set_mark("material_primary", primary);
    for (const QString state : { "normal", "hover", "pressed", "disabled", "focus" })
        button->set_style_override(state, host->button_skin(primary, state));
    // The kit's own buttons of each kind carry the text colour of the theme in use.
    const Button* model = primary ? phone_request : phone_help;
    for (const char* name : { "font_color", "font_hover_color", "font_pressed_color" })
        button->set_color_override(name, model->color_override(name));
    button->set_outline_size(primary ? 0 : 1);
}

// The look of the room form's fields (field_at), on a field whose text
// never leaves it.
PrivateField* Online::phone_field(const QString& placeholder, bool secret)
{
    auto* field = new PrivateField;
    field->set_placeholder(placeholder);
    field->set_secret(secret);
    if (secret)
        field->set_keyboard_hint(LineEdit::KeyboardHint::Password);
    field->set_text_direction(TextSpec::Direction::LeftToRight);
    field->set_alignment(TextSpec::Align::Center);
    // The widest limit, kept by the number field, which may hold a user name or a phone number.
    // The code, user name and password fields set their own limits after this call.
    field->set_max_length(AccountInput::MAX_IDENTIFIER);
    field->set_font_override("font", host->font);
    field->set_font_size_override("font_size", 19);
    field->set_color_override("font_color", host->theme_color(Main::INK));
    field->set_color_override("caret_color", host->theme_color(Main::INK));
    QColor hint = host->theme_color(Main::MUTED);
    hint.setAlphaF(0.45);
    field->set_color_override("font_placeholder_color", hint);
    field->set_mark("material_font", Main::INK);
    field->set_style_override("normal", host->style(QColor(0x10, 0x1c, 0x17), QColor(0x70, 0x58, 0x3b), 14));
    field->set_style_override("read_only", host->style(QColor(0x10, 0x1c, 0x17), QColor(0x43, 0x50, 0x3b), 14));
    auto focus = host->style(QColor(0, 0, 0, 0), Main::GOLD, 14);
    focus->set_bg_color(Qt::transparent);
    focus->set_border_width_all(2);
    field->set_style_override("focus", focus);
    field->set_focus_mode(Control::FocusMode::All);
    return field;
}

Control* Online::phone_group(const QString& key, const QString& caption, PrivateField* field)
{
    // The caption and the group are filed under the same key, and open_phone_mode() looks them up
    // by that exact text, so a renamed key must change in both places.
    auto* group = new Control;
    group->set_name(QStringLiteral("AccountGroup_") + key);
    group->set_pointer_mode(Control::PointerMode::Pass);
    group->set_size(QSizeF(ACCOUNT_WIDTH - 48, GROUP_HEIGHT));
    phone_column->add_child(group);
    Label* label = host->label_at(caption, QRectF(4, 0, ACCOUNT_WIDTH - 56, 26), 16, Main::MUTED, false,
        TextSpec::Align::Start, group);
    phone_captions.insert(key, label);
    field->set_rect(QRectF(0, 28, ACCOUNT_WIDTH - 48, FIELD_HEIGHT));
    field->set_accessible_name(caption);
    group->add_child(field);
    phone_groups.insert(key, group);
    connect(field, &LineEdit::text_changed, this, [this] { refresh_phone_controls(); });
    return group;
}

void Online::build_phone_verification()
{
    if (phone_layer)
        return;
    phone_layer = new AccountLayer;
    phone_layer->set_name(QStringLiteral("AccountLayer"));
    phone_layer->set_z_index(ACCOUNT_DEPTH);
    phone_layer->set_pointer_mode(Control::PointerMode::Stop);
    phone_layer->hide();
    // The per-frame refresh is what makes the resend countdown tick and the submit button go off
    // when a challenge expires, with no input from the player.
    phone_layer->set_frame_work([this] {
        layout_phone_verification();
        refresh_phone_controls();
    });
    phone_layer->set_process(true);
    host->add_child(phone_layer);

    auto* shade = new ColorRect(QColor::fromRgbF(0.02, 0.03, 0.03, 0.84));
    shade->set_name(QStringLiteral("AccountShade"));
    shade->set_mark("material_shade", true);
    shade->set_pointer_mode(Control::PointerMode::Stop);
    phone_layer->add_child(shade);

    // The height of 700 is provisional; layout_phone_verification() sets the real rectangle.
    phone_panel = host->panel_at(QRectF(0, 0, ACCOUNT_WIDTH, 700), phone_layer);
    phone_panel->set_name(QStringLiteral("AccountPanel"));
    phone_panel->set_pointer_mode(Control::PointerMode::Stop);
    phone_title = host->label_at({}, QRectF(70, 20, ACCOUNT_WIDTH - 140, 48), 25, Main::GOLD, true, TextSpec::Align::Center,
        phone_panel);
    phone_close = host->icon_button(QStringLiteral("close"), QStringLiteral("بستن حساب"), QRectF(18, 18, 50, 50),
        [this] { close_phone_verification(); }, phone_panel);

    phone_scroll = new ScrollContainer;
    phone_scroll->set_name(QStringLiteral("AccountScroll"));
    phone_scroll->set_follow_focus(true);
    phone_panel->add_child(phone_scroll);
    phone_column = new Control;
    phone_column->set_name(QStringLiteral("AccountColumn"));
    phone_column->set_pointer_mode(Control::PointerMode::Pass);
    phone_scroll->add_child(phone_column);
    const double width = ACCOUNT_WIDTH - 48;

    phone_methods = new Control;
    phone_methods->set_name(QStringLiteral("AccountMethods"));
    phone_methods->set_pointer_mode(Control::PointerMode::Pass);
    phone_methods->set_size(QSizeF(width, 48));
    phone_column->add_child(phone_methods);
    // Two equal buttons with 12 units between them: a width of 412 would give 200 each, with the
    // second starting at 212.
    const double half = (width - 12) / 2;
    phone_password_method = host->button_at(QStringLiteral("با رمز عبور"), QRectF(half + 12, 0, half, 48),
        [this] { show_account_auth(QStringLiteral("login_password")); }, false, phone_methods);
    phone_sms_method = host->button_at(QStringLiteral("با کد پیامکی"), QRectF(0, 0, half, 48),
        [this] { show_account_auth(QStringLiteral("login_otp")); }, false, phone_methods);

    phone_status = host->label_at({}, QRectF(0, 0, width, STATUS_HEIGHT), 16, Main::INK, false, TextSpec::Align::Center,
        phone_column);
    phone_status->set_name(QStringLiteral("AccountStatus"));
    phone_status->set_wrap(TextSpec::Wrap::Word);
    // The status row has a fixed height, so a long server error is cut after three lines instead
    // of running into the fields below.
    phone_status->set_max_lines(3);
    phone_status->set_ellipsis(true);

    // Placeholder and caption stay empty here because open_phone_mode() sets both to suit the
    // mode.
    phone_number = phone_field({}, false);
    phone_group(QStringLiteral("phone"), {}, phone_number);
    // Comes on top of the plain refresh that phone_group() connects: this field alone also resets
    // the challenge.
    connect(phone_number, &LineEdit::text_changed, this, [this] { identifier_edited(); });

    phone_consent = new CheckBox(QStringLiteral("با دریافت پیامک تأیید موافقم"));
    phone_consent->set_name(QStringLiteral("AccountConsent"));
    phone_consent->set_size(QSizeF(width, 40));
    phone_consent->set_font_override("font", host->font);
    phone_consent->set_font_size_override("font_size", 16);
    for (const char* name : { "font_color", "font_hover_color", "font_pressed_color", "font_focus_color" })
        phone_consent->set_color_override(name, host->theme_color(Main::INK));
    phone_consent->set_color_override("check_color", host->theme_color(Main::GOLD));
    phone_consent->set_focus_mode(Control::FocusMode::All);
    phone_column->add_child(phone_consent);
    connect(phone_consent, &Button::toggled, this, [this] { refresh_phone_controls(); });

    phone_request = host->button_at(REQUEST, QRectF(0, 0, width, 52), [this] { request_phone_code(); }, true, phone_column);
    phone_request->set_name(QStringLiteral("AccountRequest"));

    phone_code = phone_field(QStringLiteral("------"), false);
    phone_code->set_max_length(AccountInput::CODE_LENGTH);
    phone_code->set_keyboard_hint(LineEdit::KeyboardHint::Number);
    phone_group(QStringLiteral("code"), QStringLiteral("کد ۶ رقمی پیامک"), phone_code);
    phone_username = phone_field(QStringLiteral("dorvak_player"), false);
    phone_username->set_max_length(AccountInput::MAX_USERNAME);
    phone_group(QStringLiteral("username"), QStringLiteral("نام کاربری ورود · ۴ تا ۲۴ حرف انگلیسی، عدد یا _"), phone_username);
    phone_password = phone_field({}, true);
    phone_password->set_max_length(AccountInput::MAX_PASSWORD);
    phone_group(QStringLiteral("password"), PASSWORD, phone_password);
    phone_repeat = phone_field({}, true);
    phone_repeat->set_max_length(AccountInput::MAX_PASSWORD);
    phone_group(QStringLiteral("repeat"), QStringLiteral("تکرار رمز عبور"), phone_repeat);
    // Enter in these fields submits, and does nothing while the submit button is disabled. The
    // number field is left out.
    for (PrivateField* field : { phone_code, phone_username, phone_password, phone_repeat })
        connect(field, &LineEdit::text_submitted, this, [this] { verify_phone_code(); });

    phone_verify = host->button_at({}, QRectF(0, 0, width, 56), [this] { verify_phone_code(); }, true, phone_column);
    phone_verify->set_name(QStringLiteral("AccountSubmit"));
    phone_help = host->button_at(QStringLiteral("رمز عبورم را فراموش کرده‌ام"), QRectF(0, 0, width, 44),
        [this] { show_account_auth(QStringLiteral("reset")); }, false, phone_column);
    phone_help->set_name(QStringLiteral("AccountForgotten"));
    phone_alternative = host->button_at(NEW_ACCOUNT, QRectF(0, 0, width, 44),
        [this] { show_account_auth(phone_alternative_target); }, false, phone_column);
    phone_alternative->set_name(QStringLiteral("AccountAlternative"));
    phone_privacy = host->label_at(PRIVACY, QRectF(0, 0, width, 40), 14, Main::MUTED, false, TextSpec::Align::Center,
        phone_column);
    phone_privacy->set_wrap(TextSpec::Wrap::Word);
}

QCoro::Task<> Online::request_phone_code()
{
    // Brings the button up to date before it is read as the gate, since a deadline may have passed
    // after the last refresh.
    refresh_phone_controls();
    if (!phone_request || phone_request->is_disabled() || phone_mode == QLatin1String("login_password"))
        co_return;
    phone_busy = true;
    phone_status->set_text(SENDING);
    refresh_phone_controls();
    // Mode, serial and number are copied before the wait. The sheet can be closed meanwhile, and
    // the challenge must be filed under the number that was actually sent.
    const QString mode = phone_mode;
    const int serial = phone_flow_serial;
    const QString number = normalized_phone_digits(phone_number->text());

    QJsonObject payload;
    payload.insert(QStringLiteral("phone"), number);
    // Can be a constant because the button is enabled only while the consent box is ticked.
    payload.insert(QStringLiteral("consent"), true);
    // The object may be destroyed while the request is out, so after the wait no member may be
    // touched until this pointer has been checked.
    QPointer<Online> self(this);
    const ApiReply reply = co_await net->api(QString::fromLatin1(terms_of(mode)->request_path), std::move(payload));
    if (!self)
        co_return;
    // Both clocks are read right after the wait, so the server's times can be related to the
    // moment the reply came in.
    const qint64 arrival = monotonic_now();
    const qint64 wall = SceneClock::current().wall_msec();
    // Cleared before the stale test: a dropped reply must also unlock the sheet, or it could not
    // be opened in another mode again.
    phone_busy = false;
    if (serial != phone_flow_serial || !phone_visible()) {
        refresh_phone_controls();
        co_return;
    }
    const QJsonObject& body = reply.body;
    if (reply.ok) {
        if (host && host->club)
            host->club->apply_payload(body);
        const QJsonValue server_now = body.value(QStringLiteral("serverNow"));
        phone_challenge = body.value(QStringLiteral("challengeId")).toString();
        phone_challenge_mode = mode;
        phone_challenge_phone = number;
        phone_expires_at = AccountInput::monotonic_deadline(body.value(QStringLiteral("expiresAt")), server_now, arrival, wall);
        phone_resend_at = AccountInput::monotonic_deadline(body.value(QStringLiteral("resendAt")), server_now, arrival, wall);
        phone_code->set_text({});
        const QString masked = body.value(QStringLiteral("maskedPhone")).toString();
        phone_status->set_text(body.value(QStringLiteral("reused")).toBool(false)
                ? REUSED
                : QString(SENT).replace(QStringLiteral("%s"), masked.isEmpty() ? YOUR_NUMBER : masked));
        phone_code->grab_focus();
    } else {
        phone_status->set_text(reply.error);
        if (reply.status == 429) {
            // A day at most: a longer wait from the server is read as a fault, not a ban.
            constexpr qint64 LONGEST = 24 * 3600 * 1000;
            qint64 wait = 0;
            // The parser is named for milliseconds, but this field holds seconds, hence the
            // factor: 30 becomes 30000. Clamping to 86400 before multiplying keeps a huge value
            // from overflowing.
            if (const std::optional<qint64> seconds = AccountInput::server_msec(body.value(QStringLiteral("retryAfterSeconds"))))
                wait = std::clamp(*seconds, qint64(0), LONGEST / 1000) * 1000;
            const std::optional<qint64> resend = AccountInput::server_msec(body.value(QStringLiteral("resendAt")));
            const std::optional<qint64> server = AccountInput::server_msec(body.value(QStringLiteral("serverNow")));
            // Both times come from the server, so an incorrect local clock does not matter. The
            // longer wait wins: 30 seconds from the first field and 45 from this difference block
            // the button for 45.
            if (resend && server)
                wait = std::max(wait, std::clamp(*resend - *server, qint64(0), LONGEST));
            // A refusal can lengthen a countdown that is already running, but not shorten it.
            phone_resend_at = std::max(phone_resend_at, arrival + wait);
        }
    }
    refresh_phone_controls();
}

QCoro::Task<> Online::verify_phone_code()
{
    refresh_phone_controls();
    if (!phone_verify || phone_verify->is_disabled())
        co_return;
    phone_busy = true;
    phone_status->set_text(CHECKING);
    refresh_phone_controls();
    const QString mode = phone_mode;
    const int serial = phone_flow_serial;

    QJsonObject payload;
    if (mode == QLatin1String("login_password")) {
        // The identifier may be a user name or a phone number; the same digit normalization is
        // applied to either.
        payload.insert(QStringLiteral("identifier"), normalized_phone_digits(phone_number->text()));
        payload.insert(QStringLiteral("password"), phone_password->text());
    } else {
        payload.insert(QStringLiteral("challengeId"), phone_challenge);
        payload.insert(QStringLiteral("code"), normalized_phone_digits(phone_code->text()));
        if (mode == QLatin1String("register")) {
            payload.insert(QStringLiteral("username"), phone_username->text());
            payload.insert(QStringLiteral("passwordRepeat"), phone_repeat->text());
        }
        if (mode == QLatin1String("register") || mode == QLatin1String("reset"))
            payload.insert(QStringLiteral("password"), phone_password->text());
    }

    QPointer<Online> self(this);
    // The exchange empties the local payload as it is sent, so this coroutine does not hold on to
    // the password while it waits.
    ApiReply reply = co_await net->api(QString::fromLatin1(terms_of(mode)->verify_path), std::exchange(payload, {}));
    if (!self)
        co_return;
    phone_busy = false;
    // Passwords are wiped whatever the outcome and must be typed again after a failure. The code
    // and its challenge stay after most refusals, so another attempt needs no new SMS while they
    // are valid.
    phone_password->set_text({});
    phone_repeat->set_text({});
    // Must be worked out before clear_phone_challenge() below, which raises the serial and would
    // make this reply look stale.
    const bool open_under_serial = phone_visible() && serial == phone_flow_serial;

    // A success is applied even if the sheet was closed meanwhile, because the server has already
    // acted on it. Only closing the sheet and moving to the account page depend on
    // open_under_serial.
    if (reply.ok) {
        Club* club = host ? host->club : nullptr;
        if (club) {
            // Earlier social and ranking data are dropped before the payload is applied, so
            // anything the reply brings is not wiped with them.
            club->social = {};
            club->ranking = {};
            club->account_ready = true;
            club->apply_payload(reply.body);
            const QJsonValue room = reply.body.value(QStringLiteral("room"));
            if (room.isObject())
                club->adopt_room(room.toObject());
        }
        clear_phone_challenge();
        if (chat_tip)
            chat_tip->set_text(QStringLiteral("شماره تأیید شد؛ می‌توانی پیام بنویسی."));
        if (open_under_serial)
            close_phone_verification();
        if (net->room().is_empty()) {
            if (club && open_under_serial)
                club->page = QStringLiteral("account");
            if (club)
                club->render();
        } else {
            // A second wait, so the object has to be checked again before the refresh calls at the
            // end.
            co_await net->resync();
            if (!self)
                co_return;
        }
    } else if (open_under_serial) {
        phone_status->set_text(reply.error);
        const QString code = reply.body.value(QStringLiteral("code")).toString();
        // The server says that the number needs the other path: it has no account yet, or already
        // has one. The challenge is dropped, and the button at the bottom is pointed at the mode
        // that fits.
        if (code == REGISTRATION_REQUIRED || code == ACCOUNT_EXISTS) {
            clear_phone_challenge();
            phone_code->set_text({});
            const bool register_next = code == REGISTRATION_REQUIRED;
            phone_alternative_target = register_next ? QStringLiteral("register") : QStringLiteral("login_password");
            phone_alternative->set_text(register_next ? NEW_ACCOUNT : SIGN_IN);
            phone_alternative->show();
            // The button may have been hidden, as it is in "verify", so the column is laid out
            // again to give it a place.
            place_phone_column();
        }
    }
    reply = {};
    refresh_phone_controls();
    refresh_social_controls();
}
