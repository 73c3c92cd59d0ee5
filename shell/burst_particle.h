#pragma once

#include <QColor>
#include <QPointF>

// One spark of a burst over the board, in the root's units.
struct BurstParticle {
    QPointF at;
    QPointF velocity;
    double life = 0.7;
    QColor color;
    double size = 2.5;
};
