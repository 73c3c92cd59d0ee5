/*
 * Builds the support screen, fits it to the window and keyboard, and runs its requests one view at
 * a time. show_panel and close each raise serial; a coroutine keeps the number it started with,
 * and current tells it after a wait whether its view is still the one on screen. Replies pass
 * through settle_reply, which clears pending and drops those of an outdated view. The form helpers
 * append to content, and clear empties it for the next view. setup must run before the screen is
 * shown or the helpers are used.
 */
#include "club/support.h"

#include "club/club.h"
#include "online/android_update.h"
#include "online/network.h"
#include "online/online.h"
#include "online/request_key.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/option_button.h"
#include "platform/scene/controls/option_list.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/controls/text_edit.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/scene_window.h"
#include "platform/scene/wait.h"
#include "platform/system/device.h"
#include "shell/main.h"

#include <QGuiApplication>
#include <algorithm>

namespace {

const QString LOADING = QStringLiteral("در حال دریافت…");

}

const QList<Support::Choice> Support::CATEGORIES {
    { QStringLiteral("سؤال دربارهٔ بازی"), QStringLiteral("general") },
    { QStringLiteral("خرید و سکه"), QStringLiteral("payment") },
    { QStringLiteral("مشکل فنی"), QStringLiteral("bug") },
    { QStringLiteral("حساب کاربری"), QStringLiteral("account") },
};

const QList<Support::Choice> Support::REASONS {
    { QStringLiteral("توهین یا آزار"), QStringLiteral("توهین یا آزار: ") },
    { QStringLiteral("رفتار مشکوک در بازی"), QStringLiteral("رفتار مشکوک: ") },
    { QStringLiteral("مشکل دیگر"), QStringLiteral("مشکل دیگر: ") },
};

Support::Support() { set_name(QStringLiteral("Support")); }

Network* Support::net() const { return host && host->online ? host->online->net : nullptr; }

bool Support::visible() const { return screen && screen->is_visible(); }

// False once another view has started or the screen is hidden, even if the screen was closed and
// opened again in between, because serial only moves on.
bool Support::current(int ticket) const { return ticket == serial && visible(); }

// The arguments are taken by value so they live in the coroutine while it is suspended. The caller
// must have a network, since net() is used here without a test.
QCoro::Task<std::optional<QJsonObject>> Support::await_reply(int ticket, QString path, std::optional<QJsonObject> payload)
{
    pending = true;
    co_return co_await settle_reply(ticket, net()->api(path, payload));
}

QCoro::Task<std::optional<QJsonObject>> Support::settle_reply(int ticket, QCoro::Task<ApiReply> sent)
{
    // The node can be destroyed while the reply is awaited; the QPointer then turns null, and no
    // member may be touched after that.
    QPointer<Support> self(this);
    const ApiReply reply = co_await sent;
    if (!self)
        co_return std::nullopt;
    // Cleared before the view is checked, so a reply nobody wants any more still frees the screen
    // for its next request. Otherwise show_panel would wait on pending forever.
    pending = false;
    if (!current(ticket))
        co_return std::nullopt;
    if (!reply.ok) {
        set_notice(reply.error);
        co_return std::nullopt;
    }
    co_return reply.body;
}

void Support::set_notice(const QString& value)
{
    if (notice)
        notice->set_text(value);
}

void Support::bring_forward()
{
    if (Node* parent = screen->parent_node())
        parent->move_child(screen, parent->child_count() - 1);
}

// Creates the screen once and leaves it hidden. The positions given here fit the full 850 high
// panel; layout_panel moves them when the height differs.
void Support::setup(Main* main)
{
    host = main;
    screen = new Control;
    screen->set_name(QStringLiteral("SupportScreen"));
    screen->set_size(Main::DESIGN_WIDTH, Main::DESIGN_HEIGHT);
    screen->set_z_index(DEPTH);
    screen->set_pointer_mode(Control::PointerMode::Stop);
    main->add_child(screen);

    shade = new ColorRect(QColor::fromRgbF(0.04, 0.055, 0.038, 0.97));
    shade->set_mark("material_shade", true);
    shade->set_pointer_mode(Control::PointerMode::Ignore);
    shade->set_size(Main::DESIGN_WIDTH, Main::DESIGN_HEIGHT);
    screen->add_child(shade);
    panel = main->panel_at(QRectF(20, 55, 500, 850), screen);

    heading = main->label_at(QStringLiteral("پشتیبانی دورواک"), QRectF(20, 12, 460, 55), 26, Main::INK, true,
        TextSpec::Align::Center, panel);
    back_button = main->button_at(QStringLiteral("برگشت به بازی"), QRectF(20, 780, 220, 50), [this] { close(); }, false,
        panel);
    list_button = main->button_at(QStringLiteral("درخواست\u200cها"), QRectF(260, 780, 220, 50),
        [this] { show_list(); }, false, panel);
    notice = main->label_at(QString(), QRectF(20, 66, 460, 66), 14, Main::MUTED, false, TextSpec::Align::Center, panel);
    notice->set_wrap(TextSpec::Wrap::Word);

    scroll = new ScrollContainer;
    scroll->set_rect(QRectF(20, 145, 460, 613));
    scroll->set_follow_focus(true);
    scroll->set_drag_dead_zone(12);
    panel->add_child(scroll);
    content = new BoxContainer(BoxContainer::Orientation::Vertical);
    content->set_separation(16);
    content->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    content->set_size(460, 0);
    scroll->add_child(content);

    screen->set_visible(false);
    set_process(true);
}

void Support::process(double delta)
{
    Q_UNUSED(delta);
    // Run on every frame while shown, so a keyboard that opens or a window that changes size is
    // followed without a signal.
    if (visible())
        layout_panel();
}

double Support::keyboard_design_height() const
{
    const double pixels = Device::current().keyboard_height();
    if (pixels <= 0)
        return 0;
    // The keyboard is measured in window pixels; the window's own scale turns
    // it into design units.
    double scale = 1.0;
    // Finds the window that shows this node's own scene tree; without a match the scale stays 1.
    // With a design scale of 2 and a device pixel ratio of 1, a keyboard of 600 pixels counts as
    // 300 design units.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* scene = qobject_cast<SceneWindow*>(window);
        if (scene && tree() && &scene->tree() == tree())
            scale = scene->design_scale() / std::max(scene->devicePixelRatio(), 0.1);
    }
    return pixels / std::max(scale, 0.1);
}

void Support::layout_panel()
{
    if (!host || !screen)
        return;
    const QSizeF window = host->visible_size();
    const double keyboard = keyboard_design_height();
    const bool keyboard_up = keyboard > 0;
    // The 24 leaves 12 above and 12 below the panel. In a window 960 high without a keyboard, the
    // panel is 850 high at y 55. With a keyboard of 400 it shrinks to 536 and moves up to y 12,
    // ending at 548, above the keyboard's top at 560. The height never drops below 280.
    const double available = std::max(280.0, window.height() - keyboard - 24);
    const double height = std::min(850.0, available);
    double y = (window.height() - height) / 2;
    if (keyboard_up)
        y = std::min(y, 12.0);
    const QRectF placed((window.width() - 500) / 2, y, 500, height);

    screen->set_position(0, 0);
    screen->set_size(window);
    shade->set_rect(QRectF(QPointF(), window));
    // Moving the children only when the rectangle changed keeps the per-frame call cheap and
    // doesn't scroll back to the focused field on each frame.
    const bool moved = placed != laid_panel_;
    if (moved) {
        panel->set_rect(placed);
        // These offsets match setup at full height: 850 - 70 gives the buttons' 780, and 850 - 237
        // gives the scroll area's 613.
        back_button->set_position(20, height - 70);
        list_button->set_position(260, height - 70);
        scroll->set_size(460, std::max(60.0, height - 237));
        content->set_size(460, content->size().height());
    }
    laid_panel_ = placed;
    if (moved && keyboard_up) {
        Control* focused = tree() ? tree()->focused_control() : nullptr;
        // Walks up from the focused control to learn whether it lies in the content. Only then is
        // it scrolled into view, since the smaller panel may have pushed it out of sight.
        for (Node* n = focused; n; n = n->parent_node()) {
            if (n == content) {
                scroll->ensure_visible(focused);
                break;
            }
        }
    }
    keyboard_was_up_ = keyboard_up;
}

// Appends a wrapped, right-to-left label to the content, which owns its place in the view; the
// pointer is kept only so the caller can adjust it before the next clear.
Label* Support::text(const QString& value, int size)
{
    auto* label = new Label(value);
    label->set_text_direction(TextSpec::Direction::RightToLeft);
    label->set_horizontal_alignment(TextSpec::Align::Right);
    label->set_wrap(TextSpec::Wrap::Word);
    label->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    label->set_font_override("font", host->font);
    label->set_font_size_override("font_size", size);
    label->set_mark("material_font", Main::INK);
    label->set_color_override("font_color", host->theme_color(Main::INK));
    label->set_pointer_mode(Control::PointerMode::Ignore);
    content->add_child(label);
    return label;
}

Button* Support::action(const QString& title, std::function<void()> callback)
{
    Button* button = host->button_at(title, QRectF(0, 0, 460, 55), std::move(callback), false, content);
    button->set_custom_minimum_size(QSizeF(0, 55));
    button->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    button->set_pointer_mode(Control::PointerMode::Pass);
    button->set_clip_text(true);
    return button;
}

TextEdit* Support::make_editor()
{
    auto* editor = new TextEdit;
    editor->set_wrap(TextSpec::Wrap::Word);
    place_field(editor, 150);
    return editor;
}

// Shared by single-line fields and the editor. Besides styling the field, it ties its text to
// request_key.
void Support::place_field(LineEdit* field, double height)
{
    field->set_custom_minimum_size(QSizeF(0, height));
    field->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    field->set_text_direction(TextSpec::Direction::RightToLeft);
    field->set_alignment(TextSpec::Align::Right);
    field->set_focus_mode(Control::FocusMode::All);
    field->set_font_override("font", host->font);
    field->set_font_size_override("font_size", 18);
    field->set_color_override("font_color", host->theme_color(Main::INK));
    field->set_mark("material_font", Main::INK);
    skin_field(field);
    // Each edit draws a new key, so one key stands for one exact state of the form, and a form
    // left untouched keeps its key. Passing this as the context ends the connection when Support
    // is destroyed.
    QObject::connect(field, &LineEdit::text_changed, this, [this] { request_key = new_request_key(); });
    content->add_child(field);
}

void Support::skin_field(Control* field)
{
    field->set_style_override("normal", host->style(QColor(0x17, 0x26, 0x20), QColor(0x70, 0x58, 0x3b)));
    // Drawn over the field while it has the focus, so only its border shows.
    auto ring = host->style(QColor(0x17, 0x26, 0x20), Main::GOLD);
    ring->set_draw_center(false);
    ring->set_border_width_all(2);
    field->set_style_override("focus", ring);
}

OptionButton* Support::make_picker(const QList<Choice>& choices)
{
    auto* picker = new OptionButton;
    for (const Choice& choice : choices)
        picker->add_item(choice.shown);
    // Selected before item_selected is connected, so the starting choice doesn't replace
    // request_key; later choices do, just as edits of a text field do.
    picker->select(0);
    picker->set_custom_minimum_size(QSizeF(0, 52));
    picker->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    picker->set_focus_mode(Control::FocusMode::All);
    picker->set_text_direction(TextSpec::Direction::RightToLeft);
    picker->set_font_override("font", host->font);
    picker->set_font_size_override("font_size", 18);
    picker->set_color_override("font_color", host->material_palette.ink);
    picker->set_color_override("font_hover_color", host->material_palette.ink);
    picker->set_color_override("font_pressed_color", host->material_palette.ink);
    for (const QString state : { "normal", "hover", "pressed", "disabled", "focus" })
        picker->set_style_override(state, host->button_skin(false, state));
    picker->set_mark("material_button", true);
    picker->set_mark("material_primary", false);
    // The drop-down list has its own font settings, so the picker's overrides are repeated on it.
    if (picker->list()) {
        picker->list()->set_font_override("font", host->font);
        picker->list()->set_font_size_override("font_size", 18);
    }
    QObject::connect(picker, &OptionButton::item_selected, this, [this] { request_key = new_request_key(); });
    content->add_child(picker);
    return picker;
}

void Support::clear()
{
    // These point at controls inside the content that are about to be freed, so they are reset
    // first and can be tested for null afterwards.
    subject = nullptr;
    message = nullptr;
    category = nullptr;
    report_reason = nullptr;
    if (content) {
        // A copy of the child list, because remove_child changes the original during the loop.
        const std::vector<Node*> children = content->children();
        for (Node* child : children) {
            content->remove_child(child);
            child->queue_free();
        }
    }
    if (scroll) {
        // A glide still running from the old view would carry the new one away from its top.
        scroll->stop_gliding();
        scroll->set_scroll_vertical(0);
    }
}

QString Support::new_request_key() { return RequestKey::make(); }

QString Support::status_text(const QString& status)
{
    if (status == QLatin1String("open"))
        return QStringLiteral("منتظر پاسخ");
    if (status == QLatin1String("answered"))
        return QStringLiteral("پاسخ داده\u200cشده");
    if (status == QLatin1String("closed"))
        return QStringLiteral("بسته\u200cشده");
    // An unknown status gives empty text, so its caption ends after the separator.
    return {};
}

QString Support::ticket_caption(const QString& title, const QString& status)
{
    return first_code_points(title, TITLE_SHOWN) + QStringLiteral(" · ") + status_text(status);
}

// Counts code points rather than UTF-16 units: an emoji outside the basic plane counts as 1,
// though QString::size gives 2.
int Support::code_points(const QString& value) { return int(value.toUcs4().size()); }

QString Support::first_code_points(const QString& value, int count)
{
    const QList<uint> points = value.toUcs4();
    if (points.size() <= count)
        return value;
    // Cutting the UCS-4 form can't split a surrogate pair. The cast relies on uint and char32_t
    // both being 32 bits wide.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), count);
}

QCoro::Task<> Support::show_panel()
{
    if (!host)
        co_return;
    drop_report();
    // Taken before the first wait, so replies meant for an earlier view are outdated from here on.
    const int ticket = ++serial;
    QPointer<Support> self(this);
    bring_forward();
    host->theme_screen(screen);
    // An empty rectangle differs from every placed one, which forces layout_panel to set all
    // positions again.
    laid_panel_ = {};
    layout_panel();
    screen->set_visible(true);
    set_notice(LOADING);

    // The club's own sign-in may be under way; a second one beside it would
    // end the first and leave two sessions fighting over one cookie.
    while (self && current(ticket) && host && host->club && host->club->pending)
        co_await Wait::next_frame();
    if (!self || !current(ticket) || !host)
        co_return;

    // A request of an earlier view may still be out, as close doesn't cancel it; settle_reply
    // clears pending when it ends. The node, view and host are checked again after each wait
    // because all three can change meanwhile.
    while (self && current(ticket) && pending)
        co_await Wait::next_frame();
    if (!self || !current(ticket) || !host)
        co_return;

    Network* client = net();
    // An empty cookie means there is no session yet, so signing in comes before the list. A
    // non-null client also proves that host->online exists, because net() returns null without it.
    if (client && client->cookie().isEmpty()) {
        // Under a required update only a stored session may be restored, so a
        // seated player can finish the room; no new guest is made.
        const bool restore_only = host->android_update && host->android_update->requires_update();
        const QString address = host->online->server_field ? host->online->server_field->text() : Network::DEFAULT_SERVER;
        // Set by hand because login goes straight to settle_reply, without await_reply to mark the
        // request as out.
        pending = true;
        if (!co_await settle_reply(ticket, client->login(address, host->online->identity, restore_only)))
            co_return;
    }
    co_await show_list();
}

void Support::close()
{
    // Raised even when no screen exists, so whatever is still waiting finds its number outdated.
    // pending is left alone, since the request itself is still on its way.
    ++serial;
    if (!screen)
        return;
    screen->set_visible(false);
    if (SceneTree* scene = tree()) {
        Control* focused = scene->focused_control();
        // The focus is dropped only if it lies inside this screen; a focused control elsewhere in
        // the scene keeps it.
        for (Node* n = focused; n; n = n->parent_node()) {
            if (n == screen) {
                scene->set_focused_control(nullptr);
                break;
            }
        }
    }
    Device::current().hide_keyboard();
}
