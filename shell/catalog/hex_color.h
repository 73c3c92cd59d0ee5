#pragma once

#include <QColor>
#include <QString>

// Colours as the game writes them: six hex digits, or eight with alpha last,
// with or without a leading "#"; lower case when the game writes the text.
class HexColor {
public:
    HexColor() = delete;

    static QColor parse(const QString& text, const QColor& fallback);
    static QString text(const QColor& color);
};
