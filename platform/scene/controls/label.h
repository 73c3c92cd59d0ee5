/*
 * Holds the text and its layout settings as plain fields and derives the rest from them on demand.
 * text_spec() gathers them with the current size, and text_layout() asks for the layout of that,
 * which draw() and is_elided() use without storing it here. The minimum size is the one derived
 * value that is kept, so a change that can affect it must go through text_changed().
 */
#pragma once

#include "platform/scene/controls/control.h"
#include "platform/draw/text_spec.h"

#include <memory>

class TextLayout;

// Text in a rectangle: shaped and ordered by TextLayout, wrapped or cut with an
// ellipsis to the width, aligned on both axes, optionally outlined. Colours come
// from the overrides "font_color" and "font_outline_color".
class Label : public Control {
    Q_OBJECT

public:
    explicit Label(const QString& text = {});

    QString text() const { return m_text; }
    void set_text(const QString& text);

    TextSpec::Align horizontal_alignment() const { return m_align; }
    void set_horizontal_alignment(TextSpec::Align align);
    TextSpec::VAlign vertical_alignment() const { return m_valign; }
    void set_vertical_alignment(TextSpec::VAlign align);

    TextSpec::Wrap wrap() const { return m_wrap; }
    void set_wrap(TextSpec::Wrap wrap);
    bool ellipsis() const { return m_ellipsis; }
    void set_ellipsis(bool ellipsis);
    // Auto takes the direction from the text itself.
    TextSpec::Direction text_direction() const { return m_direction; }
    void set_text_direction(TextSpec::Direction direction);

    double outline_size() const { return m_outline_size; }
    void set_outline_size(double size);
    double line_spacing() const { return m_line_spacing; }
    void set_line_spacing(double spacing);
    double letter_spacing() const { return m_letter_spacing; }
    void set_letter_spacing(double spacing);
    int max_lines() const { return m_max_lines; }
    void set_max_lines(int lines);

    QFont font() const;
    QColor font_color() const;
    TextSpec text_spec() const;
    std::shared_ptr<const TextLayout> text_layout() const;
    bool is_elided() const;

    QSizeF minimum_size_hint() const override;
    void draw(Painter& painter) override;

protected:
    void resize_event() override;
    void overrides_changed_event() override;
    // Colours do not enter the measured size, so a redraw is enough.
    void colour_changed_event() override { queue_redraw(); }

private:
    void text_changed();
    // True when the label's own width limits the text; the minimum width is then 0.
    bool bounded_width() const { return m_wrap != TextSpec::Wrap::Off || m_ellipsis; }

    QString m_text;
    TextSpec::Align m_align = TextSpec::Align::Start;
    TextSpec::VAlign m_valign = TextSpec::VAlign::Top;
    TextSpec::Wrap m_wrap = TextSpec::Wrap::Off;
    TextSpec::Direction m_direction = TextSpec::Direction::Auto;
    bool m_ellipsis = false;
    double m_outline_size = 0;
    double m_line_spacing = 0;
    double m_letter_spacing = 0;
    int m_max_lines = 0;
    QSizeF measure_hint() const;

    // Mutable because the const minimum_size_hint() fills it on first use. The value counts only
    // while m_hint_known is true.
    mutable QSizeF m_hint;
    mutable bool m_hint_known = false;
};
