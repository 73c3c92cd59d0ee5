/*
 * A control whose only state of its own is a colour, white unless given, also reachable as a Qt
 * property.
 */
#pragma once

#include "platform/scene/controls/control.h"

#include <QColor>

// A plain rectangle of one colour.
class ColorRect : public Control {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE set_color)

public:
    explicit ColorRect(const QColor& color = Qt::white);

    QColor color() const { return m_color; }
    void set_color(const QColor& color);

    void draw(Painter& painter) override;

private:
    QColor m_color;
};
