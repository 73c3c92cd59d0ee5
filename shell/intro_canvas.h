#pragma once

#include "platform/scene/controls/control.h"
#include "platform/draw/texture.h"
#include "shell/intro_layout.h"
#include "shell/intro_timeline.h"

#include <QColor>
#include <QPolygonF>
#include <vector>

class IntroSketch;

// The full-window shield of the opening intro: it takes every pointer event
// so nothing beneath can be touched, asks for dismissal when a press is
// released, and paints the wood backdrop and its spotlight; the moving sketch
// is its first child, below the brand mark and the labels.
class IntroCanvas : public Control {
    Q_OBJECT

public:
    static const QColor WOOD;
    static const QColor GREEN;
    static const QColor GOLD;
    static const QColor IVORY;
    static const QColor MUTED;
    static const QColor GRAIN;
    static const QColor PAWN_BODY;
    static const QColor PAWN_COLLAR;
    static const QColor PIECES[4];
    static constexpr int SPOTLIGHT_SIZE = 256;
    static constexpr double DIE_CORNER = 15;

    IntroCanvas();

    const IntroLayout& intro_layout() const { return layout_; }
    void set_intro_layout(const IntroLayout& layout);
    const IntroTimeline& timeline() const;
    void set_timeline(const IntroTimeline& timeline);
    bool draws_fallback_mark() const;
    void set_draws_fallback_mark(bool draws);
    IntroSketch* sketch() const { return sketch_; }
    const std::vector<QPolygonF>& wood_lines() const { return wood_lines_; }

    void draw(Painter& painter) override;
    QRectF opaque_area() const override { return local_rect(); }
    void gui_input(InputEvent& event) override;

    static QImage spotlight_image();

signals:
    void dismiss_requested();

private:
    void rebuild_wood_lines();
    void draw_wood_lines(Painter& painter) const;
    void draw_spotlight(Painter& painter) const;

    IntroLayout layout_;
    std::vector<QPolygonF> wood_lines_;
    Texture spotlight_;
    IntroSketch* sketch_ = nullptr;
};
