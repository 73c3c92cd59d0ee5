#pragma once

#include "platform/scene/controls/control.h"

// A control that places its children. Placement is queued whenever a child is
// added, removed, reordered, shown, hidden or changes its minimum size, and
// runs once before the frame is drawn; a resize places the children at once.
class Container : public Control {
    Q_OBJECT

public:
    Container();

    // Cached until a child or a setting changes.
    QSizeF minimum_size_hint() const final;

    void queue_sort();
    // Places the children now if a placement is queued.
    void sort_now();

    // The visible controls placed by the container, in order.
    QList<Control*> sorted_children() const;
    // The child's minimum size, never negative.
    static QSizeF least_size(const Control* child);
    // Places a child in the rectangle by its size flags on both axes.
    static void fit_child_in_rect(Control* child, const QRectF& rect);

signals:
    void sort_children();

protected:
    virtual void sort_event() = 0;
    virtual QSizeF measure_minimum() const = 0;

    void child_entered(Node* child) override;
    void child_exited(Node* child) override;
    void order_changed() override;
    void resize_event() override;
    void ready() override;
    void contents_changed();

private:
    void watch(Control* child);

    bool m_sort_queued = false;
    mutable bool m_minimum_known = false;
    mutable QSizeF m_minimum;
};
