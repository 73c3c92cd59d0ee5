#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>

// The six colours and the surface finish of one app theme, every missing value
// already given its default. A value: each reader owns its copy.
struct MaterialPalette {
    static const QColor FALLBACK;
    static const QString FALLBACK_MATERIAL;

    QColor bg = FALLBACK;
    QColor surface = FALLBACK;
    QColor ink = FALLBACK;
    QColor muted = FALLBACK;
    QColor accent = FALLBACK;
    QColor edge = FALLBACK;
    QString material = FALLBACK_MATERIAL;

    static MaterialPalette from_entry(const QJsonObject& entry);

    bool operator==(const MaterialPalette&) const = default;
};
