/*
 * Logs the player in, merges server replies into the account data that the network object holds,
 * and refreshes whatever the open page shows. The requests are coroutines that share one flag,
 * pending: connect_account, refresh_page and write set it and decline to start while it is set, so
 * they don't overlap. Replies that carry account data go through apply_payload, which merges them
 * and restyles the board when the look has changed. A 401 seen by read or write clears
 * account_ready, and refresh_page and write then refuse until a login succeeds. After a co_await
 * the code tests a QPointer before touching members, because the Club may have been destroyed
 * meanwhile.
 */
#include "club/club.h"

#include "art/die.h"
#include "art/story_art.h"
#include "online/android_update.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/wait.h"
#include "shell/catalog/cosmetics.h"
#include "shell/main.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString NOT_READY = QStringLiteral("کمی صبر کن؛ اتصال هنوز آماده نیست.");
const QString UP_TO_DATE = QStringLiteral("اطلاعات حساب به‌روز است.");
const QString DONE = QStringLiteral("انجام شد.");

// The account keys a reply may carry, in the order they are taken, each with
// the JSON type it must have: a key of another type is left out, so a broken
// reply never replaces good data with something no page can read.
struct MergedKey {
    const char* name;
    QJsonValue::Type type;
};
const MergedKey MERGED_KEYS[] = {
    { "profile", QJsonValue::Object },
    { "catalog", QJsonValue::Array },
    { "cosmeticCatalog", QJsonValue::Array },
    { "bundleCatalog", QJsonValue::Array },
    { "featuredBundleId", QJsonValue::String },
    { "tables", QJsonValue::Array },
    { "socialIdentity", QJsonValue::Object },
    { "capabilities", QJsonValue::Object },
    { "chatPolicy", QJsonValue::Object },
    { "rewards", QJsonValue::Object },
    { "quickMessages", QJsonValue::Array },
};

}

// Reads the live text of the field when there is one, so an edited address is used by the next
// login without any extra step.
QString Club::server_address() const
{
    const Online* online = host ? host->online : nullptr;
    if (online && online->server_field)
        return online->server_field->text();
    return Network::DEFAULT_SERVER;
}

QString Club::identity() const { return host && host->online ? host->online->identity : QStringLiteral("player"); }

// Lets two frames pass, waits for the update check, and only then logs in. The check must come
// first because its answer picks the kind of login: when an update is required, only an existing
// session is recovered.
QCoro::Task<> Club::bootstrap_account()
{
    QPointer<Club> self(this);
    co_await Wait::next_frame();
    co_await Wait::next_frame();
    if (!self || !host)
        co_return;
    co_await host->android_update->check_now();
    if (!self || !host)
        co_return;
    // Tested again because another login may have started or finished during the three waits
    // above.
    if (!account_ready && !pending)
        co_await connect_account(host->android_update->requires_update());
}

// With existing_only false this is the ordinary login. With true it is a recovery run for the
// update gate, which tries to find out whether the player still holds a room or a queue place;
// queue_unknown carries that open question until finish_recovery is called.
QCoro::Task<> Club::connect_account(bool existing_only)
{
    if (pending || !host)
        co_return;
    // A room already held leaves nothing to recover, so the gate's recovery is not even begun.
    if (existing_only && !net->room().is_empty())
        co_return;
    QPointer<Club> self(this);
    AndroidUpdate* gate = host->android_update;
    if (existing_only) {
        gate->begin_recovery();
        queue_unknown = true;
    }
    pending = true;
    render();
    // A recovery that the update gate retries every few seconds covers the
    // screen only the first time, not at every retry.
    if (!existing_only || recovery_attempts == 0)
        show_story_loading();
    // Counted after the test above, so the first recovery still sees 0 there and shows the loader.
    if (existing_only)
        ++recovery_attempts;
    const ApiReply reply = co_await net->login(server_address(), identity(), existing_only);
    if (!self || !host)
        co_return;
    remove_story_loading();
    // Must be cleared before refresh_page below, which returns at once while pending is set.
    pending = false;
    account_ready = reply.ok;
    // Asked afresh at each use, since the waits below can change the room. A room whose phase is
    // "expired" does not count as a seat.
    const auto seated = [this] { return !net->room().is_empty() && net->room().phase() != QLatin1String("expired"); };
    if (reply.ok) {
        apply_payload(reply.body);
        if (seated()) {
            show_admitted_room();
        } else {
            screen->show();
            if (host->online->screen)
                host->online->screen->hide();
        }
        // Holding a seat answers the recovery's question, so the queue need not be asked.
        if (existing_only && seated())
            queue_unknown = false;
        co_await refresh_page();
        if (!self || !host)
            co_return;
        // refresh_page polls the queue only for the home page with no room, so a recovery that is
        // still undecided asks here.
        if (existing_only && !seated() && queue_unknown)
            co_await poll_queue();
        if (!self || !host)
            co_return;
    } else {
        // A 401 means there is no session that could hold a queue place, so the question is
        // closed. After another failure, such as a lost connection, it stays open as long as the
        // stored cookie is valid.
        if (existing_only)
            queue_unknown = reply.status != 401 && Network::valid_cookie(net->cookie());
        render();
        say(reply.error, true);
    }
    if (!existing_only)
        co_return;
    // The gate is told true only when the queue is still unknown and no seat was found.
    gate->finish_recovery(queue_unknown && !seated());
    // The old session was refused and no update stands in the way, so an ordinary login follows.
    // It is deferred instead of being called from inside this coroutine.
    if (!gate->requires_update() && !reply.ok && reply.status == 401)
        call_deferred([this] { connect_account(); });
}

void Club::show_story_loading()
{
    // Drops an earlier loader first, because story_loader can track only one layer.
    remove_story_loading();
    const bool classic = host->app_theme == QLatin1String("theme_classic");
    auto* layer = new Control;
    layer->set_name(QStringLiteral("ClubStoryLoader"));
    layer->set_z_index(LOADER_DEPTH);
    layer->set_z_as_relative(false);
    // The layer itself stops the pointer while its children ignore it, so the page underneath gets
    // no presses during the login.
    layer->set_pointer_mode(Control::PointerMode::Stop);
    auto* backdrop = new ColorRect(classic ? host->material_palette.bg : QColor(0x16, 0x3b, 0x3a));
    backdrop->set_name(QStringLiteral("Backdrop"));
    backdrop->set_pointer_mode(Control::PointerMode::Ignore);
    layer->add_child(backdrop);
    auto* art = new Control;
    art->set_name(QStringLiteral("Art"));
    // The picture and labels are laid out once in design coordinates inside this control;
    // place_story_loading then only has to move it.
    art->set_size(Main::DESIGN_WIDTH, Main::DESIGN_HEIGHT);
    art->set_pointer_mode(Control::PointerMode::Ignore);
    layer->add_child(art);
    auto* story = new TextureRect(Texture(StoryArt::texture(QStringLiteral("board_simorgh"))));
    story->set_rect(QRectF(20, 260, 500, 200));
    story->set_stretch(TextureRect::Stretch::KeepAspectCentered);
    story->set_ignore_texture_size(true);
    story->set_pointer_mode(Control::PointerMode::Ignore);
    if (classic)
        story->set_self_modulate(QColor::fromRgbF(1.0, 0.72, 0.4, 0.72));
    art->add_child(story);
    host->label_at(QStringLiteral("دورواک · قصهٔ رفاقت"), QRectF(20, 482, 500, 60), 30, classic ? Main::INK : GOLD,
        true, TextSpec::Align::Center, art);
    auto* line = host->label_at(QStringLiteral("تصویرها آماده‌اند؛ در حال اتصال به حساب…"), QRectF(20, 548, 500, 65),
        19, Main::INK, false, TextSpec::Align::Center, art);
    line->set_wrap(TextSpec::Wrap::Word);
    host->add_child(layer);
    // Has to be set before the placing call, which does nothing while story_loader is null.
    story_loader = layer;
    place_story_loading();
}

// Stretches the backdrop over the whole viewport and centres the art without scaling it. A
// viewport 100 wider than the design moves the art 50 to the right; a narrower one gives a
// negative offset, so the overhang is split between both sides.
void Club::place_story_loading()
{
    if (!story_loader)
        return;
    const QSizeF size = shell_viewport.isEmpty() ? host->visible_size() : shell_viewport;
    story_loader->set_rect(QRectF(QPointF(), size));
    if (auto* backdrop = story_loader->find_child_of<Control>(QStringLiteral("Backdrop"), false))
        backdrop->set_rect(QRectF(QPointF(), size));
    if (auto* art = story_loader->find_child_of<Control>(QStringLiteral("Art"), false))
        art->set_position((size.width() - Main::DESIGN_WIDTH) / 2, (size.height() - Main::DESIGN_HEIGHT) / 2);
}

void Club::remove_story_loading()
{
    if (!story_loader)
        return;
    Control* layer = story_loader;
    // Cleared before the layer is queued for deletion, so a later placing or removing call can't
    // reach a layer that is on its way out.
    story_loader = nullptr;
    layer->queue_free();
}

// Replies may be partial: keys that are absent keep their held values. The merge comes first and
// the styling after it, since the look is computed from the merged account, not from this reply
// alone.
void Club::apply_payload(const QJsonObject& data)
{
    QJsonObject& account = net->account().json();
    for (const MergedKey& key : MERGED_KEYS) {
        const QString name = QString::fromLatin1(key.name);
        const QJsonValue value = data.value(name);
        // An absent key reads as Undefined, which matches no listed type. A reply of {"tables":
        // null, "rewards": {}} therefore replaces rewards and leaves tables alone.
        if (value.type() == key.type)
            account.insert(name, value);
    }
    _sync_ranking_cache();
    if (data.value(QStringLiteral("social")).isObject()) {
        social = data.value(QStringLiteral("social")).toObject();
        // Runs after the loop, so the identity inside the social record wins over a socialIdentity
        // key in the same reply.
        if (social.value(QStringLiteral("me")).isObject())
            account.insert(QStringLiteral("socialIdentity"), social.value(QStringLiteral("me")));
    }
    friend_chat_sync_context();

    LineEdit* name_field = host->online->name_field;
    const QString name = account.value(QStringLiteral("socialIdentity")).toObject().value(QStringLiteral("name")).toString();
    // An empty name never wipes the field, and an equal one is skipped so that settings are saved
    // only on a real change.
    if (name_field && !name.isEmpty() && name_field->text() != name) {
        name_field->set_text(name);
        host->online->save_settings();
    }

    const QJsonObject held = account.value(QStringLiteral("profile")).toObject();
    const QString board = held.value(QStringLiteral("equippedStyle")).toString(QStringLiteral("dream"));
    const QString theme = Cosmetics::equipped(held, QStringLiteral("theme"));
    const QJsonArray look {
        board,
        Cosmetics::equipped(held, QStringLiteral("pawn")),
        Cosmetics::equipped(held, QStringLiteral("avatar")),
        Cosmetics::equipped(held, QStringLiteral("dice")),
        theme,
        held.contains(QStringLiteral("level")) ? held.value(QStringLiteral("level")) : QJsonValue(1),
        name_field ? name_field->text() : QString(),
    };
    const QString signature = QString::fromUtf8(QJsonDocument(look).toJson(QJsonDocument::Compact));
    // The signature is the compact JSON of everything that affects the look, so a routine poll
    // with the same values stops here instead of applying the theme again. Anything new that
    // changes the look must be added to the array, or its change goes unnoticed.
    if (signature == applied_style_signature)
        return;
    applied_style_signature = signature;
    // indexOf gives -1 for a board that is not in the list, and the current board is then kept.
    const int skin = Main::THEMES.indexOf(board);
    if (skin >= 0)
        host->theme_index = skin;
    host->apply_app_theme(theme);
    if (!host->die_sprite->running())
        host->sync_die_skin();
    // Pawns and seats are rebuilt from here only while online play is not enabled.
    if (!host->online->enabled) {
        host->sync_pawns();
        host->configure_seats();
    }
}

void Club::signed_out() { account_ready = false; }

// The path is taken by value because the coroutine outlives the caller's expression; a reference
// to a temporary string could dangle after the first suspension. The reply is returned even when
// the Club is gone, so callers must make their own check.
QCoro::Task<ApiReply> Club::read(QString path)
{
    QPointer<Club> self(this);
    const ApiReply reply = co_await net->api(path);
    if (self && reply.status == 401)
        signed_out();
    co_return reply;
}

// Reads the profile first, then the record that belongs to the open page. A failed profile read
// skips the page read and its error is the one reported.
QCoro::Task<> Club::refresh_page()
{
    if (pending || !account_ready)
        co_return;
    QPointer<Club> self(this);
    pending = true;
    refresh_in_flight = true;
    ApiReply failed;
    bool ok = false;
    QString read_page = page;
    QString read_scope = rank_scope;
    const ApiReply held = co_await read(QStringLiteral("/api/profile"));
    if (!self)
        co_return;
    ok = held.ok;
    if (ok)
        apply_payload(held.body);
    else
        failed = held;
    // The player can change page during a read, so a second pass follows the move. If "home"
    // becomes "ranking" during the social read, pass 0 does not break and pass 1 reads the
    // rankings. A further move is left to the deferred refresh at the end, which keeps this loop
    // bounded.
    for (int pass = 0; ok && pass < 2; ++pass) {
        read_page = page;
        read_scope = rank_scope;
        ApiReply got;
        // Pages without a record of their own send no request, and this lets them count as
        // successful.
        got.ok = true;
        if (read_page == QLatin1String("friends") || read_page == QLatin1String("home")) {
            got = co_await read(QStringLiteral("/api/social"));
            if (!self)
                co_return;
            // The player's own identity rides along with the social record.
            if (got.ok)
                apply_payload(QJsonObject { { QStringLiteral("social"), got.body } });
        } else if (read_page == QLatin1String("ranking")) {
            _sync_ranking_cache();
            // Remembered so that rankings requested for one owner are dropped if the cache has
            // passed to another by the time the reply arrives.
            const QString owner = ranking_cache_owner;
            got = co_await read(QStringLiteral("/api/rankings?scope=") + read_scope);
            if (!self)
                co_return;
            _sync_ranking_cache();
            if (got.ok && owner == ranking_cache_owner) {
                store_ranking(read_scope, got.body);
                // The reply is cached under its own scope in any case, but replaces the visible
                // ranking only if the player is still looking at that scope.
                if (page == QLatin1String("ranking") && rank_scope == read_scope)
                    ranking = got.body;
            }
        } else if (read_page == QLatin1String("rewards")) {
            got = co_await read(QStringLiteral("/api/rewards"));
            if (!self)
                co_return;
            if (got.ok) {
                // Accepts both shapes: the rewards nested under "rewards", or the body being the
                // rewards object itself.
                const QJsonValue inner = got.body.value(QStringLiteral("rewards"));
                net->account().json().insert(QStringLiteral("rewards"), inner.isObject() ? inner : QJsonValue(got.body));
            }
        }
        if (!got.ok) {
            ok = false;
            failed = got;
            break;
        }
        if (page == read_page && (page != QLatin1String("ranking") || rank_scope == read_scope))
            break;
    }
    refresh_in_flight = false;
    // Released before the queue poll and the deferred refresh, which would otherwise find the Club
    // busy.
    pending = false;
    const qint64 now = SceneClock::current().msec();
    next_poll = now + POLL_MSEC;
    _queue_refresh_render(page);
    if (ok)
        say(now < server_notice_until ? server_notice : UP_TO_DATE);
    else
        say(failed.error, true);
    if (ok && page == QLatin1String("home") && net->room().is_empty()) {
        co_await poll_queue();
        if (!self)
            co_return;
    }
    // Compared only after the queue poll, so a page change made during that wait is noticed too.
    const bool moved = page != read_page || (page == QLatin1String("ranking") && rank_scope != read_scope);
    if (moved && screen_visible())
        call_deferred([this] { refresh_page(); });
}

// Sends one change to the server and merges the answer. A call made while busy or signed out is
// refused with NOT_READY, not queued, so the caller has to repeat it.
QCoro::Task<ApiReply> Club::write(QString path, QJsonObject payload)
{
    if (pending || !account_ready) {
        ApiReply refused;
        refused.error = NOT_READY;
        co_return refused;
    }
    QPointer<Club> self(this);
    pending = true;
    render();
    const ApiReply reply = co_await net->api(path, payload);
    if (!self)
        co_return reply;
    if (reply.ok)
        apply_payload(reply.body);
    // A shop reply that lacks the profile or the bundle list leaves the held account partly stale,
    // so the profile is read again. A 409 does the same, since a conflict suggests that the held
    // data no longer matches the server.
    const bool shop_without_all = reply.ok && path.startsWith(QLatin1String("/api/shop/"))
        && (!reply.body.contains(QStringLiteral("profile")) || !reply.body.contains(QStringLiteral("bundleCatalog")));
    if (shop_without_all || reply.status == 409) {
        const ApiReply held = co_await read(QStringLiteral("/api/profile"));
        if (!self)
            co_return reply;
        if (held.ok)
            apply_payload(held.body);
    }
    // Held through the second read as well, so no other write or refresh can slip in between the
    // change and its follow-up.
    pending = false;
    if (reply.status == 401)
        signed_out();
    if (screen_visible())
        render();
    // The message follows the write itself; a failed re-read does not turn a completed change into
    // an error.
    if (reply.ok)
        say(DONE);
    else
        say(reply.error, true);
    co_return reply;
}
