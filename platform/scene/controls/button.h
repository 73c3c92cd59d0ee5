#pragma once

#include "platform/scene/controls/control.h"
#include "platform/draw/text_spec.h"

#include <QPointer>
#include <memory>

class StyleBoxFlat;
class TextLayout;

// A pressable control with a text. It fires pressed() when a press that began
// on it is released on it; a toggle button flips its pressed state instead of
// springing back. Skins by state in the slots "normal", "hover", "pressed",
// "disabled" and "focus" (drawn over the others while focused); text colours
// "font_color", "font_hover_color", "font_pressed_color", "font_focus_color",
// "font_disabled_color" and the outline "font_outline_color".
class Button : public Control {
    Q_OBJECT

public:
    enum class DrawState { Normal, Hover, Pressed, Disabled };

    explicit Button(const QString& text = {});

    QString text() const { return m_text; }
    void set_text(const QString& text);
    TextSpec::Align text_alignment() const { return m_align; }
    void set_text_alignment(TextSpec::Align align);
    TextSpec::Direction text_direction() const { return m_direction; }
    void set_text_direction(TextSpec::Direction direction);
    TextSpec::Wrap wrap() const { return m_wrap; }
    void set_wrap(TextSpec::Wrap wrap);
    bool clip_text() const { return m_clip_text; }
    // The text is cut with an ellipsis to the button instead of widening it.
    void set_clip_text(bool clip);
    double outline_size() const { return m_outline_size; }
    void set_outline_size(double size);

    bool is_disabled() const { return m_disabled; }
    void set_disabled(bool disabled);
    bool is_toggle_mode() const { return m_toggle_mode; }
    void set_toggle_mode(bool toggle);
    // The toggled state of a toggle button.
    bool is_pressed() const { return m_pressed; }
    void set_pressed(bool pressed);
    // Changes the toggled state without emitting toggled().
    void set_pressed_no_signal(bool pressed);
    bool is_pressing() const { return m_pressing; }
    // Forgets a held press, so its release fires nothing; a scroll that starts
    // a drag over the button calls it.
    void cancel_press();

    // A control shown centred in the button, taking no pointer input; the
    // button owns it. Null removes the current one.
    Control* icon() const { return m_icon; }
    void set_icon(Control* icon);

    DrawState draw_state() const;
    QString state_slot() const;
    std::shared_ptr<StyleBoxFlat> current_style() const;
    QColor current_font_color() const;
    QFont font() const;

    QSizeF minimum_size_hint() const override;
    void draw(Painter& painter) override;
    void gui_input(InputEvent& event) override;

signals:
    void pressed();
    void toggled(bool pressed);
    void button_down();
    void button_up();

protected:
    // Called when the button fires, before pressed() is emitted.
    virtual void pressed_event() { }
    // The area left for the text inside the current skin.
    virtual QRectF text_rect() const;
    TextSpec text_spec(const QRectF& area) const;
    void draw_text(Painter& painter, const QRectF& area);

    void resize_event() override;
    void mouse_enter_event() override { queue_redraw(); }
    void mouse_exit_event() override { queue_redraw(); }
    void overrides_changed_event() override;
    void colour_changed_event() override { queue_redraw(); }

private:
    void press_began();
    void press_ended(bool inside);
    void fire();
    void place_icon();
    void contents_changed();
    QSizeF measure_hint() const;

    QString m_text;
    TextSpec::Align m_align = TextSpec::Align::Center;
    TextSpec::Direction m_direction = TextSpec::Direction::Auto;
    TextSpec::Wrap m_wrap = TextSpec::Wrap::Off;
    bool m_clip_text = false;
    double m_outline_size = 0;
    bool m_disabled = false;
    bool m_toggle_mode = false;
    bool m_pressed = false;
    bool m_pressing = false;
    bool m_pointer_inside = false;
    QPointer<Control> m_icon;
    mutable QSizeF m_hint;
    mutable bool m_hint_known = false;
};
