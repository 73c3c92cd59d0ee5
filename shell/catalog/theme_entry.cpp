/*
 * Copies a theme between JSON and plain strings without parsing the colours, so the text survives
 * unchanged.
 */
#include "shell/catalog/theme_entry.h"

ThemeEntry ThemeEntry::from_json(const QJsonObject& json)
{
    ThemeEntry t;
    t.id = json.value("id").toString();
    t.bg = json.value("bg").toString();
    t.surface = json.value("surface").toString();
    t.ink = json.value("ink").toString();
    t.muted = json.value("muted").toString();
    t.accent = json.value("accent").toString();
    t.edge = json.value("edge").toString();
    t.material = json.value("material").toString();
    return t;
}

QJsonObject ThemeEntry::to_json() const
{
    QJsonObject out;
    const std::pair<const char*, const QString*> keys[] = {
        { "id", &id }, { "bg", &bg }, { "surface", &surface }, { "ink", &ink },
        { "muted", &muted }, { "accent", &accent }, { "edge", &edge }, { "material", &material },
    };
    for (const auto& [key, value] : keys) {
        // An empty field stands for a missing key: from_json() reads an absent value as empty, and
        // leaving it out here keeps the written entry as sparse as the one read.
        if (!value->isEmpty())
            out.insert(key, *value);
    }
    return out;
}
