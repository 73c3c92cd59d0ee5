#pragma once

#include "platform/scene/node2d.h"
#include "shell/intro_layout.h"
#include "shell/intro_timeline.h"

// What moves on the intro's backdrop: the faint board sketch, the four pieces
// circling in and, when no brand picture is packaged, the drawn pawn and die.
// It redraws every frame while the backdrop under it stays a cached picture.
class IntroSketch : public Node2D {
    Q_OBJECT

public:
    IntroSketch();

    void set_intro_layout(const IntroLayout& layout);
    const IntroTimeline& timeline() const { return timeline_; }
    void set_timeline(const IntroTimeline& timeline);
    bool draws_fallback_mark() const { return draws_fallback_mark_; }
    void set_draws_fallback_mark(bool draws);

    void draw(Painter& painter) override;

private:
    void draw_board_sketch(Painter& painter) const;
    void draw_pieces(Painter& painter) const;
    void draw_fallback_mark(Painter& painter) const;
    void draw_fallback_pawn(Painter& painter) const;
    void draw_fallback_die(Painter& painter) const;

    IntroLayout layout_;
    IntroTimeline timeline_;
    bool draws_fallback_mark_ = true;
};
