#pragma once

#include "platform/scene/controls/line_edit.h"

// A multi-line field: Enter starts a new line, lines wrap at word boundaries
// to the width, and the text scrolls up and down to keep the caret in view.
// Everything else (limits, composition, clipboard, skins) is the field's.
class TextEdit : public LineEdit {
    Q_OBJECT

public:
    explicit TextEdit(const QString& text = {});

    TextSpec::Wrap wrap() const { return m_wrap; }
    void set_wrap(TextSpec::Wrap wrap);
    double scroll_offset() const { return m_vertical_scroll; }
    int line_count() const;

    QSizeF minimum_size_hint() const override;
    void gui_input(InputEvent& event) override;

protected:
    TextSpec spec_for(const QString& text) const override;
    QRectF text_box(const TextLayout& layout, const Shown& shown) const override;
    bool edit_key(InputEvent& event, bool shift, bool control) override;

private:
    void move_line(int lines, bool extend);

    TextSpec::Wrap m_wrap = TextSpec::Wrap::WordOrAnywhere;
    mutable double m_vertical_scroll = 0;
};
