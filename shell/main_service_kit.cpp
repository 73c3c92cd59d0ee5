/*
 * Gives other parts of the interface access to the current theme and to preview controls, and
 * decides how a freshly loaded board picture is themed.
 */
#include "shell/main.h"

#include "shell/bundle_preview.h"
#include "shell/cosmetic_preview.h"
#include "shell/material_board.h"
#include "shell/material_theme.h"
#include "platform/scene/controls/texture_rect.h"

void Main::theme_pass(Node* node) { MaterialTheme::apply(node, app_theme, this); }

QColor Main::contrast_ink() const { return MaterialTheme::contrast(material_palette); }

Control* Main::cosmetic_preview(const QString& kind, const QString& item_id) const
{
    // The new control is given no parent here, so placing it in the scene is left to the caller.
    auto* made = new CosmeticPreview;
    made->kind = kind;
    made->item_id = item_id;
    return made;
}

Control* Main::bundle_preview(const QList<QJsonObject>& items) const
{
    auto* made = new BundlePreview;
    made->items = items;
    return made;
}

bool Main::finishes_board_picture(const QString& path) const
{
    // Only pictures under these two path prefixes count as boards, and only themes with a finish
    // change them.
    const bool board = path.startsWith(QLatin1String("assets/board-")) || path.startsWith(QLatin1String("assets/myth/board_"));
    return board && MaterialBoard::has_finish(app_theme);
}

void Main::theme_loaded_picture(TextureRect* picture)
{
    if (!picture)
        return;
    const QString path = picture->mark("texture_path").toString();
    if (finishes_board_picture(path)) {
        theme_pass(picture);
        return;
    }
    // Without a finish the pass would only read the same picture once more.
    picture->remove_mark("texture_path");
    theme_pass(picture);
    // Put back after the pass, so later theming can still find the picture's path.
    picture->set_mark("texture_path", path);
}
