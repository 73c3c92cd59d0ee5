/*
 * Decides whether the installed Android build is behind the server's update policy and shows a
 * prompt at a moment that interrupts nothing. A policy comes from the cache, from a Network signal
 * or from check_now, and passes validate before it is stored. After setup, process drives the
 * rest: it opens or refits the prompt, reconnects the account while recovery is unknown, and
 * starts the next poll when it is due. Required and optional updates share one panel, but a
 * required one cannot be put off and also holds back new games.
 */
#include "online/android_update.h"

#include "club/club.h"
#include "club/support.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/scene/canvas_layer.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/device.h"
#include "platform/system/key_file.h"
#include "platform/system/user_files.h"
#include "shell/main.h"

#include <QJsonDocument>
#include <QJsonObject>

#ifndef DORVAK_DOWNLOAD_PAGE
// A build can define its own page; the value also goes into each policy validation through
// DOWNLOAD_PAGE.
#define DORVAK_DOWNLOAD_PAGE "https://dorvak.app/download"
#endif

namespace {

const QString SECTION = QStringLiteral("update");
const QString REQUIRED_TITLE = QStringLiteral("برای ادامه، دورواک را آپدیت کن");
const QString OPTIONAL_TITLE = QStringLiteral("نسخهٔ تازهٔ دورواک آماده است");
const QString REQUIRED_MESSAGE = QStringLiteral("برای شروع بازی تازه باید نسخهٔ جدید را نصب کنی.");
const QString OPTIONAL_MESSAGE = QStringLiteral("با نسخهٔ جدید، امکانات و اصلاحات تازه را دریافت کن.");
const QString UPDATE_TEXT = QStringLiteral("آپدیت دورواک");
const QString QUIT_TEXT = QStringLiteral("خروج");
const QString LATER_TEXT = QStringLiteral("فعلاً نه");
const QColor SHADE(0x1e, 0x12, 0x0a, 230);
constexpr double PANEL_WIDTH = 460;
constexpr double PANEL_HEIGHT = 348;

}

const QString AndroidUpdate::DOWNLOAD_PAGE = QStringLiteral(DORVAK_DOWNLOAD_PAGE);
const QString AndroidUpdate::CACHE_FILE = QStringLiteral("android-update.cfg");

AndroidUpdate::AndroidUpdate()
    : installed_code(Network::android_version_code())
{
    set_name(QStringLiteral("AndroidUpdate"));
}

qint64 AndroidUpdate::now() const { return SceneClock::current().msec(); }

void AndroidUpdate::setup(Main* main)
{
    host = main;
    enabled = Device::current().is_android();
    persist = !main->qa_mode;
    // Built on other platforms too, where it stays hidden because has_update needs enabled.
    build_prompt();
    if (main->online && main->online->net)
        connect(main->online->net, &Network::android_update_required, this,
            [this](const QJsonObject& value) { accept_policy(value); });
    if (persist)
        load_cache();
    // A cached policy that requires the update starts the session as if recovery were running. The
    // prompt then waits for finish_recovery or for a policy that no longer requires the update.
    recovery_pending = requires_update();
    // The first poll is a whole interval away unless foreground() brings it forward.
    next_check = now() + POLL_MSEC;
    set_process(enabled);
}

std::optional<UpdatePolicy> AndroidUpdate::validate(const QJsonValue& value)
{
    return UpdatePolicy::validate(value, DOWNLOAD_PAGE);
}

// With build 41 installed and 42 as the latest, there is an update. If the policy is marked
// required, a minimum of 40 still leaves it optional, while a minimum of 42 makes requires_update
// true as well.
bool AndroidUpdate::has_update() const
{
    return enabled && policy && !policy->off() && installed_code < policy->latest_version_code();
}

bool AndroidUpdate::requires_update() const
{
    return enabled && policy && policy->required() && installed_code < policy->minimum_version_code();
}

// False blocks the new game even when the prompt itself has to wait for a better moment.
bool AndroidUpdate::allow_new_game()
{
    if (!requires_update())
        return true;
    present_if_safe();
    return false;
}

// True only when no recovery, queue, request, running game, pointer press or other dialog would be
// disturbed by the prompt.
bool AndroidUpdate::safe_to_prompt() const
{
    if (!host || !host->club || !host->club->screen_exists())
        return false;
    if (recovery_pending || recovery_unknown)
        return false;
    const Club& club = *host->club;
    if (club.queued || club.queue_unknown || club.pending)
        return false;
    const Online* online = host->online;
    if (online && (online->sending || online->exit_pending))
        return false;
    if (online && online->net) {
        // Only these two phases hold the prompt back; a room in another phase does not.
        const QString phase = online->net->room().phase();
        if (!online->net->room().is_empty() && (phase == QLatin1String("lobby") || phase == QLatin1String("playing")))
            return false;
    }
    // A practice game counts as running while winner is below 0.
    if (club.practice_active && host->game.winner < 0)
        return false;
    if (host->busy || host->pointer_down)
        return false;
    if (online && (online->exit_confirmation_visible() || online->coin_confirmation_visible()))
        return false;
    if (host->support && host->support->visible())
        return false;
    return !club.confirmation;
}

// Can be called repeatedly: process does so on each run while the prompt is hidden, and each call
// decides afresh from the current policy.
void AndroidUpdate::present_if_safe()
{
    if (!has_update()) {
        hide_prompt();
        return;
    }
    const bool required = requires_update();
    const QString key = notification_key();
    // An optional update that was put off stays quiet until its key changes; a required one
    // ignores the dismissal.
    if (!required && dismissed == key)
        return;
    // This only delays opening: a prompt already on screen stays there with its present texts.
    if (!safe_to_prompt())
        return;
    fit_prompt();
    title->set_text(required ? REQUIRED_TITLE : OPTIONAL_TITLE);
    QString message = policy->message().trimmed();
    if (message.isEmpty())
        message = required ? REQUIRED_MESSAGE : OPTIONAL_MESSAGE;
    caption->set_text(QStringLiteral("نسخهٔ ") + policy->latest_version_name() + QStringLiteral("\n\n") + message);
    later_button->set_text(required ? QUIT_TEXT : LATER_TEXT);
    // Focus moves only on opening or for a new key; taking it on each call would pull it away from
    // the other button.
    if (!prompt->is_visible() || shown_key != key) {
        shown_key = key;
        prompt->show();
        update_button->grab_focus();
    }
}

bool AndroidUpdate::visible_prompt() const { return prompt && prompt->is_visible(); }

// True means the back press is used up. For a required update it is used up without closing
// anything.
bool AndroidUpdate::consume_back()
{
    if (!visible_prompt())
        return false;
    if (!requires_update())
        dismiss();
    return true;
}

// An invalid value returns false and leaves the stored policy and the cache as they were.
bool AndroidUpdate::accept_policy(const QJsonValue& value)
{
    std::optional<UpdatePolicy> accepted = validate(value);
    if (!accepted)
        return false;
    policy = std::move(accepted);
    // Recovery holds the prompt back only for the sake of a required update, so a policy that
    // lifts the requirement clears both flags.
    if (!requires_update()) {
        recovery_pending = false;
        recovery_unknown = false;
    }
    write_cache();
    // The second case needs handling here: for an update already put off, present_if_safe returns
    // early and would leave the open prompt on screen.
    if (visible_prompt() && (!has_update() || (!requires_update() && dismissed == notification_key())))
        hide_prompt();
    present_if_safe();
    return true;
}

// Pairs with finish_recovery, which lets the prompt appear again.
void AndroidUpdate::begin_recovery()
{
    recovery_pending = true;
    hide_prompt();
}

void AndroidUpdate::finish_recovery(bool unknown)
{
    recovery_pending = false;
    // The unknown state is kept only for a required update; process then retries the connection
    // after RECOVERY_RETRY_MSEC.
    recovery_unknown = unknown && requires_update();
    recovery_retry_at = now() + RECOVERY_RETRY_MSEC;
    present_if_safe();
}

QCoro::Task<void> AndroidUpdate::check_now()
{
    if (!enabled || request_busy)
        co_return;
    // Keeps requests apart even when foreground() has made one due. next_check is not moved here,
    // so process calls again on each run until the gap has passed.
    if (now() - last_attempt < MIN_GAP_MSEC) {
        present_if_safe();
        co_return;
    }
    last_attempt = now();
    next_check = last_attempt + POLL_MSEC;
    // Keeps a second request from starting during the wait. It is cleared below after a failed
    // reply or a bad body too, or polling would stop for good.
    request_busy = true;

    QString origin = host && host->online && host->online->net ? host->online->net->base_url() : QString();
    if (origin.isEmpty())
        origin = Network::DEFAULT_SERVER;
    HttpRequest request(QByteArrayLiteral("GET"), QUrl(origin + QStringLiteral("/api/android-update")));
    const QList<QPair<QByteArray, QByteArray>> headers = Network::client_headers();
    // The headers are taken by position: the first goes out as it is, the second keeps its name
    // but carries installed_code. Reordering client_headers would change what is sent.
    request.add_header(headers[0].first, headers[0].second);
    request.add_header(headers[1].first, QByteArray::number(installed_code));
    request.add_header("Accept", "application/json");
    request.set_deadline_ms(CHECK_DEADLINE_MS);
    request.set_body_limit(CHECK_BODY_LIMIT);
    request.set_accept_gzip(false);

    // The object can be destroyed while the request is out, so members are touched after the wait
    // only once this pointer has been checked.
    QPointer<AndroidUpdate> self(this);
    const HttpResult result = co_await m_client.send(std::move(request));
    if (!self)
        co_return;
    if (result.ok() && result.status() == 200) {
        QJsonParseError error {};
        const QJsonDocument document = QJsonDocument::fromJson(result.body(), &error);
        // A root that is not an object is passed on as an array, which leaves the verdict to
        // validate.
        if (error.error == QJsonParseError::NoError && !document.isNull())
            accept_policy(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
    }
    request_busy = false;
    present_if_safe();
}

// Makes the poll and the recovery retry due at once; process picks both up on its next run, still
// subject to the minimum gap in check_now.
void AndroidUpdate::foreground()
{
    if (!enabled)
        return;
    present_if_safe();
    next_check = now();
    recovery_retry_at = now();
}

void AndroidUpdate::process(double delta)
{
    Q_UNUSED(delta);
    if (!enabled || !host)
        return;
    // An open prompt is fitted again on each run, so it follows a change of window size.
    if (visible_prompt())
        fit_prompt();
    else
        present_if_safe();
    const Online* online = host->online;
    const bool room_held = online && online->net && !online->net->room().is_empty();
    const bool online_busy = online && online->sending;
    // Reconnects only while no room is held and neither the club nor the online side has a request
    // under way.
    if (recovery_unknown && requires_update() && now() >= recovery_retry_at && !room_held && host->club
        && !host->club->pending && !online_busy) {
        // Moved on before the call, so the next runs wait a whole interval instead of connecting
        // again each time.
        recovery_retry_at = now() + RECOVERY_RETRY_MSEC;
        host->club->connect_account(true);
    }
    // The task is not awaited; request_busy and the new next_check keep later runs from starting
    // another.
    if (now() >= next_check)
        check_now();
}

void AndroidUpdate::open_download_page()
{
    // A QA run stops here, so it does not leave the app for the download page.
    if (!policy || !has_update() || !host || host->qa_mode)
        return;
    Device::current().open_address(QUrl(policy->download_url()));
}

// Asks requires_update at the moment of the press, so a policy that arrived while the prompt was
// open decides between quitting and putting off.
void AndroidUpdate::decline()
{
    if (requires_update()) {
        Device::current().quit(0);
        return;
    }
    dismiss();
}

void AndroidUpdate::dismiss()
{
    if (requires_update())
        return;
    // Saved with the policy, so the same notice stays quiet after a restart too.
    dismissed = notification_key();
    write_cache();
    hide_prompt();
}

void AndroidUpdate::hide_prompt()
{
    if (prompt && prompt->is_visible())
        prompt->hide();
}

void AndroidUpdate::build_prompt()
{
    // Setting up twice keeps the first prompt.
    if (prompt || !host)
        return;
    prompt = new CanvasLayer(PROMPT_LAYER);
    prompt->set_name(QStringLiteral("UpdatePrompt"));
    prompt->hide();
    host->add_child(prompt);
    shade = new ColorRect(SHADE);
    shade->set_name(QStringLiteral("UpdateShade"));
    shade->set_pointer_mode(Control::PointerMode::Stop);
    prompt->add_child(shade);
    panel = host->panel_at(QRectF(0, 0, PANEL_WIDTH, PANEL_HEIGHT), prompt);
    panel->set_name(QStringLiteral("UpdatePanel"));
    panel->set_pointer_mode(Control::PointerMode::Stop);
    title = host->label_at(OPTIONAL_TITLE, QRectF(24, 30, PANEL_WIDTH - 48, 44), 26, Main::GOLD, true,
        TextSpec::Align::Center, panel);
    title->set_ellipsis(true);
    caption = host->label_at({}, QRectF(30, 86, PANEL_WIDTH - 60, 164), 18, Main::INK, false, TextSpec::Align::Center, panel);
    caption->set_wrap(TextSpec::Wrap::Word);
    caption->set_max_lines(6);
    caption->set_ellipsis(true);
    caption->set_vertical_alignment(TextSpec::VAlign::Top);
    // Margins of 30 and a gap of 16 leave (460 - 60 - 16) / 2 = 192 for each button, so they start
    // at 30 and 238.
    const double button_width = (PANEL_WIDTH - 30 * 2 - 16) / 2;
    update_button = host->button_at(UPDATE_TEXT, QRectF(PANEL_WIDTH - 30 - button_width, 268, button_width, 54),
        [this] { open_download_page(); }, true, panel);
    update_button->set_name(QStringLiteral("UpdateButton"));
    later_button = host->button_at(LATER_TEXT, QRectF(30, 268, button_width, 54), [this] { decline(); }, false, panel);
    later_button->set_name(QStringLiteral("LaterButton"));
    host->confirmation_surface(panel);
}

void AndroidUpdate::fit_prompt()
{
    if (!prompt || !host)
        return;
    const QSizeF v = host->visible_size();
    shade->set_rect(QRectF(QPointF(), v));
    // Only the width decides the scale, and it never goes above 1. A window 360 wide gives 336 /
    // 460, about 0.73, which makes the panel 336 across with its left edge at 12.
    const double scale = std::min(1.0, (v.width() - 24) / PANEL_WIDTH);
    panel->set_scale(QPointF(scale, scale));
    panel->set_position(QPointF((v.width() - PANEL_WIDTH * scale) / 2, (v.height() - PANEL_HEIGHT * scale) / 2));
}

void AndroidUpdate::load_cache()
{
    KeyFile file;
    // A file that is missing or cannot be read leaves the policy unset until one arrives.
    if (file.load(UserFiles::path(CACHE_FILE)) != KeyFile::Status::Ok)
        return;
    const QVariant stored = file.value(SECTION, QStringLiteral("policy"));
    // The stored policy passes the same check as one from the server; if it fails, there is simply
    // no policy.
    policy = validate(QJsonValue::fromVariant(stored));
    const QString put_off = file.string_value(SECTION, QStringLiteral("dismissed"));
    // A key that is too long is dropped whole, because a shortened one would no longer match the
    // key it came from.
    dismissed = put_off.size() > MAX_DISMISSED ? QString() : put_off;
}

void AndroidUpdate::write_cache()
{
    if (!persist)
        return;
    const QString path = UserFiles::path(CACHE_FILE);
    // With no path or folder nothing is written, and the policy in memory stays in use.
    if (path.isEmpty() || !UserFiles::ensure_folder())
        return;
    KeyFile file;
    // Only a cache: a broken one is worth nothing and the next policy replaces it.
    file.set_if_unreadable(KeyFile::IfUnreadable::Replace);
    // Both entries are written together, so a dismissal is not lost when a new policy is stored.
    file.set_value(SECTION, QStringLiteral("policy"), policy ? QVariant(policy->json().toVariantMap()) : QVariant(QString()));
    file.set_value(SECTION, QStringLiteral("dismissed"), dismissed);
    file.save(path);
}
