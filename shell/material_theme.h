#pragma once

#include "shell/catalog/material_palette.h"

#include <QColor>
#include <QString>
#include <memory>

class Main;
class Node;
class StyleBoxFlat;
class TextureRect;

// Recolours screens built in the classic design colours for the app theme in
// use: maps each design colour to a palette role, makes the themed button
// skins, and walks a finished tree by exact colours and by the marks the
// builders left. Confirmation panels keep their walnut finish.
class MaterialTheme {
public:
    MaterialTheme() = delete;

    static const QColor CONTRAST_DARK;
    static const QColor CONTRAST_LIGHT;
    static const QColor ERROR_TEXT;
    static const QColor ERROR_TEXT_ON_LIGHT;

    static QColor colorize(const QColor& color, const MaterialPalette& palette);
    static QColor contrast(const MaterialPalette& palette);
    static std::shared_ptr<StyleBoxFlat> button(bool primary, const QString& state, const MaterialPalette& palette);
    static void apply(Node* node, const QString& id, Main* host);
    static void confirmation_surface(Node* panel, Main* host);

    static double plain_luminance(const QColor& color);
    static double relative_luminance(const QColor& color);

private:
    static void finish_board_picture(TextureRect* picture, const QString& path, const QString& id);
    static void apply_to_control(Node* node, const QString& id, Main* host, const MaterialPalette& palette);
    static void recolor_marked_skin(const std::shared_ptr<StyleBoxFlat>& box, const MaterialPalette& palette);
};
