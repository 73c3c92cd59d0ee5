#pragma once

#include "platform/scene/controls/container.h"

// Children in rows of a fixed number of columns, filled left to right. A
// column is as wide as its widest child and a row as tall as its tallest;
// columns or rows holding a child that expands share the room left over.
class GridContainer : public Container {
    Q_OBJECT

public:
    explicit GridContainer(int columns = 1);

    int columns() const { return m_columns; }
    void set_columns(int columns);
    double h_separation() const { return m_h_separation; }
    void set_h_separation(double separation);
    double v_separation() const { return m_v_separation; }
    void set_v_separation(double separation);


protected:
    void sort_event() override;
    QSizeF measure_minimum() const override;

private:
    struct Tracks {
        QList<double> widths;
        QList<double> heights;
        QList<bool> expand_columns;
        QList<bool> expand_rows;
    };
    Tracks measure(const QList<Control*>& children) const;

    int m_columns;
    double m_h_separation = 4;
    double m_v_separation = 4;
};
