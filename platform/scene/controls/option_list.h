#pragma once

#include "platform/scene/controls/control.h"

#include <QStringList>

// The pop-up list of an OptionButton. It covers the whole layer it lies on so
// that a press outside its panel closes it; the rows sit in panel_rect(). Skins
// "panel" and "hover"; colours "font_color", "font_hover_color" and
// "font_selected_color", "font_disabled_color".
class OptionList : public Control {
    Q_OBJECT

public:
    OptionList();

    void set_items(const QStringList& items, int selected);
    // Rows that are shown muted and cannot be chosen.
    void set_disabled_rows(const QList<bool>& disabled);
    bool row_disabled(int row) const { return row >= 0 && row < m_disabled.size() && m_disabled[row]; }
    const QStringList& items() const { return m_items; }
    int selected() const { return m_selected; }
    int hovered_row() const { return m_hovered; }
    double scroll_offset() const { return m_offset; }

    QRectF panel_rect() const { return m_panel; }
    // Places the panel next to the anchor (the button, in this list's units):
    // below it when there is room, else above, always inside the list.
    void place_near(const QRectF& anchor, double least_width);
    double row_height() const;
    QRectF row_rect(int row) const;
    int row_at(QPointF local_point) const;

    QFont font() const;
    void draw(Painter& painter) override;
    void gui_input(InputEvent& event) override;

signals:
    void item_chosen(int index);
    void dismissed();

private:
    QRectF rows_area() const;
    void set_hovered(int row);
    void scroll_rows(double by);
    void drag_rows(double y);
    void pointer_event(InputEvent& event);
    void key_event(InputEvent& event);

    QStringList m_items;
    QList<bool> m_disabled;
    int m_selected = -1;
    int m_hovered = -1;
    int m_press_row = -1;
    double m_offset = 0;
    double m_press_y = 0;
    bool m_dragged = false;
    QRectF m_panel;
};
