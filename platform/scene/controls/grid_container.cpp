/*
 * Lays children out as a table: measure() folds them into column widths and row heights,
 * measure_minimum() adds these up, and sort_event() spreads them over the actual size and places
 * the children. Child i belongs to column i % m_columns and row i / m_columns both when measured
 * and when placed, so the two must see the same order. m_columns is kept at 1 or more, which these
 * divisions rely on.
 */
#include "platform/scene/controls/grid_container.h"

#include "platform/scene/controls/box_layout.h"

#include <numeric>

GridContainer::GridContainer(int columns) : m_columns(qMax(1, columns)) { }

void GridContainer::set_columns(int columns)
{
    columns = qMax(1, columns);
    if (m_columns == columns)
        return;
    m_columns = columns;
    contents_changed();
}

void GridContainer::set_h_separation(double separation)
{
    m_h_separation = separation;
    contents_changed();
}

void GridContainer::set_v_separation(double separation)
{
    m_v_separation = separation;
    contents_changed();
}

GridContainer::Tracks GridContainer::measure(const QList<Control*>& children) const
{
    Tracks tracks;
    // With fewer children than columns there are only as many tracks as children, so unused
    // columns add no separation. Rows are rounded up: 5 children in 3 columns make (5 + 2) / 3 = 2
    // rows.
    const int columns = qMin(m_columns, int(children.size()));
    const int rows = columns > 0 ? (int(children.size()) + columns - 1) / columns : 0;
    tracks.widths.fill(0, columns);
    tracks.expand_columns.fill(false, columns);
    tracks.heights.fill(0, rows);
    tracks.expand_rows.fill(false, rows);
    for (int i = 0; i < children.size(); ++i) {
        const int column = i % m_columns;
        const int row = i / m_columns;
        const QSizeF least = least_size(children[i]);
        tracks.widths[column] = qMax(tracks.widths[column], least.width());
        tracks.heights[row] = qMax(tracks.heights[row], least.height());
        tracks.expand_columns[column] = tracks.expand_columns[column] || (children[i]->h_size_flags() & SIZE_EXPAND);
        tracks.expand_rows[row] = tracks.expand_rows[row] || (children[i]->v_size_flags() & SIZE_EXPAND);
    }
    return tracks;
}

QSizeF GridContainer::measure_minimum() const
{
    const Tracks tracks = measure(sorted_children());
    // Without tracks the number of gaps below would come out as -1.
    if (tracks.widths.isEmpty())
        return QSizeF(0, 0);
    // Gaps lie only between tracks: widths of 30 and 50 with a separation of 4 need 84.
    const double width = std::accumulate(tracks.widths.begin(), tracks.widths.end(), 0.0)
        + m_h_separation * double(tracks.widths.size() - 1);
    const double height = std::accumulate(tracks.heights.begin(), tracks.heights.end(), 0.0)
        + m_v_separation * double(tracks.heights.size() - 1);
    return QSizeF(width, height);
}

void GridContainer::sort_event()
{
    const QList<Control*> children = sorted_children();
    // Measures the very list that is placed below, so that x and y have an entry for the column
    // and row of each child.
    const Tracks tracks = measure(children);
    QList<BoxLayout::Item> columns;
    for (int c = 0; c < tracks.widths.size(); ++c)
        columns.append({tracks.widths[c], tracks.expand_columns[c], 1});
    QList<BoxLayout::Item> rows;
    for (int r = 0; r < tracks.heights.size(); ++r)
        rows.append({tracks.heights[r], tracks.expand_rows[r], 1});
    const auto x = BoxLayout::fit(columns, size().width(), m_h_separation, BoxLayout::ALIGNMENT_BEGIN);
    const auto y = BoxLayout::fit(rows, size().height(), m_v_separation, BoxLayout::ALIGNMENT_BEGIN);
    for (int i = 0; i < children.size(); ++i) {
        const auto& column = x[i % m_columns];
        const auto& row = y[i / m_columns];
        fit_child_in_rect(children[i], QRectF(column.offset, row.offset, column.length, row.length));
    }
}
