#pragma once

#include "platform/scene/controls/control.h"
#include "platform/scene/controls/edit_buffer.h"
#include "platform/draw/text_spec.h"

#include <memory>

class StyleBoxFlat;
class TextLayout;

// A one-line text field. Its length limit counts characters as the reader sees
// them (an emoji with its modifiers counts once). Skins "normal", "read_only"
// and "focus" (drawn over while focused); colours "font_color",
// "font_placeholder_color", "caret_color", "selection_color".
class LineEdit : public Control {
    Q_OBJECT

public:
    enum class KeyboardHint { Default, Number, Decimal, Phone, Email, Url, Password };

    explicit LineEdit(const QString& text = {});

    QString text() const { return m_buffer.text(); }
    // Cut to the length limit; emits no text_changed(), as a program set it.
    void set_text(const QString& text);
    int max_length() const { return m_buffer.max_length(); }
    // In characters; 0 means no limit.
    void set_max_length(int characters);
    int length() const { return m_buffer.length(); }

    QString placeholder() const { return m_placeholder; }
    void set_placeholder(const QString& text);
    bool is_secret() const { return m_secret; }
    void set_secret(bool secret);
    QChar secret_character() const { return m_secret_character; }
    void set_secret_character(QChar character);
    bool is_editable() const { return m_editable; }
    void set_editable(bool editable);

    // Auto follows the text (a Persian word makes it right to left); a Latin
    // field forces left to right.
    TextSpec::Direction text_direction() const { return m_direction; }
    void set_text_direction(TextSpec::Direction direction);
    TextSpec::Align alignment() const { return m_align; }
    void set_alignment(TextSpec::Align align);
    KeyboardHint keyboard_hint() const { return m_keyboard_hint; }
    void set_keyboard_hint(KeyboardHint hint);
    bool caret_blink() const { return m_caret_blink; }
    void set_caret_blink(bool blink);

    int caret_position() const { return m_buffer.caret(); }
    void set_caret_position(int position);
    bool has_selection() const { return m_buffer.has_selection(); }
    QString selected_text() const { return m_buffer.selected_text(); }
    void select_all();
    void deselect();
    void select(int from, int to);
    // Types text at the caret as the player would (emits text_changed()).
    void insert_text_at_caret(const QString& text);
    void clear();
    const QString& composition() const { return m_buffer.preedit(); }

    QFont font() const;

    bool accepts_text_input() const override { return m_editable; }
    QRectF input_cursor_rect() const override;
    Qt::InputMethodHints input_method_hints() const override;
    QVariant input_method_query(Qt::InputMethodQuery query) const override;
    QSizeF minimum_size_hint() const override;
    void draw(Painter& painter) override;
    void gui_input(InputEvent& event) override;
    void process(double delta) override;

signals:
    void text_changed(const QString& text);
    void text_submitted(const QString& text);

protected:
    void focus_in_event() override;
    void focus_out_event() override;
    void overrides_changed_event() override;
    void colour_changed_event() override { queue_redraw(); }

protected:
    struct Shown {
        QString text;
        int caret = 0;
        int selection_start = 0;
        int selection_end = 0;
        int preedit_start = 0;
        int preedit_end = 0;
        bool placeholder = false;
    };

    EditBuffer& buffer() { return m_buffer; }
    const EditBuffer& buffer() const { return m_buffer; }
    Shown shown() const;
    virtual TextSpec spec_for(const QString& text) const;
    // Where the shown text is drawn, moved so that the caret stays in view.
    virtual QRectF text_box(const TextLayout& layout, const Shown& shown) const;
    virtual bool edit_key(InputEvent& event, bool shift, bool control);
    QRectF content_rect() const;
    void edited(bool changed);
    void caret_moved();

private:
    int shown_position(int buffer_position) const;
    std::shared_ptr<StyleBoxFlat> current_style() const;
    int buffer_position_at(QPointF local_point) const;
    bool right_to_left() const;

    void key_event(InputEvent& event);
    void composition_event(InputEvent& event);
    void copy_selection();
    void paste();

    EditBuffer m_buffer;
    QString m_placeholder;
    QChar m_secret_character = QChar(0x2022);
    TextSpec::Direction m_direction = TextSpec::Direction::Auto;
    TextSpec::Align m_align = TextSpec::Align::Start;
    KeyboardHint m_keyboard_hint = KeyboardHint::Default;
    bool m_secret = false;
    bool m_editable = true;
    bool m_caret_blink = true;
    bool m_caret_visible = true;
    bool m_selecting = false;
    double m_blink_time = 0;
    mutable double m_scroll = 0;
};
