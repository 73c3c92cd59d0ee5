/*
 * Reads a theme entry into a palette of real colours, giving a missing or malformed colour
 * FALLBACK.
 */
#include "shell/catalog/material_palette.h"

#include "shell/catalog/hex_color.h"

const QColor MaterialPalette::FALLBACK(0x17, 0x26, 0x20);
const QString MaterialPalette::FALLBACK_MATERIAL = QStringLiteral("wood");

MaterialPalette MaterialPalette::from_entry(const QJsonObject& entry)
{
    MaterialPalette p;
    // Pairs each key with the field of p it fills, so one loop handles them all; a new colour
    // needs a row here.
    const std::pair<const char*, QColor*> colours[] = {
        { "bg", &p.bg }, { "surface", &p.surface }, { "ink", &p.ink },
        { "muted", &p.muted }, { "accent", &p.accent }, { "edge", &p.edge },
    };
    for (const auto& [key, colour] : colours)
        *colour = HexColor::parse(entry.value(key).toString(), FALLBACK);
    const QJsonValue material = entry.value("material");
    if (material.isString())
        p.material = material.toString();
    return p;
}
