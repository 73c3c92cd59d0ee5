/*
 * Edits a string through a caret and an anchor, both UTF-16 indexes, while the length limit counts
 * graphemes. The selection is the span between the two, and an edit leaves both at the same place.
 * Incoming text passes through flattened() and is cut to the limit if there is one; moves and
 * deletions take their targets from the boundary helpers, so a cluster is not split. The preedit
 * stays out of m_text and is merged only in display_text().
 */
#include "platform/scene/controls/edit_buffer.h"

#include <QTextBoundaryFinder>

int EditBuffer::grapheme_count(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString EditBuffer::first_graphemes(const QString& text, int count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        // A negative result means the text ran out before count was reached, so it is returned
        // whole.
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

bool EditBuffer::set_text(const QString& text)
{
    const QString next = accepted(text);
    m_preedit.clear();
    // The caret goes to the end and the composition is dropped even when the text turns out equal
    // and false is returned.
    m_caret = m_anchor = next.size();
    if (next == m_text)
        return false;
    m_text = next;
    return true;
}

void EditBuffer::set_max_length(int graphemes)
{
    m_max_length = qMax(0, graphemes);
    // Sends the stored text through set_text() again to cut it, which also moves the caret to the
    // end.
    if (m_max_length > 0 && length() > m_max_length)
        set_text(m_text);
}

void EditBuffer::set_caret(int position, bool extend)
{
    m_caret = snapped(position);
    if (!extend)
        m_anchor = m_caret;
}

QString EditBuffer::selected_text() const
{
    return m_text.mid(selection_start(), selection_end() - selection_start());
}

void EditBuffer::select_all()
{
    m_anchor = 0;
    m_caret = m_text.size();
}

bool EditBuffer::insert(const QString& typed)
{
    QString clean = flattened(typed);
    // The selection goes first so that its graphemes count as free room. With a limit of 5 and
    // "ell" selected in "hello", typing "abcd" leaves "ho", has room for 3 and gives "habco".
    const bool removed = delete_selection();
    if (m_max_length > 0)
        clean = first_graphemes(clean, m_max_length - length());
    // Nothing to insert can still mean a change, because the selection is already gone.
    if (clean.isEmpty())
        return removed;
    m_text.insert(m_caret, clean);
    // Inserted text can join its neighbour in one grapheme, for instance a letter placed before a
    // combining accent, so the computed end is snapped back to a boundary.
    m_caret = m_anchor = snapped(m_caret + int(clean.size()));
    return true;
}

bool EditBuffer::backspace()
{
    if (has_selection())
        return delete_selection();
    if (m_caret == 0)
        return false;
    const int from = previous_boundary(m_caret);
    m_text.remove(from, m_caret - from);
    m_caret = m_anchor = from;
    return true;
}

bool EditBuffer::delete_forward()
{
    if (has_selection())
        return delete_selection();
    if (m_caret >= m_text.size())
        return false;
    const int to = next_boundary(m_caret);
    m_text.remove(m_caret, to - m_caret);
    m_anchor = m_caret;
    return true;
}

bool EditBuffer::delete_selection()
{
    if (!has_selection())
        return false;
    const int from = selection_start();
    m_text.remove(from, selection_end() - from);
    m_caret = m_anchor = from;
    return true;
}

void EditBuffer::move_previous(bool extend)
{
    // Without extend a selection collapses to its near edge instead of moving one grapheme
    // further.
    if (has_selection() && !extend)
        set_caret(selection_start());
    else
        set_caret(previous_boundary(m_caret), extend);
}

void EditBuffer::move_next(bool extend)
{
    if (has_selection() && !extend)
        set_caret(selection_end());
    else
        set_caret(next_boundary(m_caret), extend);
}

void EditBuffer::move_line_start(bool extend)
{
    // At 0 the search is left out, since lastIndexOf() reads -1 as the last character. In "ab\ncd"
    // caret 4 finds the newline at 2 and moves to 3.
    const int newline = m_caret > 0 ? int(m_text.lastIndexOf(QChar('\n'), m_caret - 1)) : -1;
    set_caret(newline + 1, extend);
}

void EditBuffer::move_line_end(bool extend)
{
    const int newline = int(m_text.indexOf(QChar('\n'), m_caret));
    set_caret(newline < 0 ? int(m_text.size()) : newline, extend);
}

void EditBuffer::set_preedit(const QString& preedit, int caret_in_preedit)
{
    m_preedit = preedit;
    // A negative caret means the end of the composition, and larger values are clamped to its
    // size.
    m_preedit_caret = caret_in_preedit < 0 ? int(preedit.size()) : qMin(caret_in_preedit, int(preedit.size()));
}

QString EditBuffer::display_text() const
{
    if (m_preedit.isEmpty())
        return m_text;
    QString shown = m_text;
    shown.insert(m_caret, m_preedit);
    return shown;
}

QString EditBuffer::accepted(const QString& typed) const
{
    const QString clean = flattened(typed);
    return m_max_length > 0 ? first_graphemes(clean, m_max_length) : clean;
}

// Pasted text gets the same care as typed text: no control characters, and
// line breaks only where the field has lines.
QString EditBuffer::flattened(const QString& typed) const
{
    const QChar line_break = m_multi_line ? QChar('\n') : QChar(' ');
    QString out;
    out.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        // The carriage return of a CR LF pair is skipped and its line feed writes the break, so
        // the pair yields one break, not two.
        if (c == QChar('\r') && i + 1 < typed.size() && typed[i + 1] == QChar('\n'))
            continue;
        if (c == QChar('\r') || c == QChar('\n'))
            out += line_break;
        else if (c == QChar('\t'))
            out += m_multi_line ? c : QChar(' ');
        else if (c.category() != QChar::Other_Control)
            out += c;
    }
    return out;
}

int EditBuffer::previous_boundary(int position) const
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text);
    finder.setPosition(qBound(0, position, int(m_text.size())));
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? 0 : int(previous);
}

int EditBuffer::next_boundary(int position) const
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text);
    finder.setPosition(qBound(0, position, int(m_text.size())));
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? int(m_text.size()) : int(next);
}

// Clamps first, then goes back to the start of the cluster: in a text of one emoji with two UTF-16
// units, position 1 becomes 0 and position 9 becomes 2.
int EditBuffer::snapped(int position) const
{
    const int bounded = qBound(0, position, int(m_text.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text);
    finder.setPosition(bounded);
    if (finder.isAtBoundary())
        return bounded;
    return previous_boundary(bounded);
}
