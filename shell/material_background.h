#pragma once

#include "platform/scene/controls/control.h"
#include "shell/catalog/material_palette.h"

#include <QImage>
#include <QString>

class QPainter;

// The backdrop of a screen in a theme's colours: a soft vertical glow, a faint
// wood photograph in the classic theme, the pattern of the theme's material and
// a thin rim. Takes no pointer input; redraws only when its theme, wood flag or
// size changes.
class MaterialBackground : public Control {
    Q_OBJECT

public:
    static const QString WOOD_PHOTO_PATH;
    static constexpr int GLOW_BANDS = 24;

    MaterialBackground();

    QString theme_id() const { return theme_id_; }
    void set_theme_id(const QString& id);
    bool match_wood() const { return match_wood_; }
    void set_match_wood(bool on);

    // The palette drawn: the theme's, with wood as its material for a classic match backdrop.
    MaterialPalette drawn_palette() const;
    bool shows_photo() const;
    void paint_background(QPainter& p, double w, double h);
    void draw(Painter& painter) override;
    // Only the material's pattern, in its detail colours.
    static void draw_pattern(QPainter& p, const MaterialPalette& palette, double w, double h);

protected:
    void resize_event() override { queue_redraw(); }

private:
    QString theme_id_ = QStringLiteral("theme_classic");
    bool match_wood_ = false;
};
