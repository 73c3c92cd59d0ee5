#pragma once

#include "platform/scene/controls/line_edit.h"

// A field for a secret the player must see while typing (a one-time code)
// or must not see (a password): its text never leaves it, neither to the
// clipboard nor to the input method's memory.
class PrivateField : public LineEdit {
    Q_OBJECT

public:
    PrivateField() = default;

    Qt::InputMethodHints input_method_hints() const override;
    QVariant input_method_query(Qt::InputMethodQuery query) const override;

protected:
    bool edit_key(InputEvent& event, bool shift, bool control) override;
};
