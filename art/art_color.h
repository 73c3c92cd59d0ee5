#pragma once

#include <QColor>
#include <QString>

// Colour arithmetic shared by the drawn pieces: darkening scales red, green and
// blue toward black, lightening moves them toward white, both keep alpha;
// mixing blends all four channels.
class ArtColor {
public:
    ArtColor() = delete;

    static QColor darken(const QColor& colour, double k);
    static QColor lighten(const QColor& colour, double k);
    static QColor mix(const QColor& from, const QColor& to, double weight);
    static QColor at_alpha(const QColor& colour, double alpha);
    // Six or eight hex digits, with or without "#"; anything else gives the fallback.
    static QColor hex(const QString& text, const QColor& fallback = Qt::black);
    static QString hex6(const QColor& colour);
    static QString hex8(const QColor& colour);
};
