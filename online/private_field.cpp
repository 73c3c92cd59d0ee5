/*
 * Narrows what a line edit gives away: the input method gets hints marking the text as sensitive
 * and empty answers about its content, and Ctrl+C and Ctrl+X are handled here without reaching the
 * base class.
 */
#include "online/private_field.h"

#include "platform/scene/input_event.h"

Qt::InputMethodHints PrivateField::input_method_hints() const
{
    return LineEdit::input_method_hints() | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
}

QVariant PrivateField::input_method_query(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection:
    case Qt::ImTextBeforeCursor:
    case Qt::ImTextAfterCursor:
        return QString();
    default:
        return LineEdit::input_method_query(query);
    }
}

bool PrivateField::edit_key(InputEvent& event, bool shift, bool control)
{
    if (control && event.key() == Qt::Key_C)
        return true;
    // Cut comes down to deleting the selection, and only in an editable field; nothing is copied.
    if (control && event.key() == Qt::Key_X) {
        if (is_editable())
            edited(buffer().delete_selection());
        return true;
    }
    return LineEdit::edit_key(event, shift, control);
}
