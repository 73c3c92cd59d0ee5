/*
 * Stores four margins and overrides the container's measuring and sorting hooks so that both take
 * them into account.
 */
#pragma once

#include "platform/scene/controls/container.h"

#include <QMarginsF>

// Children fill the container inside its margins.
class MarginContainer : public Container {
    Q_OBJECT

public:
    MarginContainer() = default;

    QMarginsF margins() const { return m_margins; }
    void set_margins(const QMarginsF& margins);
    void set_margins(double left, double top, double right, double bottom)
    {
        set_margins(QMarginsF(left, top, right, bottom));
    }
    // Ends, through the four-number form, in the QMarginsF overload, whose check for unchanged
    // margins thus covers it too.
    void set_margin_all(double margin) { set_margins(margin, margin, margin, margin); }


protected:
    void sort_event() override;
    QSizeF measure_minimum() const override;

private:
    QMarginsF m_margins;
};
