/*
 * Times how long the pointer rests on a control with tooltip text, then shows that text in a panel
 * near the pointer. Each frame process() takes the hovered control from the input router, lets
 * tooltip_owner() find whose text applies, and compares it with m_candidate, the control being
 * timed; m_source is the one whose tip is shown. show_for() sizes the label and panel before
 * place_near(), which reads the panel's size.
 */
#include "platform/scene/controls/tooltip_layer.h"

#include "platform/system/device.h"
#include "platform/scene/input_router.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/scene_tree.h"
#include "platform/draw/style_box_flat.h"
#include "platform/draw/text_layout.h"

namespace {
constexpr double POINTER_GAP = 22;
constexpr double EDGE = 8;
}

TooltipLayer::TooltipLayer() : CanvasLayer(LAYER)
{
    m_panel = new PanelContainer;
    // InputRouter skips controls in Ignore mode when hit-testing, so the panel does not take the
    // hover from the control it describes.
    m_panel->set_pointer_mode(Control::PointerMode::Ignore);
    auto skin = std::make_shared<StyleBoxFlat>();
    skin->set_bg_color(QColor(0x10, 0x1c, 0x17, 0xf2));
    skin->set_border_color(QColor(0xe8, 0xc7, 0x7b, 0xaa));
    skin->set_border_width_all(1);
    skin->set_corner_radius_all(10);
    skin->set_content_margin(StyleBoxFlat::Side::Left, 12);
    skin->set_content_margin(StyleBoxFlat::Side::Right, 12);
    skin->set_content_margin(StyleBoxFlat::Side::Top, 6);
    skin->set_content_margin(StyleBoxFlat::Side::Bottom, 7);
    skin->set_shadow_color(QColor(0, 0, 0, 90));
    skin->set_shadow_size(6);
    skin->set_shadow_offset(QPointF(0, 3));
    m_panel->set_style_override("panel", skin);
    m_label = new Label;
    m_label->set_font_size_override("font_size", 15);
    m_label->set_wrap(TextSpec::Wrap::Word);
    m_panel->add_child(m_label);
    m_panel->hide();
    add_child(m_panel);
}

bool TooltipLayer::is_showing() const { return m_panel->is_visible(); }

void TooltipLayer::ready() { set_process(true); }

void TooltipLayer::process(double delta)
{
    SceneTree* scene = tree();
    if (!scene)
        return;
    InputRouter& input = scene->input();
    // A finger leaves its hover behind after a tap, so touch screens show no tooltips.
    const bool resting = !input.is_pointer_down() && !Device::current().is_android();
    Control* owner = resting ? tooltip_owner(input.hovered()) : nullptr;
    if (owner != m_candidate) {
        m_candidate = owner;
        m_rest = 0;
        if (m_source != owner)
            hide_tip();
        return;
    }
    // Both QPointers turn null when their control is deleted, so the change test above can miss
    // that; hiding here removes the tip left behind.
    if (!owner) {
        hide_tip();
        return;
    }
    m_rest += delta;
    if (!is_showing() && m_rest >= DELAY_SECONDS)
        show_for(owner);
    else if (is_showing() && m_label->text() != owner->tooltip())
        show_for(owner);
}

Control* TooltipLayer::tooltip_owner(Control* hovered)
{
    // The nearest ancestor with text decides: if it is not visible the answer is null, and nothing
    // further up is tried.
    for (Node* node = hovered; node; node = node->parent_node()) {
        auto* control = qobject_cast<Control*>(node);
        if (control && !control->tooltip().isEmpty())
            return control->is_visible_in_tree() ? control : nullptr;
    }
    return nullptr;
}

void TooltipLayer::show_for(Control* owner)
{
    m_source = owner;
    m_label->set_text(owner->tooltip());
    m_label->set_custom_minimum_size(QSizeF(0, 0));
    m_label->set_size(QSizeF(MAX_WIDTH, 0));
    TextSpec one_line = m_label->text_spec();
    one_line.width = 0;
    one_line.wrap = TextSpec::Wrap::Off;
    const double width = qMin(MAX_WIDTH, TextLayout::measure(one_line).width() + 1);
    m_label->set_custom_minimum_size(QSizeF(width, 0));
    m_label->set_size(QSizeF(width, 0));
    m_panel->set_size(QSizeF(0, 0));
    m_panel->sort_now();
    m_panel->show();
    place_near(tree()->input().pointer_position());
}

void TooltipLayer::hide_tip()
{
    m_source = nullptr;
    m_panel->hide();
}

void TooltipLayer::place_near(QPointF pointer)
{
    const QSizeF screen = tree()->visible_size();
    const QSizeF size = m_panel->size();
    double x = pointer.x() - size.width() / 2;
    double y = pointer.y() + POINTER_GAP;
    // Near the bottom the tip flips above the pointer: with a screen 720 high, the pointer at 700
    // and a panel 30 high, 722 + 30 passes 712, so y becomes 648.
    if (y + size.height() > screen.height() - EDGE)
        y = pointer.y() - POINTER_GAP - size.height();
    // The inner qMax keeps the upper bound from dropping below EDGE when the panel is wider than
    // the screen, since qBound needs min <= max.
    x = qBound(EDGE, x, qMax(EDGE, screen.width() - EDGE - size.width()));
    m_panel->set_position(QPointF(x, qMax(EDGE, y)));
}
