#pragma once

#include <QColor>

// A straight (not premultiplied) colour in floats. As a multiply its red, green
// and blue may exceed 1 to brighten a texture; alpha stays within 0..1.
struct MeshColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static MeshColor from(const QColor& color)
    {
        return {float(color.redF()), float(color.greenF()), float(color.blueF()), float(color.alphaF())};
    }
    static MeshColor grey(float level, float alpha = 1.0f) { return {level, level, level, alpha}; }

    MeshColor operator*(const MeshColor& other) const
    {
        return {r * other.r, g * other.g, b * other.b, a * other.a};
    }
    bool operator==(const MeshColor&) const = default;
};
