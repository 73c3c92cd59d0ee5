#pragma once

#include <QFont>
#include <QString>

// The three weights of the app's font family, loaded into the font database
// the first time each is asked for.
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
    // Empty when the file could not be loaded; the fonts then fall back to the
    // platform's default family.
    static QString family(const QString& path);
    static QFont board_numbers(int pixel_size = 16);
};
