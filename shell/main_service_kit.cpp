#include "shell/main.h"

#include "shell/bundle_preview.h"
#include "shell/cosmetic_preview.h"
#include "shell/material_theme.h"

void Main::theme_pass(Node* node) { MaterialTheme::apply(node, app_theme, this); }

QColor Main::contrast_ink() const { return MaterialTheme::contrast(material_palette); }

Control* Main::cosmetic_preview(const QString& kind, const QString& item_id) const
{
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
