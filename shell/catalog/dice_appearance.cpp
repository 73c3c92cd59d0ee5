/*
 * Converts a dice skin between catalogue JSON and typed values. Reading starts from a
 * default-constructed look and replaces only what the entry gives in usable form, so a partial
 * entry still yields a complete die.
 */
#include "shell/catalog/dice_appearance.h"

#include "shell/catalog/hex_color.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

DiceAppearance DiceAppearance::from_json(const QJsonObject& json)
{
    DiceAppearance d;
    d.id = json.value("id").toString();
    d.body = HexColor::parse(json.value("body").toString(), d.body);
    d.edge = HexColor::parse(json.value("edge").toString(), d.edge);
    d.pips = HexColor::parse(json.value("pips").toString(), d.pips);
    // The current default doubles as the fallback for a missing or non-numeric value. The number
    // is kept unclamped, so to_json() writes back what was read.
    const double roughness = json.value("roughness").toDouble(d.roughness);
    if (std::isfinite(roughness))
        d.roughness = roughness;
    const double roundness = json.value("roundness").toDouble(d.roundness);
    if (std::isfinite(roundness))
        d.roundness = roundness;
    if (json.value("material").isString())
        d.material = json.value("material").toString();
    if (json.value("pattern").isString())
        d.pattern = json.value("pattern").toString();
    return d;
}

QJsonObject DiceAppearance::to_json() const
{
    return {
        { "id", id }, { "body", "#" + HexColor::text(body) }, { "edge", "#" + HexColor::text(edge) },
        { "pips", "#" + HexColor::text(pips) }, { "roughness", roughness }, { "roundness", roundness },
        { "material", material }, { "pattern", pattern },
    };
}

bool DiceAppearance::is_metallic() const
{
    static const QStringList metals { "metal", "gold", "silver", "copper", "titanium" };
    return metals.contains(material);
}

// Limits roughness on reading it only, leaving the field alone: 0.05 gives 0.1 and 1.0 gives 0.9.
double DiceAppearance::clamped_roughness() const { return std::clamp(roughness, MIN_ROUGHNESS, MAX_ROUGHNESS); }
