#pragma once

#include "platform/scene/canvas_layer.h"

#include <QPointer>

class Control;
class Label;
class PanelContainer;

// Shows the tooltip of the control under the pointer once the pointer has
// rested on it for a moment, above everything else; pressing, moving to
// another control or the control losing its tooltip hides it. The app adds
// one to its root. The panel's look is the "panel" skin of panel(), the text's
// is label()'s.
class TooltipLayer : public CanvasLayer {
    Q_OBJECT

public:
    static constexpr int LAYER = 1100;
    static constexpr double DELAY_SECONDS = 0.6;
    static constexpr double MAX_WIDTH = 320;

    TooltipLayer();

    PanelContainer* panel() const { return m_panel; }
    Label* label() const { return m_label; }
    bool is_showing() const;
    Control* source() const { return m_source; }

    void process(double delta) override;

protected:
    void ready() override;

private:
    static Control* tooltip_owner(Control* hovered);
    void show_for(Control* owner);
    void hide_tip();
    void place_near(QPointF pointer);

    PanelContainer* m_panel = nullptr;
    Label* m_label = nullptr;
    QPointer<Control> m_candidate;
    QPointer<Control> m_source;
    double m_rest = 0;
};
