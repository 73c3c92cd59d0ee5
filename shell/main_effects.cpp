/*
 * Throws short-lived sparks with emit_burst, moves and ages them in step_effects, and paints those
 * left, with the previewed route, in draw_effects.
 */
#include "shell/main.h"

#include "art/art_color.h"
#include "platform/draw/painter.h"
#include "shell/effects_overlay.h"

#include <algorithm>
#include <cmath>

void Main::emit_burst(QPointF at, const QColor& color, int count)
{
    if (reduced_motion || count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        // The angle lies between -pi and 0 and y grows downwards, so sparks start upwards;
        // step_effects then pulls them down.
        const double angle = -M_PI * rng.generateDouble();
        const double speed = 25 + 85 * rng.generateDouble();
        BurstParticle spark;
        spark.at = at;
        spark.velocity = QPointF(std::cos(angle), std::sin(angle)) * speed;
        spark.life = SPARK_LIFE;
        spark.color = color;
        spark.size = 1.5 + 2.0 * rng.generateDouble();
        effects.push_back(spark);
    }
}

void Main::step_effects(double delta)
{
    if (effects.empty())
        return;
    // Backwards, so that erasing a spark does not skip the one after it.
    for (int i = int(effects.size()) - 1; i >= 0; --i) {
        BurstParticle& spark = effects[size_t(i)];
        spark.life -= delta;
        spark.at += spark.velocity * delta;
        spark.velocity.ry() += 170 * delta;
        if (spark.life <= 0)
            effects.erase(effects.begin() + i);
    }
    // Also runs when the last spark has just died, so that it gets wiped from the overlay.
    if (effects_overlay())
        effects_overlay()->queue_redraw();
}

void Main::draw_effects(Painter& painter)
{
    if (route.size() >= 2) {
        const QColor line = QColor::fromRgbF(1.0, 0.96, 0.76, 0.8);
        painter.draw_polyline(QPolygonF(route), line, 3, true);
        painter.draw_circle(route.last(), 10, ArtColor::at_alpha(line, 0.25));
    }
    for (const BurstParticle& spark : effects)
        painter.draw_circle(spark.at, spark.size, ArtColor::at_alpha(spark.color, std::clamp(spark.life / SPARK_LIFE, 0.0, 1.0)));
}
