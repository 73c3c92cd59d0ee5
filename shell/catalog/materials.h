#pragma once

#include "shell/catalog/dice_appearance.h"
#include "shell/catalog/material_palette.h"
#include "shell/catalog/theme_entry.h"

#include <QJsonObject>
#include <QString>

// The packaged catalogue of app themes and dice looks. Read on first use and
// kept for the run; while nothing usable has been read every call tries again.
class Materials {
public:
    Materials() = delete;

    static const QString DEFAULT_PATH;

    static QJsonObject catalogue();
    // The dice list for kind "dice", the themes list for every other kind.
    static QJsonObject find(const QString& kind, const QString& id);
    static MaterialPalette palette(const QString& id);
    static ThemeEntry theme(const QString& id);
    static DiceAppearance dice(const QString& id);

    // Tests read their own catalogue; the cache starts again empty.
    static void use_catalogue(const QString& path);
    static QString path();
};
