#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// Deterministic noise and the natural surfaces made of it: wood, stone,
// velvet and glass, each from three tones of one colour.
class Grain {
public:
    Grain() = delete;

    enum class Kind { Wood, Stone, Velvet, Glass };
    struct Surface {
        Kind kind = Kind::Wood;
        QColor dark;
        QColor mid;
        QColor light;
        int seed = 1;
        // Pixels per unit of the pattern: the same surface at twice the scale
        // shows the same figure twice as large.
        double scale = 1.0;
    };

    static double hash(int x, int y, int seed);
    static double noise(double x, double y, int seed);
    static double fbm(double x, double y, int seed, int octaves = 5);
    static QColor mix(const QColor& a, const QColor& b, double t);
    static QColor lighten(const QColor& c, double k);
    static QColor darken(const QColor& c, double k);
    static QColor at_alpha(QColor c, double alpha);

    static QColor at(const Surface& surface, double x, double y);
    static QImage image(QSize size, const Surface& surface);
};
