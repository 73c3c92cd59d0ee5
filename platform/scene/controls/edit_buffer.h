#pragma once

#include <QString>

// The editable text of a field: caret and selection on grapheme boundaries,
// a length limit counted in graphemes (an emoji with its modifiers is one),
// and the input method's uncommitted composition kept apart from the text.
class EditBuffer {
public:
    static int grapheme_count(const QString& text);
    static QString first_graphemes(const QString& text, int count);

    const QString& text() const { return m_text; }
    // Returns whether the text changed; a text over the limit is cut to it.
    bool set_text(const QString& text);
    int length() const { return grapheme_count(m_text); }

    int max_length() const { return m_max_length; }
    // 0 means no limit.
    void set_max_length(int graphemes);

    bool multi_line() const { return m_multi_line; }
    void set_multi_line(bool multi_line) { m_multi_line = multi_line; }

    int caret() const { return m_caret; }
    void set_caret(int position, bool extend = false);
    int anchor() const { return m_anchor; }
    bool has_selection() const { return m_anchor != m_caret; }
    int selection_start() const { return qMin(m_anchor, m_caret); }
    int selection_end() const { return qMax(m_anchor, m_caret); }
    QString selected_text() const;
    void select_all();
    void deselect() { m_anchor = m_caret; }

    // Each returns whether the text changed.
    bool insert(const QString& typed);
    bool backspace();
    bool delete_forward();
    bool delete_selection();

    void move_previous(bool extend = false);
    void move_next(bool extend = false);
    void move_to_start(bool extend = false) { set_caret(0, extend); }
    void move_to_end(bool extend = false) { set_caret(m_text.size(), extend); }
    void move_line_start(bool extend = false);
    void move_line_end(bool extend = false);

    const QString& preedit() const { return m_preedit; }
    int preedit_caret() const { return m_preedit_caret; }
    void set_preedit(const QString& preedit, int caret_in_preedit = -1);
    // The text as shown: the composition sits at the caret.
    QString display_text() const;

private:
    QString accepted(const QString& typed) const;
    QString flattened(const QString& typed) const;
    int previous_boundary(int position) const;
    int next_boundary(int position) const;
    int snapped(int position) const;

    QString m_text;
    QString m_preedit;
    int m_preedit_caret = 0;
    int m_caret = 0;
    int m_anchor = 0;
    int m_max_length = 0;
    bool m_multi_line = false;
};
