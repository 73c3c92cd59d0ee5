#include "club/club.h"

#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/progress_bar.h"

void Club::render_missions() { }

ProgressBar* Club::level_bar(Node* parent)
{
    auto* bar = new ProgressBar;
    bar->set_custom_minimum_size(QSizeF(0, 7));
    bar->set_show_percentage(false);
    bar->set_pointer_mode(Control::PointerMode::Ignore);
    bar->set_minimum(0);
    bar->set_maximum(1);
    const QJsonValue progress = profile().value(QStringLiteral("levelProgress")).toObject().value(QStringLiteral("progress"));
    bar->set_value(progress.isDouble() ? std::clamp(progress.toDouble(), 0.0, 1.0) : 0.0);
    auto track = std::make_shared<StyleBoxFlat>();
    track->set_bg_color(QColor(0x0d, 0x18, 0x15));
    track->set_corner_radius_all(4);
    auto fill = std::make_shared<StyleBoxFlat>();
    fill->set_bg_color(GOLD);
    fill->set_corner_radius_all(4);
    bar->set_style_override("background", track);
    bar->set_style_override("fill", fill);
    (parent ? parent : static_cast<Node*>(content))->add_child(bar);
    return bar;
}
