/*
 * Keeps a control's size at or above its minimum, passes hover and focus changes on as hooks and
 * signals, and stores overrides by name. update_minimum_size grows a control that has become too
 * small, then tells listeners such as a parent container. Focus is not stored here but asked of
 * the scene tree. Override changes end in overrides_touched or colours_touched, which call a hook
 * for the subclass and then emit one common signal.
 */
#include "platform/scene/controls/control.h"

#include "platform/scene/scene_tree.h"

Control::Control() = default;

Control::~Control() = default;

void Control::set_size(QSizeF size)
{
    // Each axis is raised on its own: asking for 50 by 50 with a minimum of 80 by 20 gives 80 by
    // 50.
    const QSizeF least = minimum_size();
    size = QSizeF(std::max(size.width(), least.width()), std::max(size.height(), least.height()));
    if (size_ == size)
        return;
    // Stored before resize_event, since overrides of it read the new size to place children or an
    // icon.
    size_ = size;
    queue_redraw();
    resize_event();
    emit resized();
}

void Control::set_rect(const QRectF& rect)
{
    // The position goes first, so resize handlers already see the new place. The size may end up
    // larger than the rectangle.
    set_position(rect.topLeft());
    set_size(rect.size());
}

void Control::set_custom_minimum_size(QSizeF size)
{
    size = size.expandedTo(QSizeF(0, 0));
    if (custom_minimum_size_ == size)
        return;
    custom_minimum_size_ = size;
    update_minimum_size();
}

QSizeF Control::minimum_size() const
{
    return minimum_size_hint().expandedTo(custom_minimum_size_).expandedTo(QSizeF(0, 0));
}

void Control::update_minimum_size()
{
    const QSizeF least = minimum_size();
    // Passing the current size is enough, as set_size raises it to the minimum. When the minimum
    // falls, the control keeps its size.
    if (size_.width() < least.width() || size_.height() < least.height())
        set_size(size_);
    emit minimum_size_changed();
}

void Control::set_h_size_flags(int flags)
{
    if (h_size_flags_ == flags)
        return;
    h_size_flags_ = flags;
    // The flags do not alter the minimum; the signal is what a parent container listens to for
    // laying out again.
    emit minimum_size_changed();
}

void Control::set_v_size_flags(int flags)
{
    if (v_size_flags_ == flags)
        return;
    v_size_flags_ = flags;
    emit minimum_size_changed();
}

void Control::set_stretch_ratio(double ratio)
{
    if (stretch_ratio_ == ratio)
        return;
    stretch_ratio_ = ratio;
    emit minimum_size_changed();
}

void Control::set_focus_mode(FocusMode mode)
{
    focus_mode_ = mode;
    if (mode == FocusMode::None && has_focus())
        release_focus();
}

void Control::grab_focus()
{
    // Outside a tree the request is dropped, not kept for later.
    if (!tree() || focus_mode_ == FocusMode::None)
        return;
    tree()->set_focused_control(this);
}

void Control::release_focus()
{
    // Only the holder clears the focus, so this call cannot take it from another control.
    if (tree() && has_focus())
        tree()->set_focused_control(nullptr);
}

bool Control::has_focus() const { return tree() && tree()->focused_control() == this; }

void Control::set_hovered(bool hovered)
{
    // Repeated reports stop here, so enter and exit alternate.
    if (hovered_ == hovered)
        return;
    hovered_ = hovered;
    if (hovered) {
        mouse_enter_event();
        emit mouse_entered();
    } else {
        mouse_exit_event();
        emit mouse_exited();
    }
}

void Control::focus_changed(bool focused)
{
    queue_redraw();
    if (focused) {
        // The hook runs before the signal, so the subclass is up to date when listeners hear of
        // it.
        focus_in_event();
        emit focus_entered();
    } else {
        focus_out_event();
        emit focus_exited();
    }
}

void Control::notification(int what)
{
    // A theme pass restyles shared boxes in place, which no setter sees.
    if (what == NOTIFICATION_THEME_CHANGED) {
        queue_redraw();
        // Lets controls that cache a measure, such as Button, drop it although no override was
        // set.
        overrides_touched();
    }
}

void Control::overrides_touched()
{
    overrides_changed_event();
    emit overrides_changed();
}

void Control::colours_touched()
{
    // A separate hook lets a subclass only redraw for a colour, where a font or style change would
    // make it measure again.
    colour_changed_event();
    emit overrides_changed();
}

void Control::set_style_override(const QString& slot, std::shared_ptr<StyleBoxFlat> box)
{
    // There is no equal test as for colours and fonts: the same box may have been altered in place
    // since it was set.
    styles_.insert(slot, std::move(box));
    overrides_touched();
}

// A slot without a box gives a null pointer.
std::shared_ptr<StyleBoxFlat> Control::style_override(const QString& slot) const { return styles_.value(slot); }

void Control::remove_style_override(const QString& slot)
{
    // Removing a slot that holds nothing announces nothing.
    if (styles_.remove(slot))
        overrides_touched();
}

void Control::set_color_override(const QString& name, const QColor& colour)
{
    // The theme pass sets what often is already there; that must not redraw.
    const auto found = colours_.constFind(name);
    if (found != colours_.constEnd() && *found == colour)
        return;
    colours_.insert(name, colour);
    colours_touched();
}

QColor Control::color_override(const QString& name, const QColor& fallback) const
{
    return colours_.value(name, fallback);
}

void Control::remove_color_override(const QString& name)
{
    if (colours_.remove(name))
        colours_touched();
}

void Control::set_font_override(const QString& name, const QFont& font)
{
    const auto found = fonts_.constFind(name);
    // Setting an equal font again stops here, which spares the subclass a new measure.
    if (found != fonts_.constEnd() && *found == font)
        return;
    fonts_.insert(name, font);
    overrides_touched();
}

QFont Control::font_override(const QString& name, const QFont& fallback) const
{
    return fonts_.value(name, fallback);
}

void Control::remove_font_override(const QString& name)
{
    if (fonts_.remove(name))
        overrides_touched();
}

void Control::set_font_size_override(const QString& name, int size)
{
    const auto found = font_sizes_.constFind(name);
    // The same size again is no change, so no hook runs and no signal is sent.
    if (found != font_sizes_.constEnd() && *found == size)
        return;
    font_sizes_.insert(name, size);
    overrides_touched();
}

int Control::font_size_override(const QString& name, int fallback) const
{
    return font_sizes_.value(name, fallback);
}

void Control::remove_font_size_override(const QString& name)
{
    if (font_sizes_.remove(name))
        overrides_touched();
}
