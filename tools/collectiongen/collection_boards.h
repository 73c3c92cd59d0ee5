#pragma once

#include <QImage>
#include <QString>

// The three pictures of each collection board: the Snakes board's table (its
// carved frame and cell bed), the surface the match lies on, and the square
// preview of the board on its table. The same on every run; a null image for
// an id that is not a collection board.
class CollectionBoards {
public:
    CollectionBoards() = delete;

    // The table covers board units 8..792: as many pixels as the board shows
    // on a 1080-pixel-wide screen.
    static constexpr int TABLE_SIDE = 1080;
    static constexpr double TABLE_DENSITY = TABLE_SIDE / 784.0;
    static constexpr int SURFACE_WIDTH = 540;
    static constexpr int SURFACE_HEIGHT = 960;
    static constexpr int PREVIEW_SIDE = 512;

    static QImage snakes(const QString& id);
    static QImage surface(const QString& id);
    static QImage preview(const QString& id);
};
