#pragma once

#include "shell/app_fonts.h"

#include <QFont>

// What the opening intro takes from the app when it starts.
struct IntroSettings {
    bool reduced_motion = false;
    QFont font = AppFonts::regular();
    QFont bold = AppFonts::bold();
};
