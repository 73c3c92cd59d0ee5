/*
 * Builds the club's screen with its header, scrolling body and row of tabs, and keeps it current
 * frame by frame. setup() must run first: it stores the host and the network, builds the shell and
 * then renders the first page, at once or after two drawn frames. From then on process() does the
 * shop's loading steps, postponed renders and polling. These hold back while a pointer is down or
 * the body is still scrolling, so the page does not change under the user's finger.
 */
#include "club/club.h"

#include "club/friend_chat.h"
#include "club/support.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/device.h"
#include "shell/main.h"

#include <QTimer>

const QColor Club::GOLD(0xe8, 0xc7, 0x7b);
const QColor Club::SOFT_GOLD(0xbd, 0xa8, 0x77);
const QColor Club::SURFACE(0x17, 0x26, 0x20);
const QColor Club::EDGE(0x70, 0x58, 0x3b);
const QColor Club::TEXT(0xf6, 0xed, 0xd7);
const QStringList Club::PAGES { "home", "friends", "missions", "shop", "account", "ranking", "tables", "rewards" };
// Laid out from left to right, so home is the rightmost tab. The tab lists are indexed by this
// order.
const QStringList Club::TAB_PAGES { "account", "shop", "missions", "friends", "home" };
const QStringList Club::CACHED_NAV_PAGES { "account", "shop", "missions", "friends", "home", "ranking" };
const QHash<QString, QString> Club::TITLES {
    { "home", QStringLiteral("خانه") },
    { "friends", QStringLiteral("دوستان") },
    { "missions", QStringLiteral("مأموریت‌ها") },
    { "shop", QStringLiteral("فروشگاه") },
    { "account", QStringLiteral("حساب من") },
    { "ranking", QStringLiteral("قهرمان‌ها") },
    { "tables", QStringLiteral("میزهای آنلاین") },
    { "rewards", QStringLiteral("دعوت و هدیه") },
};
const QString Club::CLASSIC_WOOD = QStringLiteral("assets/wood-table-0281.jpg");
const QList<int> Club::ENTRY_TIERS { 100, 200, 500, 1000 };

namespace {

const QColor SHELL_FILL(0x18, 0x22, 0x1b);
const QString BRAND = QStringLiteral("دورواک");
const QString HOME_SUBTITLE = QStringLiteral("باشگاه بازی و رفاقت");

}

Club::Club() { set_name(QStringLiteral("Club")); }

Club::~Club()
{
    // exit_tree() discards the cache as well, so this has to cope with a cache that is already
    // empty.
    _discard_page_cache();
    clear_graveyard();
}

void Club::exit_tree()
{
    // Previews that never entered the scene belong to their entries alone.
    deferred_previews.clear();
    _discard_page_cache();
}

// The screen does not exist until build_shell() has run, so this is also false before setup().
bool Club::screen_visible() const { return screen && screen->is_visible(); }

QJsonObject Club::profile() const
{
    if (!net)
        return {};
    return net->account().json().value(QStringLiteral("profile")).toObject();
}

void Club::setup(Main* main)
{
    // host and net come first, because building the shell already calls the host for its controls.
    host = main;
    net = main->online->net;
    build_shell();
    friend_chat_setup();
    layout_viewport();
    QObject::connect(net, &Network::room_changed, this, &Club::room_changed);
    const QStringList arguments = Device::current().user_arguments();
    const bool club_qa = arguments.contains(QStringLiteral("--club-qa"));
    // Outside QA mode the opening intro covers the club on its first frames, and
    // the home page costs more than a whole frame: it is built once the second
    // frame is drawn, so the app shows, and answers a tap, first.
    if (main->qa_mode || club_qa || !tree())
        render();
    else
        tree()->on_frame_drawn(this, [this] {
            // The tree is checked again, since the club may have left it between the two frames.
            // The inner callback is what puts the render after the second frame.
            if (tree())
                tree()->on_frame_drawn(this, [this] { render(); });
        });
    set_process(true);
    // QA runs do not persist the session and return before the account is started. The club is
    // shown only if its own argument was given; otherwise it stays hidden.
    if (main->qa_mode || club_qa) {
        net->set_persist_session(false);
        screen->set_visible(club_qa);
        return;
    }
    bootstrap_account();
}

void Club::build_shell()
{
    // The screen is added to the host rather than to the club, so its depth and visibility are
    // handled through this pointer.
    screen = new Control;
    screen->set_name(QStringLiteral("ClubScreen"));
    screen->set_size(Main::DESIGN_WIDTH, Main::DESIGN_HEIGHT);
    screen->set_z_index(DEPTH);
    // The depth counts by itself and is not added to that of the host.
    screen->set_z_as_relative(false);
    screen->set_pointer_mode(Control::PointerMode::Ignore);
    host->add_child(screen);

    background = host->material_backdrop(QRectF(0, 0, Main::DESIGN_WIDTH, Main::DESIGN_HEIGHT), screen);
    background->set_name(QStringLiteral("ClubBackground"));

    header = new Panel;
    header->set_rect(QRectF(14, 16, 512, 86));
    header->set_style_override("panel", host->style(SHELL_FILL, EDGE, 24, true));
    header->set_pointer_mode(Control::PointerMode::Ignore);
    screen->add_child(header);

    title = host->label_at(BRAND, QRectF(219, 22, 226, 45), 32, GOLD, true, TextSpec::Align::Right, screen);
    title->set_ellipsis(true);
    header_subtitle = host->label_at(HOME_SUBTITLE, QRectF(215, 65, 230, 23), 14, Main::MUTED, false,
        TextSpec::Align::Right, screen);
    header_subtitle->set_ellipsis(true);
    header_icon = icon_at(QStringLiteral("crown"), QRectF(459, 30, 47, 47), screen);

    wallet = host->button_at(QStringLiteral("در حال اتصال…"), QRectF(25, 30, 175, 57), [this] {
        navigate(QStringLiteral("shop"));
    }, false, screen);
    wallet->set_font_size_override("font_size", 19);
    wallet->set_clip_text(true);
    wallet->set_tooltip(QStringLiteral("موجودی حساب و فروشگاه"));
    wallet->set_accessible_name(QStringLiteral("موجودی حساب و فروشگاه"));

    notice = host->label_at(QStringLiteral("به باشگاه دورواک خوش آمدی"), QRectF(28, 110, 484, 29), 15, Main::MUTED,
        false, TextSpec::Align::Center, screen);
    notice->set_wrap(TextSpec::Wrap::Word);
    notice->set_max_lines(2);
    notice->set_ellipsis(true);

    scroll = new ScrollContainer;
    scroll->set_name(QStringLiteral("ClubBody"));
    // The body covers y 148 to 836, between the notice and the tab panel at 849; its height has to
    // change along with either of them.
    scroll->set_rect(QRectF(22, 148, 496, 688));
    scroll->set_follow_focus(true);
    scroll->set_drag_dead_zone(12);
    scroll->set_pointer_mode(Control::PointerMode::Stop);
    QObject::connect(scroll, &ScrollContainer::scroll_changed, this, [this](double) { on_scroll_changed(); });
    screen->add_child(scroll);
    content = new BoxContainer(BoxContainer::Orientation::Vertical);
    content->set_name(QStringLiteral("ClubContent"));
    content->set_separation(12);
    content->set_h_size_flags(Control::SIZE_FILL);
    content->set_pointer_mode(Control::PointerMode::Pass);
    scroll->add_child(content);

    nav_panel = new Panel;
    nav_panel->set_rect(QRectF(14, 849, 512, 96));
    nav_panel->set_style_override("panel", host->style(SHELL_FILL, EDGE, 26, true));
    nav_panel->set_pointer_mode(Control::PointerMode::Ignore);
    screen->add_child(nav_panel);
    build_tabs();
}

void Club::build_tabs()
{
    for (int i = 0; i < TAB_PAGES.size(); ++i) {
        const QString key = TAB_PAGES.at(i);
        // Each tab is 96 wide in steps of 100, so the last runs from 422 to 518, inside the
        // panel's right edge at 526. The key is captured by value because the callback outlives
        // the loop.
        Button* tab = host->button_at(QString(), QRectF(22 + 100 * i, 858, 96, 77), [this, key] { navigate(key); },
            false, screen);
        tab->set_name(QStringLiteral("Tab_") + key);
        tab->set_mark("material_navigation", true);
        tab->set_tooltip(TITLES.value(key));
        tab->set_accessible_name(TITLES.value(key));
        TextureRect* icon = icon_at(key, QRectF(31, 8, 34, 34), tab);
        // Tabs tint their own icons by state; the theme pass must not.
        icon->remove_mark("texture_path");
        Label* caption = host->label_at(TITLES.value(key), QRectF(2, 44, 92, 26), 14, Main::MUTED, true,
            TextSpec::Align::Center, tab);
        caption->set_ellipsis(true);
        // The three lists grow together, so one index finds a tab, its icon and its caption, and
        // also its key in TAB_PAGES. style_tabs() relies on this.
        navigation.append(tab);
        nav_icons.append(icon);
        nav_labels.append(caption);
    }
}

void Club::style_tabs()
{
    for (int i = 0; i < navigation.size(); ++i) {
        const QString key = TAB_PAGES.at(i);
        // The tables page has no tab of its own and lights up home. Pages such as ranking and
        // rewards light none.
        const bool active = key == page || (key == QLatin1String("home") && page == QLatin1String("tables"));
        std::shared_ptr<StyleBoxFlat> skin;
        if (active) {
            skin = host->style(QColor(0x3a, 0x34, 0x20), GOLD, 18);
        } else {
            skin = host->style(Qt::transparent, Qt::transparent, 18);
            skin->set_bg_color(Qt::transparent);
            skin->set_border_color(Qt::transparent);
        }
        navigation.at(i)->set_style_override("normal", skin);
        const QColor caption = active ? GOLD : Main::MUTED;
        // The mark holds the plain colour, while the override holds what the host's theme makes of
        // it.
        nav_labels.at(i)->set_mark("material_font", caption);
        nav_labels.at(i)->set_color_override("font_color", host->theme_color(caption));
        nav_icons.at(i)->set_self_modulate(active ? QColor(Qt::white) : QColor(0xa9, 0xa3, 0x91));
    }
}

// Each scroll step pushes the deadline further, so the body counts as settled only after
// SCROLL_SETTLE_MSEC without movement.
void Club::on_scroll_changed() { scroll_motion_until = SceneClock::current().msec() + SCROLL_SETTLE_MSEC; }

void Club::process(double delta)
{
    Q_UNUSED(delta);
    // Done before the visibility check, so the graveyard is emptied even while the club is hidden.
    clear_graveyard();
    if (!screen_visible())
        return;
    layout_viewport();
    const qint64 now = SceneClock::current().msec();
    const bool pointer_up = !host->pointer_down;
    const bool settled = now >= scroll_motion_until;
    if (page == QLatin1String("shop") && pointer_up && settled)
        shop_loading_step();
    // A postponed refresh waits until no request is pending, the pointer is up and scrolling has
    // settled.
    if (refresh_render_pending && !pending && pointer_up && settled) {
        // Cleared whether or not the render follows: if the page or the tab serial has changed
        // since, the refresh is out of date and is dropped.
        refresh_render_pending = false;
        if (page == refresh_render_page && tab_serial == refresh_render_serial)
            render(true);
    }
    if (!poll_due())
        return;
    // Set before the branches, so pages that do not poll also wait a full interval before the next
    // check.
    next_poll = now + POLL_MSEC;
    // A blocked queue takes the place of the page refresh, on whichever page is open.
    if (queue_blocked())
        poll_queue();
    else if (page == QLatin1String("home") || page == QLatin1String("friends"))
        refresh_page();
}

// Polling waits for a ready account, no pending request, an idle pointer and a settled body, and
// for any typing, support view or confirmation to end. next_poll is left alone here, so a poll
// that fell due meanwhile runs on the first frame that allows it.
bool Club::poll_due() const
{
    const qint64 now = SceneClock::current().msec();
    if (pending || !account_ready || host->pointer_down || now < scroll_motion_until || now < next_poll)
        return false;
    if (host->support->visible())
        return false;
    if (field && field->has_focus())
        return false;
    // The conversation's field lies over the page: typing there is typing on the page.
    if (friend_chat && friend_chat->input && friend_chat->input->has_focus())
        return false;
    return !confirmation_open();
}
