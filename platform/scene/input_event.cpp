/*
 * Builds input events through one factory per kind, each filling only the fields that kind uses
 * and leaving the rest at their defaults. Events start out not accepted; InputRouter passes them
 * along until a handler accepts them.
 */
#include "platform/scene/input_event.h"

InputEvent InputEvent::pointer_press(QPointF position, Qt::MouseButton button)
{
    InputEvent e;
    e.type_ = Type::PointerPress;
    // The local position starts as the scene position; InputRouter replaces it for each control it
    // sends the event to.
    e.position_ = e.local_position_ = position;
    e.button_ = button;
    e.buttons_ = button;
    return e;
}

InputEvent InputEvent::pointer_move(QPointF position, Qt::MouseButtons buttons)
{
    InputEvent e;
    e.type_ = Type::PointerMove;
    e.position_ = e.local_position_ = position;
    e.buttons_ = buttons;
    return e;
}

// buttons() stays NoButton here, so a handler finds the released button in button().
InputEvent InputEvent::pointer_release(QPointF position, Qt::MouseButton button)
{
    InputEvent e;
    e.type_ = Type::PointerRelease;
    e.position_ = e.local_position_ = position;
    e.button_ = button;
    return e;
}

InputEvent InputEvent::wheel(QPointF position, QPointF angle_delta)
{
    InputEvent e;
    e.type_ = Type::Wheel;
    e.position_ = e.local_position_ = position;
    e.wheel_delta_ = angle_delta;
    return e;
}

InputEvent InputEvent::key_press(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool auto_repeat)
{
    InputEvent e;
    e.type_ = Type::KeyPress;
    e.key_ = key;
    e.modifiers_ = modifiers;
    e.text_ = text;
    e.auto_repeat_ = auto_repeat;
    return e;
}

InputEvent InputEvent::key_release(int key, Qt::KeyboardModifiers modifiers)
{
    InputEvent e;
    e.type_ = Type::KeyRelease;
    e.key_ = key;
    e.modifiers_ = modifiers;
    return e;
}

InputEvent InputEvent::text_input(const QString& text)
{
    InputEvent e;
    e.type_ = Type::Text;
    e.text_ = text;
    return e;
}

InputEvent InputEvent::composition(const QString& preedit, const QString& commit, int cursor, int replace_from,
    int replace_length)
{
    InputEvent e;
    e.type_ = Type::Composition;
    e.preedit_ = preedit;
    e.text_ = commit;
    // A negative cursor means the end of the preedit: a preedit of 4 UTF-16 units gives 4.
    e.preedit_cursor_ = cursor < 0 ? int(preedit.size()) : cursor;
    e.replace_from_ = replace_from;
    e.replace_length_ = replace_length;
    return e;
}

// The wheel counts as a pointer event, so it is routed by position and not to the focused control.
bool InputEvent::is_pointer() const
{
    return type_ == Type::PointerPress || type_ == Type::PointerMove || type_ == Type::PointerRelease
        || type_ == Type::Wheel;
}
