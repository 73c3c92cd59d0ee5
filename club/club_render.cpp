/*
 * Redraws the club's current page. render() takes the old nodes off the screen, then puts back a
 * cached tree, a queue or confirmation card, or a freshly built page. Trees wait in
 * page_tree_cache under a key saying which view they are, with a signature of the state they were
 * drawn from, and return only when both match. Dropped trees pass through bury() and are deleted
 * later by clear_graveyard(). A completed render records what it drew in the rendered_ fields,
 * which the next stash and _queue_refresh_render() depend on.
 */
#include "club/club.h"

#include "online/network.h"
#include "online/online.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/tween.h"
#include "platform/scene/wait.h"
#include "shell/main.h"
#include "shell/rules/whole_number.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

namespace {

// A card whose fade was cut short by leaving the tree comes back whole.
void settle_motion(Node* node)
{
    // Only the alpha is put back to 1, so a tint on the card survives. Unmarked nodes are left
    // alone, but their children are still visited.
    if (auto* item = qobject_cast<CanvasItem*>(node); item && item->has_mark("entrance_card")) {
        QColor whole = item->modulate();
        whole.setAlphaF(1.0);
        item->set_modulate(whole);
    }
    for (Node* child : node->children())
        settle_motion(child);
}

}

// With reuse_page the old tree is kept for later and a cached one may come back; without it the
// whole cache is dropped and the page is built anew.
void Club::render(bool reuse_page)
{
    if (!screen)
        return;
    friend_chat_sync_context();
    // False only when the page already on screen is redrawn with reuse_page, as a queued refresh
    // does.
    animate_entry_cards = !(reuse_page && rendered_page == page);
    // Has to come before the lookup below, because the ranking signature includes
    // ranking_cache_owner.
    if (page == QLatin1String("ranking"))
        _sync_ranking_cache();
    // Read before content is emptied. The ticket lets a later render cancel the scroll restore
    // started by this one.
    double offset = scroll->scroll_vertical();
    const int ticket = ++scroll_render_serial;

    bool can_reuse = reuse_page && CACHED_NAV_PAGES.contains(page) && !confirmation_open() && !queue_blocked();
    if (page == QLatin1String("ranking") && pending && !refresh_in_flight)
        can_reuse = false;
    if (can_reuse) {
        // Must run while field, hero and the gallery pointers still belong to the old tree; they
        // are cleared further down.
        _stash_navigation_page();
    } else {
        _discard_page_cache();
        const std::vector<Node*> old = content->children();
        for (Node* node : old) {
            content->remove_child(node);
            bury(node);
        }
    }

    std::optional<CachedPage> restored;
    if (can_reuse) {
        const QString key = _navigation_cache_key(page, shop_kind, rank_scope);
        for (int i = 0; i < page_tree_cache.size(); ++i) {
            if (page_tree_cache.at(i).first != key)
                continue;
            // The entry leaves the cache whether it matches or not: its nodes go either on screen
            // or to the graveyard, so the cache doesn't keep a tree that is in use.
            CachedPage entry = page_tree_cache.takeAt(i).second;
            if (entry.signature == _navigation_cache_signature())
                restored = std::move(entry);
            else
                _release_cached_page(entry);
            break;
        }
    }

    // These point into the tree just detached. The restored entry or the page builders set them
    // again.
    field = nullptr;
    hero = nullptr;
    gallery_title = nullptr;
    gallery_caption = nullptr;
    gallery_counter = nullptr;
    gallery_action = nullptr;
    write_header();
    style_tabs();

    const bool built_afresh = !restored;
    if (restored) {
        for (Node* node : restored->nodes)
            if (node && !node->parent_node())
                content->add_child(node);
        field = restored->field;
        hero = restored->hero;
        gallery_title = restored->gallery_title;
        gallery_caption = restored->gallery_caption;
        gallery_counter = restored->gallery_counter;
        gallery_action = restored->gallery_action;
        page_restored();
    } else if (queue_blocked()) {
        render_queue_card();
        if (confirmation_open())
            render_confirmation_card();
    } else if (confirmation_open()) {
        render_confirmation_card();
    } else {
        build_page_body();
    }

    if (pending)
        say(QStringLiteral("در حال دریافت پاسخ…"));
    // A restored tree was drawn under the same theme, since app_theme is part of both signatures,
    // so it needs no new pass.
    if (built_afresh && !(page == QLatin1String("shop") && !confirmation_open()))
        host->theme_pass(screen);
    if (queue_blocked() || rendering_ask)
        offset = 0;
    _restore_scroll_after_layout(offset, ticket);

    // Saved for the next render, when page or shop_kind may already have changed. Going from
    // "board" to "dice" sets shop_kind first, yet the old tree is still filed as "shop:board"
    // through rendered_shop_kind while the lookup asks for "shop:dice".
    rendered_payload_signature = _page_data_signature();
    rendered_pending = pending;
    rendered_page = page;
    rendered_shop_kind = shop_kind;
    rendered_rank_scope = rank_scope;
    rendered_cache_signature = _navigation_cache_signature();
    rendered_cacheable = CACHED_NAV_PAGES.contains(page) && !confirmation_open() && !queue_blocked()
        && !(page == QLatin1String("ranking") && pending && !refresh_in_flight);
    friend_chat_page_rendered();
}

void Club::write_header()
{
    const bool home = page == QLatin1String("home");
    title->set_text(home ? QStringLiteral("دورواک") : TITLES.value(page));
    header_subtitle->set_text(home ? QStringLiteral("باشگاه بازی و رفاقت") : QStringLiteral("دورواک · کنار رفیق‌ها"));
    if (account_ready)
        wallet->set_text(Main::fa(WholeNumber::of(profile().value(QStringLiteral("coins")), 0)) + QStringLiteral(" سکه"));
    else
        wallet->set_text(pending ? QStringLiteral("در حال اتصال…") : QStringLiteral("اتصال دوباره"));
}

void Club::build_page_body()
{
    // Counts fresh builds only; a restored tree doesn't pass through here.
    ++page_builds;
    using Builder = void (Club::*)();
    static const QHash<QString, Builder> builders {
        { "home", &Club::render_home },
        { "tables", &Club::render_tables },
        { "friends", &Club::render_friends },
        { "missions", &Club::render_missions },
        { "shop", &Club::render_shop },
        { "account", &Club::render_account },
        { "ranking", &Club::render_ranking },
        { "rewards", &Club::render_rewards },
    };
    // A page name outside the table builds nothing and leaves the content empty.
    const auto found = builders.constFind(page);
    if (found != builders.constEnd())
        (this->*(*found))();
}

void Club::render_confirmation_card()
{
    BoxContainer* box = card();
    text(QStringLiteral("تأیید انتخاب"), box, 25, QColor(0xf4, 0xbf, 0x58));
    text(current_key, box);
    button(QStringLiteral("تأیید و ادامه"), [this] { confirm_action(); }, box, true);
    button(QStringLiteral("برگشت"), [this] { cancel_confirmation(); }, box);
    host->confirmation_surface(box->parent_node());
}

// Flattens the data behind the current page to one string, so that two states can be compared with
// ==.
QString Club::_page_data_signature() const
{
    QJsonObject account = net->account().json();
    // On these two pages serverNow is left out, otherwise a moving clock value alone would make
    // the data look changed. The JSON objects are copies, so the edited one is written back level
    // by level, and the account held by net stays as it was.
    if (page == QLatin1String("shop") || page == QLatin1String("home")) {
        QJsonObject held = account.value(QStringLiteral("profile")).toObject();
        QJsonObject reset = held.value(QStringLiteral("missionReset")).toObject();
        if (reset.contains(QStringLiteral("serverNow"))) {
            reset.remove(QStringLiteral("serverNow"));
            held.insert(QStringLiteral("missionReset"), reset);
            account.insert(QStringLiteral("profile"), held);
        }
    }
    const QJsonArray parts {
        page == QLatin1String("friends") ? friend_chat_threads() : QJsonObject(),
        page,
        account_ready,
        account,
        social,
        ranking,
        queued,
        queue_unknown,
        queue_info,
    };
    return QString::fromUtf8(QJsonDocument(parts).toJson(QJsonDocument::Compact));
}

// Describes the current page and settings, so it is called only once page is set. Ranking uses a
// short list, so an account change such as new coins doesn't by itself spoil a cached ranking; on
// other pages even switching the sound makes cached trees stale.
QString Club::_navigation_cache_signature() const
{
    QJsonArray parts;
    if (page == QLatin1String("ranking")) {
        parts = QJsonArray { page, account_ready, ranking_cache_owner, rank_scope, ranking, host->app_theme,
            prize_award_limits };
    } else {
        parts = QJsonArray {
            _page_data_signature(),
            pending,
            net->base_url(),
            net->profile(),
            net->generation(),
            mission_scope,
            rank_scope,
            match_capacity,
            match_mode,
            match_pace,
            match_game_kind,
            entry_step,
            selected_room_key,
            preview_theme,
            shop_kind,
            practice_active,
            active_room,
            active_phase,
            host->online->enabled,
            host->app_theme,
            host->reduced_motion,
            host->sound_enabled(),
            host->music_enabled(),
        };
    }
    return QString::fromUtf8(QJsonDocument(parts).toJson(QJsonDocument::Compact));
}

// Ranking has one slot for each scope and the shop one for each kind; other pages use their plain
// name.
QString Club::_navigation_cache_key(const QString& destination, const QString& kind, const QString& scope) const
{
    if (destination == QLatin1String("ranking"))
        return QStringLiteral("ranking:") + scope;
    if (destination == QLatin1String("shop"))
        return QStringLiteral("shop:") + kind;
    return destination;
}

void Club::_stash_navigation_page()
{
    // The tween is stopped first so that it can't go on changing hero, and then hero is set to
    // full size and alpha in case it was stopped halfway.
    if (gallery_tween) {
        gallery_tween->kill();
        gallery_tween.reset();
    }
    if (hero) {
        hero->set_scale(1.0);
        QColor whole = hero->modulate();
        whole.setAlphaF(1.0);
        hero->set_modulate(whole);
    }
    const std::vector<Node*> nodes = content->children();
    for (Node* node : nodes)
        content->remove_child(node);
    for (Node* node : nodes)
        settle_motion(node);
    // The last render judged this tree unfit for reuse, for instance because it showed a
    // confirmation.
    if (!rendered_cacheable) {
        for (Node* node : nodes)
            bury(node);
        return;
    }
    CachedPage entry;
    entry.signature = rendered_cache_signature;
    entry.nodes = nodes;
    entry.field = field;
    entry.hero = hero;
    entry.gallery_title = gallery_title;
    entry.gallery_caption = gallery_caption;
    entry.gallery_counter = gallery_counter;
    entry.gallery_action = gallery_action;
    const QString key = _navigation_cache_key(rendered_page, rendered_shop_kind, rendered_rank_scope);
    // Keeps one entry for a key: an older tree of the same view is released before the new one is
    // added.
    for (int i = 0; i < page_tree_cache.size(); ++i) {
        if (page_tree_cache.at(i).first == key) {
            CachedPage old = page_tree_cache.takeAt(i).second;
            _release_cached_page(old);
            break;
        }
    }
    page_tree_cache.append({ key, std::move(entry) });
    // New entries go to the end, so the front holds the one stashed longest ago.
    while (page_tree_cache.size() > CACHE_LIMIT) {
        CachedPage oldest = page_tree_cache.takeFirst().second;
        _release_cached_page(oldest);
    }
}

// A node that has a parent again is in use elsewhere and is left alone.
void Club::_release_cached_page(CachedPage& cached)
{
    for (Node* node : cached.nodes)
        if (node && !node->parent_node())
            bury(node);
    cached.nodes.clear();
}

void Club::_discard_page_cache()
{
    while (!page_tree_cache.isEmpty()) {
        CachedPage entry = page_tree_cache.takeFirst().second;
        _release_cached_page(entry);
    }
}

void Club::bury(Node* node)
{
    // A page tree may be replaced from inside one of its own buttons' press,
    // so detached nodes are deleted at the next frame, not at once.
    if (node)
        graveyard.push_back(node);
}

void Club::clear_graveyard()
{
    // The list is swapped out first, so a node buried during the deletions lands in a fresh list
    // and doesn't disturb this loop. The QPointer is null for nodes that are already gone.
    std::vector<QPointer<Node>> dead;
    dead.swap(graveyard);
    for (const QPointer<Node>& node : dead)
        if (node && !node->parent_node())
            delete node.data();
}

void Club::_queue_refresh_render(const QString& destination)
{
    if (destination != page || !screen_visible())
        return;
    // Nothing the page shows has changed, so a redraw would only interrupt the player.
    if (pending == rendered_pending && _page_data_signature() == rendered_payload_signature)
        return;
    const qint64 now = SceneClock::current().msec();
    // Replacing nodes under a pressed pointer or a moving scroll would break the gesture, so the
    // request is noted with its page and tab serial instead of being drawn now.
    if (host->pointer_down || now < scroll_motion_until) {
        refresh_render_pending = true;
        refresh_render_page = page;
        refresh_render_serial = tab_serial;
        return;
    }
    render(true);
}

// Waits two frames before setting the offset. The club may be destroyed during either wait, so
// self is tested after both; a newer render or a pressed pointer also cancels the restore.
QCoro::Task<> Club::_restore_scroll_after_layout(double value, int ticket)
{
    QPointer<Club> self(this);
    co_await Wait::next_frame();
    if (!self)
        co_return;
    co_await Wait::next_frame();
    if (!self || ticket != scroll_render_serial || !host || host->pointer_down)
        co_return;
    scroll->set_scroll_vertical(value);
}
