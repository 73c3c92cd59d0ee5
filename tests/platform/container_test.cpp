/*
 * Checks where containers place their children, using exact rectangles. The tests build a tree
 * under a 540 by 960 root, set sizes, size flags and separations, and step the harness, which is
 * when the new layout is read. Expected rectangles are relative to the parent container. Several
 * tests then change a child and step again, to show that the layout follows.
 */
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/center_container.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/scene_harness.h"
#include "platform/draw/style_box_flat.h"

#include <gtest/gtest.h>

namespace {

// Adds a child with a known minimum size, so the rectangles below follow from the numbers alone.
// By default it fills its slot on both axes.
ColorRect* block(Control* parent, QSizeF least, int h_flags = Control::SIZE_FILL, int v_flags = Control::SIZE_FILL)
{
    auto* rect = parent->add_new<ColorRect>(Qt::white);
    rect->set_custom_minimum_size(least);
    rect->set_h_size_flags(h_flags);
    rect->set_v_size_flags(v_flags);
    return rect;
}

struct Scene {
    SceneHarness harness;
    Control* root = nullptr;
    Scene()
    {
        root = harness.set_root(new Control);
        root->set_size(540, 960);
    }
};

}

TEST(BoxContainer, SeparatesExpandsAndPlacesAcrossByFlags)
{
    Scene scene;
    auto* box = scene.root->add_new<BoxContainer>(BoxContainer::Orientation::Vertical);
    // Two gaps of 10 and the fixed 40 leave 330 of the 390, shared 1:2 as 110 and 220. Across the
    // 200 width, a 50 wide child is centred at 75 or ends at 150.
    box->set_rect(QRectF(10, 10, 200, 390));
    box->set_separation(10);
    auto* top = block(box, {50, 40});
    auto* grow = block(box, {50, 20}, Control::SIZE_SHRINK_CENTER, Control::SIZE_EXPAND_FILL);
    auto* grow_more = block(box, {50, 20}, Control::SIZE_SHRINK_END, Control::SIZE_EXPAND_FILL);
    grow_more->set_stretch_ratio(2);
    auto* hidden = block(box, {50, 100});
    hidden->hide();
    scene.harness.step();
    EXPECT_EQ(top->rect(), QRectF(0, 0, 200, 40));
    EXPECT_EQ(grow->rect(), QRectF(75, 50, 50, 110));
    EXPECT_EQ(grow_more->rect(), QRectF(150, 170, 50, 220));
    // The hidden child adds neither its 100 nor a gap: 40 + 20 + 20 and two gaps of 10 make 100.
    EXPECT_EQ(box->minimum_size(), QSizeF(50, 100));

    hidden->show();
    scene.harness.step();
    // Showing the fourth child costs 100 and one more gap, so 220 is left and a third of it goes
    // to this child. Thirds are not exact in floating point, hence the tolerance.
    EXPECT_NEAR(grow->rect().height(), 220.0 / 3, 1e-9);
    EXPECT_NEAR(hidden->position().y(), 290, 1e-9);
    EXPECT_EQ(hidden->size(), QSizeF(200, 100));
}

TEST(BoxContainer, HorizontalAlignmentAndGrowingChildren)
{
    Scene scene;
    auto* row = scene.root->add_new<BoxContainer>(BoxContainer::Orientation::Horizontal);
    row->set_rect(QRectF(0, 0, 300, 50));
    row->set_separation(12);
    row->set_alignment(BoxLayout::ALIGNMENT_END);
    auto* a = block(row, {40, 10});
    auto* b = block(row, {60, 10}, Control::SIZE_FILL, Control::SIZE_SHRINK_CENTER);
    scene.harness.step();
    // The children and their gap take 112 of 300, so end alignment starts them at 188.
    EXPECT_EQ(a->rect(), QRectF(188, 0, 40, 50));
    EXPECT_EQ(b->rect(), QRectF(240, 20, 60, 10));

    row->set_right_to_left(true);
    scene.harness.step();
    // Each rectangle is mirrored within the 300 width: 300 - 188 - 40 = 72 for the first child and
    // 300 - 240 - 60 = 0 for the second.
    EXPECT_EQ(a->rect(), QRectF(72, 0, 40, 50)) << "a right-to-left row starts on the right";
    EXPECT_EQ(b->rect(), QRectF(0, 20, 60, 10));
    row->set_right_to_left(false);

    b->set_custom_minimum_size(QSizeF(400, 10));
    scene.harness.step();
    // 40 + 12 + 400 = 452, which overrides the 300 set earlier.
    EXPECT_EQ(row->size().width(), 452) << "a container never shrinks below its children";
}

TEST(GridContainer, ColumnsTakeTheirWidestChildAndExpandingColumnsShareTheRest)
{
    Scene scene;
    auto* grid = scene.root->add_new<GridContainer>(3);
    grid->set_rect(QRectF(0, 0, 320, 300));
    grid->set_h_separation(10);
    grid->set_v_separation(5);
    QList<ColorRect*> cells;
    for (int i = 0; i < 7; ++i)
        cells.append(block(grid, {i == 4 ? 80.0 : 40.0, i == 2 ? 30.0 : 20.0}));
    // One expanding cell makes its whole column expand: 320 less two gaps, 40 and 80 leaves 180.
    cells[2]->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    scene.harness.step();
    EXPECT_EQ(cells[0]->rect(), QRectF(0, 0, 40, 30));
    EXPECT_EQ(cells[1]->rect(), QRectF(50, 0, 80, 30));
    EXPECT_EQ(cells[2]->rect(), QRectF(140, 0, 180, 30));
    // Rows do not expand here, so the second starts at 30 + 5 = 35 and the spare height stays
    // unused.
    EXPECT_EQ(cells[4]->rect(), QRectF(50, 35, 80, 20));
    EXPECT_EQ(cells[6]->rect(), QRectF(0, 60, 40, 20));
    EXPECT_EQ(grid->minimum_size(), QSizeF(180, 80));
}

TEST(Containers, MarginCentreAndPanelPlaceTheirChildren)
{
    Scene scene;
    auto* margin = scene.root->add_new<MarginContainer>();
    margin->set_rect(QRectF(0, 0, 200, 100));
    // The order is left, top, right, bottom, which leaves 200 - 40 by 100 - 60 for the child.
    margin->set_margins(10, 20, 30, 40);
    auto* inside = block(margin, {10, 10});

    auto* centre = scene.root->add_new<CenterContainer>();
    centre->set_rect(QRectF(0, 200, 200, 100));
    auto* centred = block(centre, {50, 30});

    auto* panel = scene.root->add_new<PanelContainer>();
    auto skin = std::make_shared<StyleBoxFlat>();
    skin->set_content_margin_all(8);
    panel->set_style_override("panel", skin);
    // The panel gets a position but no size, so its final size comes from the label plus 8 on each
    // side.
    panel->set_position(QPointF(0, 400));
    auto* label = panel->add_new<Label>(QStringLiteral("Hello"));
    scene.harness.step();

    EXPECT_EQ(inside->rect(), QRectF(10, 20, 160, 40));
    EXPECT_EQ(centred->rect(), QRectF(75, 35, 50, 30));
    EXPECT_EQ(label->position(), QPointF(8, 8));
    EXPECT_EQ(panel->size(), label->size() + QSizeF(16, 16)) << "a panel grows to its text";
    EXPECT_GT(label->size().width(), 20);
}

TEST(Containers, NestedBoxesFollowATextThatGrows)
{
    Scene scene;
    auto* column = scene.root->add_new<BoxContainer>();
    // The height of 10 is deliberately small, so the column has to grow with its children.
    column->set_rect(QRectF(0, 0, 300, 10));
    auto* row = column->add_new<BoxContainer>(BoxContainer::Orientation::Horizontal);
    auto* label = row->add_new<Label>(QStringLiteral("a"));
    auto* after = column->add_new<ColorRect>(Qt::white);
    after->set_custom_minimum_size(QSizeF(10, 10));
    scene.harness.step();
    const double one_line = label->size().height();
    label->set_text(QStringLiteral("one\ntwo\nthree"));
    // A single step has to carry the new text height from the label through the row to the column,
    // or the last child would keep its old position.
    scene.harness.step();
    // Three lines are compared with 2.5 times one line, leaving room for line spacing that does
    // not scale exactly.
    EXPECT_GT(label->size().height(), 2.5 * one_line);
    EXPECT_EQ(after->position().y(), row->size().height() + column->separation());
}
