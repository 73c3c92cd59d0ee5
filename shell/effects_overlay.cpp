/*
 * Passes each draw to the function given at construction; an empty one draws nothing.
 */
#include "shell/effects_overlay.h"

EffectsOverlay::EffectsOverlay(std::function<void(Painter&)> painter)
    : painter_(std::move(painter))
{
    set_name(QStringLiteral("Effects"));
}

void EffectsOverlay::draw(Painter& painter)
{
    if (painter_)
        painter_(painter);
}
