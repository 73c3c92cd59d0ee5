#pragma once

#include "shell/catalog/app_fonts.h"

#include <QFont>
#include <QString>

// What the opening intro takes from the app when it starts.
struct IntroSettings {
    bool reduced_motion = false;
    QFont font = AppFonts::regular();
    QFont bold = AppFonts::bold();
    // Packaged picture of the brand mark; without it the intro draws its own.
    QString brand_mark = QStringLiteral("brand-mark.png");
};
