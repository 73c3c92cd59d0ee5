#pragma once

#include "platform/scene/canvas_item.h"

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QSizeF>
#include <memory>

class StyleBoxFlat;

// The base of every UI element: a rectangle in its parent's units that takes
// pointer input by its pointer mode, may hold the keyboard focus, and carries
// style, colour and font overrides as plain data for a theme pass to walk.
class Control : public CanvasItem {
    Q_OBJECT
    Q_PROPERTY(QSizeF size READ size WRITE set_size)

public:
    enum class PointerMode { Stop, Pass, Ignore };
    enum class FocusMode { None, Click, All };
    enum SizeFlag { SIZE_SHRINK_BEGIN = 0, SIZE_FILL = 1, SIZE_EXPAND = 2, SIZE_EXPAND_FILL = 3,
        SIZE_SHRINK_CENTER = 4, SIZE_SHRINK_END = 8 };

    Control();
    ~Control() override;

    QSizeF size() const { return size_; }
    void set_size(QSizeF size);
    void set_size(double w, double h) { set_size(QSizeF(w, h)); }
    QRectF rect() const { return QRectF(position(), size_); }
    void set_rect(const QRectF& rect);
    // Local rectangle: (0, 0, size).
    QRectF local_rect() const { return QRectF(QPointF(), size_); }

    // The size never goes below the larger of the custom minimum and what the
    // contents need (minimum_size_hint, for subclasses); never negative.
    QSizeF custom_minimum_size() const { return custom_minimum_size_; }
    void set_custom_minimum_size(QSizeF size);
    virtual QSizeF minimum_size_hint() const { return {}; }
    QSizeF minimum_size() const;
    // Subclasses call this when their contents' minimum changed.
    void update_minimum_size();

    // For containers.
    int h_size_flags() const { return h_size_flags_; }
    void set_h_size_flags(int flags);
    int v_size_flags() const { return v_size_flags_; }
    void set_v_size_flags(int flags);
    double stretch_ratio() const { return stretch_ratio_; }
    void set_stretch_ratio(double ratio);

    PointerMode pointer_mode() const { return pointer_mode_; }
    void set_pointer_mode(PointerMode mode) { pointer_mode_ = mode; }
    virtual bool has_point(QPointF local_point) const { return local_rect().contains(local_point); }

    FocusMode focus_mode() const { return focus_mode_; }
    void set_focus_mode(FocusMode mode);
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    bool is_hovered() const { return hovered_; }
    // Held by a press until its release.
    bool is_pressed_by_pointer() const { return captured_; }

    // Text entry, asked for by the window's input method.
    virtual bool accepts_text_input() const { return false; }
    virtual QRectF input_cursor_rect() const { return local_rect(); }
    virtual Qt::InputMethodHints input_method_hints() const { return Qt::ImhNone; }
    // Other input-method queries (surrounding text, selection, ...); empty when unknown.
    virtual QVariant input_method_query(Qt::InputMethodQuery query) const
    {
        Q_UNUSED(query);
        return {};
    }

    QString tooltip() const { return tooltip_; }
    void set_tooltip(const QString& text) { tooltip_ = text; }
    QString accessible_name() const { return accessible_name_; }
    void set_accessible_name(const QString& name) { accessible_name_ = name; }
    Qt::CursorShape cursor_shape() const { return cursor_shape_; }
    void set_cursor_shape(Qt::CursorShape shape) { cursor_shape_ = shape; }

    // Style boxes by slot: "panel", "normal", "hover", "pressed", "disabled",
    // "focus", "background", "fill".
    void set_style_override(const QString& slot, std::shared_ptr<StyleBoxFlat> box);
    std::shared_ptr<StyleBoxFlat> style_override(const QString& slot) const;
    bool has_style_override(const QString& slot) const { return styles_.contains(slot); }
    void remove_style_override(const QString& slot);
    QStringList style_override_slots() const { return styles_.keys(); }

    // Colours by name: "font_color", "font_hover_color", "font_pressed_color", ...
    void set_color_override(const QString& name, const QColor& colour);
    QColor color_override(const QString& name, const QColor& fallback = {}) const;
    bool has_color_override(const QString& name) const { return colours_.contains(name); }
    void remove_color_override(const QString& name);
    QStringList color_override_names() const { return colours_.keys(); }

    void set_font_override(const QString& name, const QFont& font);
    QFont font_override(const QString& name, const QFont& fallback = {}) const;
    bool has_font_override(const QString& name) const { return fonts_.contains(name); }
    void remove_font_override(const QString& name);
    QStringList font_override_names() const { return fonts_.keys(); }

    void set_font_size_override(const QString& name, int size);
    int font_size_override(const QString& name, int fallback = 0) const;
    bool has_font_size_override(const QString& name) const { return font_sizes_.contains(name); }
    void remove_font_size_override(const QString& name);
    QStringList font_size_override_names() const { return font_sizes_.keys(); }

    QRectF clip_rect() const override { return local_rect(); }

    // Subclasses that override this pass what they do not handle on to Control.
    void notification(int what) override;

    // Input routed to this control: local_position() is in its units; accept()
    // the event to stop it when the pointer mode is Pass.
    virtual void gui_input(InputEvent& event) { Q_UNUSED(event); }

signals:
    void resized();
    void minimum_size_changed();
    void mouse_entered();
    void mouse_exited();
    void focus_entered();
    void focus_exited();
    void overrides_changed();

protected:
    virtual void resize_event() { }
    virtual void mouse_enter_event() { }
    virtual void mouse_exit_event() { }
    virtual void focus_in_event() { }
    virtual void focus_out_event() { }
    // A style, colour or font override changed; redraws by default.
    virtual void overrides_changed_event() { queue_redraw(); }
    // A colour override changed. Controls that read colours only when drawing
    // need no new measure (a theme pass recolours pages never laid out).
    virtual void colour_changed_event() { overrides_changed_event(); }

private:
    friend class InputRouter;
    void set_hovered(bool hovered);
    void set_captured(bool captured) { captured_ = captured; }
    void focus_changed(bool focused);
    void overrides_touched();
    void colours_touched();

    QSizeF size_;
    QSizeF custom_minimum_size_ { 0, 0 };
    int h_size_flags_ = SIZE_FILL;
    int v_size_flags_ = SIZE_FILL;
    double stretch_ratio_ = 1.0;
    PointerMode pointer_mode_ = PointerMode::Stop;
    FocusMode focus_mode_ = FocusMode::None;
    bool hovered_ = false;
    bool captured_ = false;
    QString tooltip_;
    QString accessible_name_;
    Qt::CursorShape cursor_shape_ = Qt::ArrowCursor;
    QHash<QString, std::shared_ptr<StyleBoxFlat>> styles_;
    QHash<QString, QColor> colours_;
    QHash<QString, QFont> fonts_;
    QHash<QString, int> font_sizes_;
};
