#pragma once

#include <QFont>
#include <QString>

// The three weights of the app's font family, as asset paths, and the faces
// made from them.
class AppFonts {
public:
    AppFonts() = delete;

    static const QString REGULAR;
    static const QString SEMIBOLD;
    static const QString BOLD;
    static constexpr double BOARD_NUMBER_SPACING = -2;

    static QFont font(const QString& path, int pixel_size = 16);
    static QFont regular(int pixel_size = 16);
    static QFont semibold(int pixel_size = 16);
    static QFont bold(int pixel_size = 16);
    // Empty when the file could not be loaded; its faces are then the default font.
    static QString family(const QString& path);
    static QFont board_numbers(int pixel_size = 16);
};
