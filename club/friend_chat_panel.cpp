/*
 * Draws the friend conversation over the club's friends page, hangs the unread badge on the
 * friends tab and decides when polling runs. sync_context is the gate: window, page and visibility
 * changes, renders and poll ticks pass through it, and it closes or locks the conversation and
 * starts or stops the poll. New messages take a second path: queue_messages notes the scroll
 * position, flush_messages waits until the history is still, show_messages reuses or builds
 * bubbles, and the scroll is restored two frames later. peer_epoch and the tickets are raised
 * whenever a conversation ends or is locked, so work resumed after a wait can tell that it is
 * stale.
 */
#include "club/friend_chat.h"

#include "club/club.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/scene_timer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/scene_window.h"
#include "platform/scene/wait.h"
#include "platform/system/device.h"
#include "shell/catalog/app_fonts.h"
#include "shell/catalog/cosmetics.h"
#include "shell/main.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QSet>
#include <cmath>

namespace {

// Set by sync_context when the open peer is no longer among the social record's friends.
const QString UNAVAILABLE = QStringLiteral("این گفتگو دیگر در دسترس نیست؛ دوستی یا مسدودی را بررسی کن.");
const QColor OWN_FILL(0x23, 0x3f, 0x3a);
const QColor PEER_FILL(0x15, 0x28, 0x20);
// A deep surface of the design palette, so each look gives it its own shade.
const QColor PANEL_FILL(0x0e, 0x19, 0x13);
const QColor FIELD_IDLE(0x10, 0x1c, 0x17);
const QColor FIELD_FOCUS(0x1a, 0x2c, 0x23);
const QColor BADGE_INK(0x2a, 0x1d, 0x08);
constexpr double PAD = 14;
constexpr double BUBBLE_INDENT = 54;
constexpr double BACK_WIDTH = 104;
// The heading row has to hold its tallest parts: the avatar at 60, the back button ending at 4 +
// 52 = 56 and the caption ending at 34 + 24 = 58.
constexpr double HEADING = 60;
constexpr double STATUS = 26;
constexpr double ACTIONS = 54;
constexpr double EMOJI_ROW = 46;

// Finds the window that hosts this scene tree among the application's top-level windows. A null
// tree, or one that no window shows, counts as not active.
bool window_active(const SceneTree* tree)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* scene = qobject_cast<SceneWindow*>(window);
        if (scene && &scene->tree() == tree)
            return scene->isActive();
    }
    return false;
}

}

// Call it after the club has filled its navigation, because build_badge gives up without a friends
// tab to hang on. The client getter is set before sync_owner runs.
void FriendChat::setup(Club* owner)
{
    club = owner;
    QPointer<Club> guard = owner;
    // Looked up on each call, so it follows the club's current client and yields null once the
    // club is gone.
    network = [guard] { return guard ? guard->net : nullptr; };
    // Focus notifications report only changes, so the starting state has to be read from the
    // window.
    window_focused = window_active(owner->tree());
    build_badge();
    if (owner->screen)
        QObject::connect(owner->screen, &CanvasItem::visibility_changed, this, [this] { sync_context(); });
    sync_owner();
}

// The account's own capability decides whenever the key is present, even when it says false; the
// social record is asked only when the account lacks the key. Only a JSON true counts, so 1 or
// "true" reads as unsupported.
bool FriendChat::supported() const
{
    if (!club || !club->net)
        return false;
    const QJsonObject capabilities = club->net->account().json().value(QStringLiteral("capabilities")).toObject();
    if (capabilities.contains(QStringLiteral("friendDirectMessages")))
        return capabilities.value(QStringLiteral("friendDirectMessages")) == QJsonValue(true);
    return club->social.value(QStringLiteral("capabilities")).toObject().value(QStringLiteral("friendDirectMessages"))
        == QJsonValue(true);
}

// Without a club the allowed hook decides, and a missing hook means yes. With a club that hook is
// not consulted: support, a ready account, no room shown or joined and no blocking queue are
// needed together.
bool FriendChat::available() const
{
    Network* client = network ? network() : nullptr;
    if (!client)
        return false;
    if (!club)
        return !allowed || allowed();
    const bool room_shown = club->host && club->host->online && club->host->online->enabled;
    return supported() && club->account_ready && !room_shown && client->room().is_empty() && !club->queue_blocked();
}

bool FriendChat::on_friends_page() const { return club && club->screen_visible() && club->page == QLatin1String("friends"); }

// Stricter than selected(): a peer may be chosen while its panel is hidden or the club shows
// another page. tick loads history only when this holds.
bool FriendChat::visible_conversation() const
{
    return selected() && panel && panel->is_visible() && on_friends_page() && available();
}

bool FriendChat::accepted(const QString& code) const
{
    // An empty code is refused first, since a friend record without a code reads as an empty
    // string and would match it.
    if (!club || code.isEmpty())
        return false;
    for (const QJsonValue& value : club->social.value(QStringLiteral("friends")).toArray())
        if (value.toObject().value(QStringLiteral("code")).toString() == code)
            return true;
    return false;
}

bool FriendChat::compact() const { return club && club->shell_keyboard > 0; }

// With END_SLACK at 24, a maximum of 500 and a position of 480 leave 20, which is at the end; a
// position of 470 leaves 30 and is not. Before the history exists the answer is true, so a first
// draw goes to the bottom.
bool FriendChat::at_end() const
{
    if (!history)
        return true;
    return history->max_scroll() - history->scroll_vertical() <= END_SLACK;
}

// Puts a step off through call_deferred. Without a club or a tree the step is dropped, not kept
// for later, so nothing may depend on it having run.
void FriendChat::after_frame(std::function<void()> step)
{
    if (!club || !tree())
        return;
    call_deferred(std::move(step));
}

// Brings the conversation, the poll and the badge in line with the present state. The owner is
// checked first because a change drops the data that the later tests read.
void FriendChat::sync_context()
{
    sync_owner();
    if (!club)
        return;
    const bool shown = on_friends_page();
    // Passing false keeps close from calling club->render, so page_rendered can come through here
    // without setting off another render.
    if (selected() && (!shown || !available()))
        close(false);
    // can_send also works as a latch: invalidate_peer turns it off, so later passes do not lock
    // and redraw the same conversation again.
    if (selected() && can_send && !accepted(peer_code()))
        invalidate_peer(UNAVAILABLE);
    // The poll runs on the friends page even with no conversation open, because the thread list
    // and its counts need it too.
    if (available() && shown && window_focused)
        start_poll();
    else if (poll_timer) {
        poll_timer->stop();
        poll_timer.reset();
    }
    update_badge();
}

// To be called after the club has drawn a page. The open conversation takes the list's place, so
// the list is hidden again and the panel is fitted to its area.
void FriendChat::page_rendered()
{
    if (!club)
        return;
    sync_context();
    if (selected() && club->scroll) {
        club->scroll->hide();
        layout();
    }
    const bool threads_page = club->page == QLatin1String("home") || club->page == QLatin1String("friends");
    // threads_at is the earliest clock time at which a render may start another refresh; at its
    // initial 0 the first render is let through.
    if (available() && club->screen_visible() && threads_page && SceneClock::current().msec() >= threads_at)
        after_frame([this] { refresh_threads(); });
}

// Each timer fires once. tick calls sync_context, which arms the next one, so the chain ends by
// itself as soon as the page, the focus or the availability no longer fits.
void FriendChat::start_poll()
{
    if ((poll_timer && poll_timer->is_active()) || !tree())
        return;
    QPointer<FriendChat> self(this);
    poll_timer = tree()->create_timer(POLL_SECONDS, this, [self] {
        if (!self)
            return;
        // Dropped before tick, so that start_poll finds no timer in its way and can arm the next
        // round.
        self->poll_timer.reset();
        self->tick();
    });
}

void FriendChat::stop_timers()
{
    if (poll_timer)
        poll_timer->stop();
    poll_timer.reset();
    if (redraw_timer)
        redraw_timer->stop();
    redraw_timer.reset();
}

// One poll round. sync_context comes first since it may close or lock the conversation that the
// rest would load.
void FriendChat::tick()
{
    sync_context();
    if (!window_focused || !available() || !on_friends_page())
        return;
    // These coroutines are started and not awaited, so they overlap; each has to check for itself
    // that its result still applies.
    refresh_threads();
    if (visible_conversation() && can_send) {
        load_history(false);
        ack_visible();
    }
}

// Losing focus stops the poll at once. Regaining it runs a full tick after the frame, which
// catches up on what was missed and arms the poll again without waiting out the three seconds.
void FriendChat::notification(int what)
{
    if (what == NOTIFICATION_WINDOW_FOCUS_OUT) {
        window_focused = false;
        if (poll_timer)
            poll_timer->stop();
        poll_timer.reset();
    } else if (what == NOTIFICATION_WINDOW_FOCUS_IN) {
        window_focused = true;
        after_frame([this] { tick(); });
    }
}

// Makes the badge hidden; update_badge shows it once there is something unread.
void FriendChat::build_badge()
{
    if (!club || !club->host)
        return;
    const int index = Club::TAB_PAGES.indexOf(QStringLiteral("friends"));
    if (index < 0 || index >= club->navigation.size())
        return;
    Button* tab = club->navigation.at(index);
    auto* made = new Panel;
    made->set_name(QStringLiteral("FriendUnreadBadge"));
    // Sits 4 in from the tab's right edge: on a tab 120 wide it spans 86 to 116. The tab's width
    // is read once here, so its size must be settled by then.
    made->set_rect(QRectF(tab->size().width() - 4 - 30, 4, 30, 28));
    auto skin = std::make_shared<StyleBoxFlat>();
    skin->set_bg_color(Club::GOLD);
    skin->set_border_color(QColor(0x7a, 0x5a, 0x22));
    skin->set_border_width_all(1);
    skin->set_corner_radius_all(14);
    made->set_style_override("panel", skin);
    // The badge lies over the tab button, so it lets presses through to it.
    made->set_pointer_mode(Control::PointerMode::Ignore);
    made->set_mark("theme_exempt", true);
    badge_label = club->host->label_at(QString(), QRectF(0, 1, 30, 26), 14, BADGE_INK, true, TextSpec::Align::Center, made);
    badge_label->set_font_override("font", AppFonts::bold(14));
    badge_label->set_wrap(TextSpec::Wrap::Off);
    made->set_visible(false);
    tab->add_child(made);
    badge = made;
}

// The signal goes out on every call, changed or not, and also when no badge was built. Without a
// club the support test is skipped and the count alone decides.
void FriendChat::update_badge()
{
    const int total = unread_total();
    const bool shown = total > 0 && (!club || supported());
    if (badge) {
        badge_label->set_text(badge_text(total));
        badge->set_visible(shown);
    }
    emit badge_changed(badge_text(total), shown);
}

// field is written first so that it holds the draft even when no panel exists. The comparison
// leaves a LineEdit that already has this text untouched.
void FriendChat::set_field(const QString& text)
{
    field = text;
    if (input && input->text() != text)
        input->set_text(text);
}

// The text is kept without a panel too; build reads it when it makes the status line.
void FriendChat::set_status(const QString& text)
{
    status = text;
    if (status_line)
        status_line->set_text(text);
}

// Takes the conversation down and brings the friends list back. Returns false, changing nothing,
// when no peer is selected. It stops the poll as well, which starts again at the next sync_context
// that finds the friends page shown.
bool FriendChat::close(bool refresh_list)
{
    if (!selected())
        return false;
    // Raised before anything is torn down, so a redraw or request already waiting no longer
    // matches when it resumes.
    ++peer_epoch;
    ++history_ticket;
    ++read_ticket;
    stop_timers();
    if (input) {
        input->set_text({});
        input->release_focus();
    }
    Device::current().hide_keyboard();
    bubbles.clear();
    if (panel) {
        // The member is cleared before hide and queue_free, so whatever they set off already finds
        // no panel.
        Panel* gone = panel;
        panel = nullptr;
        gone->hide();
        gone->queue_free();
    }
    // The conversation's state goes before the list is shown and rendered, because page_rendered
    // hides that list for a selected peer.
    reset_conversation();
    if (club && club->scroll)
        club->scroll->show();
    if (refresh_list && on_friends_page())
        club->render(true);
    return true;
}

// Locks the conversation instead of closing it: the peer and the panel stay so that the message
// can be read, while the history, the draft and the unfinished send are dropped. The way out is
// the back button, which refresh_controls keeps enabled.
void FriendChat::invalidate_peer(const QString& message)
{
    ++peer_epoch;
    ++history_ticket;
    ++read_ticket;
    outbox.remove(peer_code());
    can_send = false;
    // Requests under way belong to the old epoch and tickets, so their flags are cleared here. A
    // sending flag left true would keep the send button on its busy label.
    sending = loading = read_busy = false;
    if (redraw_timer)
        redraw_timer->stop();
    redraw_timer.reset();
    // No queued redraw is needed, since show_messages is called directly below.
    pending_render = render_busy = pending_older = false;
    pending_bottom = true;
    messages.clear();
    request_id.clear();
    request_draft.clear();
    set_field({});
    if (input)
        input->release_focus();
    set_status(message);
    show_messages();
    refresh_controls();
}

// Creates the panel and its controls for the current peer. layout and refresh_controls test the
// panel but then use most of its children directly, so these must exist before either runs. The
// enabled state of the input and the send button is left to refresh_controls.
void FriendChat::build()
{
    if (!club || !club->host || !club->screen)
        return;
    Main* host = club->host;
    auto* made = new Panel;
    made->set_name(QStringLiteral("FriendConversation"));
    auto skin = host->style(PANEL_FILL, Club::EDGE, 24, true);
    made->set_style_override("panel", skin);
    made->set_pointer_mode(Control::PointerMode::Stop);
    made->set_mark("theme_exempt", true);
    club->screen->add_child(made);
    panel = made;
    bubbles.clear();

    back_button = club->button(QStringLiteral("برگشت"), [this] { close(); }, made);
    back_button->set_custom_minimum_size(QSizeF(0, 52));
    back_button->set_disabled(false);
    peer_name = club->text(peer.value(QStringLiteral("name")).toString(), made, 21, Club::GOLD);
    if (peer_name->text().isEmpty())
        peer_name->set_text(QStringLiteral("رفیق تو"));
    peer_name->set_wrap(TextSpec::Wrap::Off);
    peer_name->set_ellipsis(true);
    peer_caption = club->text(QStringLiteral("گفت‌وگوی خصوصی · رایگان"), made, 14, Club::SOFT_GOLD);
    peer_caption->set_wrap(TextSpec::Wrap::Off);
    peer_caption->set_ellipsis(true);
    const QString avatar = peer.value(QStringLiteral("avatarId")).toString();
    // The id comes from the friend record and goes into an asset lookup, so an empty or unsafe one
    // is replaced by the default avatar.
    const QString avatar_id = Cosmetics::is_safe_id(avatar) && !avatar.isEmpty() ? avatar : QStringLiteral("avatar_traveler");
    peer_avatar = club->picture(Cosmetics::asset(QStringLiteral("avatar"), avatar_id), 60, made);
    peer_avatar->set_h_size_flags(0);

    status_line = club->text(status, made, 15, Main::MUTED);
    status_line->set_horizontal_alignment(TextSpec::Align::Center);
    status_line->set_wrap(TextSpec::Wrap::Off);
    status_line->set_ellipsis(true);

    auto* scroller = new ScrollContainer;
    scroller->set_name(QStringLiteral("FriendMessageHistory"));
    scroller->set_drag_dead_zone(12);
    scroller->set_pointer_mode(Control::PointerMode::Stop);
    // Each scroll change pushes the redraw pause forward: one at 1000 ms holds redraws until 1180.
    // Scrolling can also bring unread messages into view, hence the read receipt attempt after the
    // frame.
    QObject::connect(scroller, &ScrollContainer::scroll_changed, this, [this](double) {
        history_motion_until = SceneClock::current().msec() + HISTORY_MOTION_MSEC;
        after_frame([this] { ack_visible(); });
    });
    made->add_child(scroller);
    history = scroller;
    auto* lines = new BoxContainer(BoxContainer::Orientation::Vertical);
    lines->set_separation(10);
    lines->set_alignment(BoxLayout::ALIGNMENT_END);
    lines->set_h_size_flags(Control::SIZE_FILL);
    lines->set_pointer_mode(Control::PointerMode::Pass);
    scroller->add_child(lines);
    list = lines;

    auto* grid = new GridContainer;
    grid->set_columns(4);
    grid->set_h_separation(8);
    grid->set_v_separation(8);
    grid->set_pointer_mode(Control::PointerMode::Pass);
    for (const QString& symbol : EMOJI) {
        Button* key = club->button(symbol, [this, symbol] { insert_emoji(symbol); }, grid);
        key->set_custom_minimum_size(QSizeF(0, EMOJI_ROW));
        key->set_h_size_flags(Control::SIZE_EXPAND_FILL);
        key->set_accessible_name(QStringLiteral("شکلک ") + symbol);
        key->set_font_size_override("font_size", 24);
        key->set_disabled(false);
    }
    grid->set_visible(false);
    made->add_child(grid);
    emoji_grid = grid;

    auto* typed = new LineEdit;
    typed->set_name(QStringLiteral("FriendMessageInput"));
    typed->set_max_length(TEXT_LIMIT);
    typed->set_placeholder(QStringLiteral("پیامت را بنویس…"));
    typed->set_accessible_name(QStringLiteral("پیام خصوصی برای دوست"));
    typed->set_text_direction(TextSpec::Direction::Auto);
    typed->set_alignment(TextSpec::Align::Right);
    typed->set_font_override("font", AppFonts::regular(19));
    typed->set_font_size_override("font_size", 19);
    typed->set_color_override("font_color", host->theme_color(Main::INK));
    typed->set_color_override("caret_color", host->theme_color(Main::INK));
    typed->set_focus_mode(Control::FocusMode::All);
    auto idle = host->style(FIELD_IDLE, Club::EDGE, 16);
    auto focused = host->style(FIELD_FOCUS, Club::GOLD, 16);
    // Draws neither fill nor border. The focused look comes from the two handlers below, which
    // swap the normal style.
    auto over = std::make_shared<StyleBoxFlat>();
    over->set_draw_center(false);
    over->set_border_width_all(0);
    typed->set_style_override("normal", idle);
    typed->set_style_override("read_only", idle);
    typed->set_style_override("focus", over);
    QPointer<LineEdit> guard = typed;
    QObject::connect(typed, &Control::focus_entered, typed, [guard, focused] {
        if (guard)
            guard->set_style_override("normal", focused);
    });
    QObject::connect(typed, &Control::focus_exited, typed, [guard, idle] {
        if (guard)
            guard->set_style_override("normal", idle);
    });
    // Typing keeps field in step and re-evaluates the send button, which is disabled for blank
    // text.
    QObject::connect(typed, &LineEdit::text_changed, this, [this](const QString& text) {
        field = text;
        refresh_controls();
    });
    // Submitting from the keyboard does not pass through the send button, so its disabled state
    // has no say here and send_message is handed the text as it stands.
    QObject::connect(typed, &LineEdit::text_submitted, this, [this](const QString& text) { send_message(text); });
    made->add_child(typed);
    input = typed;

    emoji_button = club->button(QStringLiteral("شکلک‌ها"), [this] { toggle_emoji(); }, made);
    send_button = club->button(QStringLiteral("ارسال"), [this] { send_message(input ? input->text() : field); }, made, true);
    for (Button* each : { emoji_button.data(), send_button.data() })
        each->set_custom_minimum_size(QSizeF(0, ACTIONS));

    if (club->scroll)
        club->scroll->hide();
    layout();
    back_button->grab_focus();
}

// Works inward from both ends: y moves down past the heading and status, bottom moves up past the
// buttons, field and emoji grid, and the history takes what is left. In an area 800 high without
// the keyboard, y reaches 14 + 70 + 36 = 120 and bottom 786 - 64 - 74 = 648, leaving 528.
void FriendChat::layout()
{
    if (!panel || !club || !club->scroll)
        return;
    const QRectF area = club->scroll->rect();
    panel->set_rect(area);
    const bool small = compact();
    const double gap = small ? 6 : 10;
    const double width = area.width();
    const double inner = width - 2 * PAD;
    double y = PAD;

    back_button->set_rect(QRectF(PAD, y + 4, BACK_WIDTH, 52));
    peer_avatar->set_rect(QRectF(width - PAD - 60, y, 60, 60));
    const double text_left = PAD + BACK_WIDTH + 12;
    // At a width of 600 the text starts at 130 and gets 600 - 14 - 60 - 12 - 130 = 384. The floor
    // of 40 keeps the width positive on a very narrow panel.
    const double text_width = std::max(40.0, width - PAD - 60 - 12 - text_left);
    peer_name->set_rect(QRectF(text_left, y + 2, text_width, 32));
    peer_caption->set_rect(QRectF(text_left, y + 34, text_width, 24));
    y += HEADING + gap;

    // The compact form gives up the status line and the emoji grid and narrows the gaps, leaving
    // more room for the history.
    status_line->set_visible(!small);
    if (!small) {
        status_line->set_rect(QRectF(PAD, y, inner, STATUS));
        y += STATUS + gap;
    }

    double bottom = area.height() - PAD;
    const double actions_top = bottom - ACTIONS;
    emoji_button->set_rect(QRectF(PAD + inner / 2 + gap / 2, actions_top, inner / 2 - gap / 2, ACTIONS));
    send_button->set_rect(QRectF(PAD, actions_top, inner / 2 - gap / 2, ACTIONS));
    bottom = actions_top - gap;
    const double field_height = small ? 56 : 64;
    input->set_rect(QRectF(PAD, bottom - field_height, inner, field_height));
    bottom -= field_height + gap;

    // emoji_wanted is left as it is when the compact form hides the grid, so the grid returns with
    // the full layout.
    const bool grid_shown = emoji_wanted && !small && can_send;
    emoji_grid->set_visible(grid_shown);
    if (grid_shown) {
        // Two rows of 46 and the 8 between them make 100. With four columns that holds eight keys;
        // a longer EMOJI list needs more height here.
        const double grid_height = 2 * EMOJI_ROW + 8;
        emoji_grid->set_rect(QRectF(PAD, bottom - grid_height, inner, grid_height));
        bottom -= grid_height + gap;
    }
    // Keeps the height from shrinking to nothing or going negative: in an area 300 high, bottom -
    // y is 148 - 120 = 28, and the history still gets 80.
    const double least = small ? 48 : 80;
    history->set_rect(QRectF(PAD, y, inner, std::max(least, bottom - y)));
}

// Derives the controls' state from can_send, sending, loading and the typed text, so it has to run
// after any of them changes. Text made only of spaces counts as empty.
void FriendChat::refresh_controls()
{
    if (!panel)
        return;
    const bool writable = can_send;
    input->set_editable(writable && !sending);
    const bool empty = (input ? input->text() : field).trimmed().isEmpty();
    send_button->set_disabled(!writable || sending || empty);
    send_button->set_text(sending ? QStringLiteral("در حال ارسال…") : QStringLiteral("ارسال"));
    emoji_button->set_disabled(!writable || sending);
    if (older_button)
        older_button->set_disabled(loading || !writable);
    for (Node* key : emoji_grid->children())
        if (auto* button = qobject_cast<Button*>(key))
            button->set_disabled(!writable || sending);
    back_button->set_disabled(false);
}

void FriendChat::toggle_emoji()
{
    if (!can_send || !panel)
        return;
    emoji_wanted = !emoji_wanted;
    // The grid is not shown in the compact form, so the keyboard is sent away first; if it is
    // still up at this layout, the grid appears at the next one after it has gone.
    if (emoji_wanted) {
        input->release_focus();
        Device::current().hide_keyboard();
    }
    layout();
}

void FriendChat::insert_emoji(const QString& symbol)
{
    if (!visible_conversation() || !can_send || sending || !input)
        return;
    // Counted in code points, not in QString units: an emoji stored as a surrogate pair counts
    // once. 499 characters plus such a symbol make 500 and pass; at 500 it is refused.
    if (input->text().toUcs4().size() + symbol.toUcs4().size() > TEXT_LIMIT)
        return;
    input->insert_text_at_caret(symbol);
}

// Merges redraw requests. Call it before the list is redrawn, because it measures the list as the
// user sees it now.
void FriendChat::queue_messages(bool older, bool force_bottom)
{
    if (!panel || !history)
        return;
    // Only the first request of a batch records the position; later ones add their flags to it.
    // Measuring again would mix two states of the list into one correction.
    if (!pending_render) {
        pending_scroll = history->scroll_vertical();
        pending_height = list ? list->size().height() : 0;
        pending_bottom = at_end();
        pending_older = false;
    }
    pending_render = true;
    pending_older = pending_older || older;
    pending_bottom = pending_bottom || force_bottom;
    flush_messages();
}

// Redraws once the history is still, then puts the scroll back. One run at a time: a request that
// arrives meanwhile leaves pending_render set and is taken up at the end.
QCoro::Task<void> FriendChat::flush_messages()
{
    if (!pending_render || render_busy || !panel)
        co_return;
    const qint64 now = SceneClock::current().msec();
    const bool held = club && club->host && club->host->pointer_down;
    // Replacing lines under a finger or a moving list would make it jump, so the redraw is retried
    // every 0.15 s. An active retry timer is kept, not doubled.
    if (held || now < history_motion_until) {
        if ((!redraw_timer || !redraw_timer->is_active()) && tree()) {
            QPointer<FriendChat> self(this);
            redraw_timer = tree()->create_timer(REDRAW_RETRY_SECONDS, this, [self] {
                if (!self)
                    return;
                self->redraw_timer.reset();
                self->flush_messages();
            });
        }
        co_return;
    }
    // The batch is copied and cleared before drawing, so a request made during the two waits
    // starts a new batch with its own measurements.
    const bool older = pending_older;
    const bool bottom = pending_bottom;
    const double offset = pending_scroll;
    const double height = pending_height;
    pending_render = pending_older = false;
    pending_bottom = true;
    render_busy = true;
    // Taken at drawing time. Messages received during the waits may raise history_cursor without
    // being on screen, and displayed_cursor must not run ahead of what was drawn.
    const qint64 cursor = history_cursor;
    const int epoch = peer_epoch;
    const QString own = session_owner;
    const QString code = peer_code();
    show_messages();
    QPointer<FriendChat> self(this);
    // The list's height and max_scroll are read only after two frames, to give the layout time to
    // take in the new bubbles. The object may be destroyed in either wait, so self is tested
    // before members are touched.
    co_await Wait::next_frame();
    if (!self)
        co_return;
    co_await Wait::next_frame();
    // If the peer, owner or epoch changed meanwhile, the old offset means nothing for the new
    // list; only the busy flag is released.
    if (!self || !valid_peer(epoch, own, code) || !history) {
        if (self)
            render_busy = false;
        co_return;
    }
    // Older messages are added above, so the offset grows by the added height: from 40 in a list
    // of 900 that becomes 2100, it moves to 1240 and the same message stays in view. This case
    // wins over sticking to the bottom.
    if (older)
        history->set_scroll_vertical(std::max(0.0, std::round(offset + list->size().height() - height)));
    else if (bottom)
        history->set_scroll_vertical(history->max_scroll());
    else
        history->set_scroll_vertical(offset);
    displayed_cursor = cursor;
    render_busy = false;
    // Either the next batch is drawn or, with nothing waiting, read receipts are tried now that
    // displayed_cursor is up to date.
    if (pending_render)
        after_frame([this] { flush_messages(); });
    else
        after_frame([this] { ack_visible(); });
}

// Brings the list's children in line with the messages: collects the wanted nodes in order,
// removes the others, then adds and arranges them.
void FriendChat::show_messages()
{
    if (!list || !club)
        return;
    ++redraws;
    // The list is drawn whole each time, but a message whose line would look
    // the same keeps its bubble: a poll that brings one message builds one.
    std::vector<Node*> order;
    // The button is made anew on each draw; the former one is not in order, so the removal loop
    // below takes it out.
    older_button = nullptr;
    if (has_more) {
        older_button = club->button(QStringLiteral("پیام‌های قبلی"), [this] { load_history(true); }, list);
        older_button->set_custom_minimum_size(QSizeF(0, 50));
        older_button->set_disabled(loading || !can_send);
        order.push_back(older_button);
    }
    QHash<qint64, Bubble> kept;
    if (messages.messages().isEmpty()) {
        Label* empty = club->text(can_send ? QStringLiteral("هنوز پیامی در این گفتگو نیست. با یک سلام شروع کن.")
                                           : QStringLiteral("پیام‌ها نمایش داده نمی‌شوند."),
            list, 17, Club::SOFT_GOLD);
        empty->set_horizontal_alignment(TextSpec::Align::Center);
        order.push_back(empty);
    }
    for (const QJsonObject& message : messages.messages()) {
        const qint64 id = FriendMessageList::id_of(message.value(QStringLiteral("id")));
        const bool own = message.value(QStringLiteral("fromMe")) == QJsonValue(true);
        const QString said = message.value(QStringLiteral("text")).toString();
        const QString stamp = FriendMessageList::stamp(message, peer_read_through);
        // Side and text together decide whether a bubble can stay: "hi" gives "1hi" when own and
        // "0hi" from the peer. The stamp is left out, as it can change without a rebuild.
        const QString look = QString(own ? u'1' : u'0') + said;
        // Taken out of the old table by message id. Entries left there belong to messages no
        // longer listed and disappear when kept replaces the table.
        Bubble bubble = bubbles.take(id);
        if (!bubble.node || !bubble.stamp || bubble.look != look) {
            bubble = make_bubble(own, said);
            bubble.look = look;
        }
        // A receipt changes only the small line under the text.
        if (bubble.stamp->text() != stamp || bubble.stamp->is_visible() == stamp.isEmpty()) {
            bubble.stamp->set_text(stamp);
            bubble.stamp->set_visible(!stamp.isEmpty());
        }
        kept.insert(id, bubble);
        order.push_back(bubble.node);
    }
    bubbles = kept;
    const QSet<Node*> wanted(order.begin(), order.end());
    // Walks a copy, because remove_child changes the list's children during the loop.
    for (Node* old : std::vector<Node*>(list->children())) {
        if (wanted.contains(old))
            continue;
        list->remove_child(old);
        old->queue_free();
    }
    // New bubbles arrive without a parent, while the button and the empty-list label were created
    // inside the list. Going upward from 0, each move leaves the places already filled in order.
    for (int i = 0; i < int(order.size()); ++i) {
        if (order[i]->parent_node() != list)
            list->add_child(order[i]);
        list->move_child(order[i], i);
    }
}

// Returns the bubble without a parent and with its stamp hidden; show_messages fills in the look
// and the stamp and adds it to the list. Without the look it would be rebuilt at the next draw.
FriendChat::Bubble FriendChat::make_bubble(bool own, const QString& said)
{
    Main* host = club->host;
    auto* inset = new MarginContainer;
    // The indent of 54 goes on opposite sides for own and received messages, which sets the two
    // apart along with the colours.
    inset->set_margins(own ? BUBBLE_INDENT : 0, 0, own ? 0 : BUBBLE_INDENT, 0);
    inset->set_h_size_flags(Control::SIZE_FILL);
    inset->set_pointer_mode(Control::PointerMode::Pass);
    auto* bubble = new PanelContainer;
    auto skin = host->style(own ? OWN_FILL : PEER_FILL, own ? Club::GOLD : Club::EDGE, 18);
    skin->set_content_margin(StyleBoxFlat::Side::Left, 14);
    skin->set_content_margin(StyleBoxFlat::Side::Right, 14);
    skin->set_content_margin(StyleBoxFlat::Side::Top, 9);
    skin->set_content_margin(StyleBoxFlat::Side::Bottom, 8);
    bubble->set_style_override("panel", skin);
    bubble->set_h_size_flags(Control::SIZE_FILL);
    bubble->set_pointer_mode(Control::PointerMode::Pass);
    auto* lines = new BoxContainer(BoxContainer::Orientation::Vertical);
    lines->set_separation(3);
    lines->set_pointer_mode(Control::PointerMode::Pass);
    bubble->add_child(lines);
    inset->add_child(bubble);
    Label* text = club->text(said, lines, 18, Club::TEXT);
    text->set_text_direction(TextSpec::Direction::Auto);
    Label* when = club->text(QString(), lines, 12, own ? Club::SOFT_GOLD : Main::MUTED);
    when->set_horizontal_alignment(own ? TextSpec::Align::Left : TextSpec::Align::Right);
    when->set_visible(false);
    Bubble made;
    made.node = inset;
    made.stamp = when;
    return made;
}
