#pragma once

#include <QPointF>
#include <QString>
#include <Qt>

// One input event in design units. Mouse and touch arrive as the same pointer
// events; positions are in scene coordinates, and local_position() is set to
// the receiving control's own coordinates while a control handles the event.
class InputEvent {
public:
    enum class Type {
        PointerPress,
        PointerMove,
        PointerRelease,
        Wheel,
        KeyPress,
        KeyRelease,
        Text,
        Composition,
    };

    static InputEvent pointer_press(QPointF position, Qt::MouseButton button = Qt::LeftButton);
    static InputEvent pointer_move(QPointF position, Qt::MouseButtons buttons = Qt::NoButton);
    static InputEvent pointer_release(QPointF position, Qt::MouseButton button = Qt::LeftButton);
    static InputEvent wheel(QPointF position, QPointF angle_delta);
    static InputEvent key_press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {},
        bool auto_repeat = false);
    static InputEvent key_release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Committed text (typed characters or the input method's commit).
    static InputEvent text_input(const QString& text);
    // The input method's composition: preedit shown under the caret, and any text
    // committed with it; replace_from/replace_length select committed text it replaces.
    static InputEvent composition(const QString& preedit, const QString& commit = {}, int cursor = -1,
        int replace_from = 0, int replace_length = 0);

    Type type() const { return type_; }
    bool is_pointer() const;
    bool is_pointer_press() const { return type_ == Type::PointerPress; }
    bool is_pointer_release() const { return type_ == Type::PointerRelease; }
    bool is_pointer_move() const { return type_ == Type::PointerMove; }
    bool is_key() const { return type_ == Type::KeyPress || type_ == Type::KeyRelease; }
    bool is_key_press() const { return type_ == Type::KeyPress; }

    QPointF position() const { return position_; }
    void set_position(QPointF position) { position_ = position; }
    QPointF local_position() const { return local_position_; }
    void set_local_position(QPointF position) { local_position_ = position; }
    Qt::MouseButton button() const { return button_; }
    Qt::MouseButtons buttons() const { return buttons_; }
    void set_buttons(Qt::MouseButtons buttons) { buttons_ = buttons; }
    QPointF wheel_delta() const { return wheel_delta_; }

    int key() const { return key_; }
    Qt::KeyboardModifiers modifiers() const { return modifiers_; }
    bool is_echo() const { return auto_repeat_; }
    QString text() const { return text_; }
    QString preedit() const { return preedit_; }
    int preedit_cursor() const { return preedit_cursor_; }
    int replace_from() const { return replace_from_; }
    int replace_length() const { return replace_length_; }

    void accept() { accepted_ = true; }
    void ignore() { accepted_ = false; }
    bool is_accepted() const { return accepted_; }

private:
    Type type_ = Type::PointerMove;
    QPointF position_;
    QPointF local_position_;
    Qt::MouseButton button_ = Qt::NoButton;
    Qt::MouseButtons buttons_ = Qt::NoButton;
    QPointF wheel_delta_;
    int key_ = 0;
    Qt::KeyboardModifiers modifiers_ = Qt::NoModifier;
    bool auto_repeat_ = false;
    QString text_;
    QString preedit_;
    int preedit_cursor_ = -1;
    int replace_from_ = 0;
    int replace_length_ = 0;
    bool accepted_ = false;
};
