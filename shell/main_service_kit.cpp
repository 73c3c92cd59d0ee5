#include "shell/main.h"

#include "shell/material_theme.h"

void Main::theme_pass(Node* node) { MaterialTheme::apply(node, app_theme, this); }

QColor Main::contrast_ink() const { return MaterialTheme::contrast(material_palette); }
