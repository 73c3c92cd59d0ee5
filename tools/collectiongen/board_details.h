#pragma once

#include <QImage>
#include <QString>

// The Snakes board's detail pictures: three carved cell tiles (walnut, honey,
// ivory), each covering one 72-unit cell, and three jewelled snake heads
// (emerald, copper, ivory), snout up over a 40-unit square. The same on every
// run; a null image for an id that is not a detail.
class BoardDetails {
public:
    BoardDetails() = delete;

    static constexpr int CELL_SIDE = 144;
    static constexpr int HEAD_SIDE = 96;

    static QImage make(const QString& id);
};
