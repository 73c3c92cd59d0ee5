#pragma once

#include "platform/scene/controls/panel.h"

#include <QColor>
#include <QString>

class Label;
class Main;

// A short note under a seat card: two lines at most, cut with an ellipsis,
// never in the way of a tap.
class SeatBubble : public Panel {
    Q_OBJECT

public:
    static constexpr double HEIGHT = 52;
    static constexpr double RADIUS = 14;
    static constexpr double BORDER = 2;
    static constexpr double LABEL_INSET = 8;

    explicit SeatBubble(Main* host);

    QString text() const;
    void set_text(const QString& text);
    // The border in the seat's colour; the fill stays the kit's dark panel.
    void set_seat_color(const QColor& colour);
    QColor seat_color() const { return m_seat_color; }
    Label* label() const { return m_label; }

protected:
    void resize_event() override;

private:
    Main* m_host = nullptr;
    Label* m_label = nullptr;
    QColor m_seat_color;
};
