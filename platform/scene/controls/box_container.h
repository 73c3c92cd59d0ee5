#pragma once

#include "platform/scene/controls/box_layout.h"
#include "platform/scene/controls/container.h"

// Children one after another, down (vertical) or across (horizontal), with a
// separation between them. Children that expand share the room left over by
// their stretch ratio; without any, the alignment places the group.
class BoxContainer : public Container {
    Q_OBJECT

public:
    enum class Orientation { Vertical, Horizontal };

    explicit BoxContainer(Orientation orientation = Orientation::Vertical);

    Orientation orientation() const { return m_orientation; }
    void set_orientation(Orientation orientation);
    bool is_vertical() const { return m_orientation == Orientation::Vertical; }
    double separation() const { return m_separation; }
    void set_separation(double separation);
    BoxLayout::Alignment alignment() const { return m_alignment; }
    void set_alignment(BoxLayout::Alignment alignment);
    // A horizontal box that runs from the right: the first child on the right
    // edge, and "begin" alignment on the right, as a Persian row reads.
    bool is_right_to_left() const { return m_right_to_left; }
    void set_right_to_left(bool right_to_left);


protected:
    void sort_event() override;
    QSizeF measure_minimum() const override;

private:
    bool m_right_to_left = false;
    Orientation m_orientation;
    double m_separation = 4;
    BoxLayout::Alignment m_alignment = BoxLayout::ALIGNMENT_BEGIN;
};
