#pragma once

#include "platform/scene/controls/control.h"

#include <QColor>

// The carved frame of an entrance card: two rounded outlines, a rosette in
// each corner and a row of small diamonds along the top and bottom edges.
class EntranceBorder : public Control {
    Q_OBJECT

public:
    static const QColor DEFAULT_ACCENT;

    EntranceBorder();

    QColor accent() const { return m_accent; }
    void set_accent(const QColor& accent);

    void draw(Painter& painter) override;

protected:
    void resize_event() override { queue_redraw(); }

private:
    QColor m_accent = DEFAULT_ACCENT;
};
