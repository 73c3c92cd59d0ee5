#pragma once

#include "platform/scene/controls/button.h"

// A toggle button drawn as a box with a tick beside its text, the box on the
// side where the text starts (the right for Persian). Colours "check_color"
// (the box when ticked) and "check_mark_color" besides the button's.
class CheckBox : public Button {
    Q_OBJECT

public:
    explicit CheckBox(const QString& text = {});

    bool is_checked() const { return is_pressed(); }
    void set_checked(bool checked) { set_pressed(checked); }

    QRectF box_rect() const;
    QSizeF minimum_size_hint() const override;
    void draw(Painter& painter) override;

protected:
    QRectF text_rect() const override;

private:
    double box_size() const;
    bool box_on_right() const;
    QRectF inner_rect() const;
};
