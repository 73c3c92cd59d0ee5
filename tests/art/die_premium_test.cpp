/*
 * Draws die faces and gem pips onto a canvas that only records, then checks the number, order,
 * points and colours of the operations. Nothing is rasterised, so geometry can be compared to
 * 1e-9. face_of turns a design id into that list, and many tests pick operations by index, so a
 * change in drawing order breaks them even if the picture looks the same. Coordinates are centred
 * on the face, with y pointing down.
 */
#include "art/die_relief.h"
#include "art/premium_design.h"
#include "art/relief_canvas.h"
#include "art/art_color.h"

#include <gtest/gtest.h>

namespace {
// One recorded call. A filled polygon has line set to false and a width of 0.
struct Op {
    bool line = false;
    std::vector<QPointF> points;
    QColor colour;
    double width = 0.0;
};

class RecordingCanvas : public ReliefCanvas {
public:
    std::vector<Op> ops;
    void relief_polygon(const std::vector<QPointF>& points, const QColor& colour) override
    {
        ops.push_back({false, points, colour, 0.0});
    }
    void relief_line(const std::vector<QPointF>& points, const QColor& colour, double width) override
    {
        ops.push_back({true, points, colour, width});
    }
};

// Gives the operations in drawing order. An id that is not in the table falls back to the classic
// design, which draws nothing, so a misspelt id yields an empty list and not an error.
std::vector<Op> face_of(const QString& id, bool running, double progress = 1.0, double bevel = 6.0)
{
    RecordingCanvas canvas;
    DieRelief::Look look;
    look.running = running;
    look.progress = progress;
    look.bevel = bevel;
    DieRelief::draw_premium_face(canvas, PremiumDesign::premium_design(id), look);
    return canvas.ops;
}

int count_lines(const std::vector<Op>& ops)
{
    return int(std::count_if(ops.begin(), ops.end(), [](const Op& op) { return op.line; }));
}
}

TEST(DiePremium, TableHasTwentyDesignsInAtlasOrder)
{
    const auto& designs = PremiumDesign::PREMIUM_DESIGNS();
    ASSERT_EQ(designs.size(), 20u);
    EXPECT_EQ(designs.front().id, "dice_walnut");
    EXPECT_EQ(designs.back().id, "dice_royal");
    EXPECT_EQ(PremiumDesign::atlas_column("dice_classic"), 0);
    // Column 0 belongs to the classic die, so each design sits one column after its place in the
    // table.
    EXPECT_EQ(PremiumDesign::atlas_column("dice_walnut"), 1);
    EXPECT_EQ(PremiumDesign::atlas_column("dice_royal"), 20);
    // An unknown id has no column, while premium_design answers the same kind of id with the
    // classic design.
    EXPECT_EQ(PremiumDesign::atlas_column("royal"), -1);
    const PremiumDesign classic = PremiumDesign::premium_design("dice_nowhere");
    EXPECT_TRUE(classic.is_classic());
    EXPECT_EQ(classic.frame, "none");
    EXPECT_EQ(ArtColor::hex6(classic.metal), "baa786");
    EXPECT_EQ(ArtColor::hex6(classic.gem), "263246");
}

TEST(DiePremium, ClassicFacesHaveNoRelief)
{
    EXPECT_TRUE(face_of("dice_classic", false).empty());
    EXPECT_TRUE(face_of("anything", true, 0.3).empty());
}

TEST(DiePremium, BronzeDrawsItsSteppedInlayMeanderAndStarsOnly)
{
    const auto rest = face_of("dice_bronze", false);
    const auto rolling = face_of("dice_bronze", true, 0.3);
    // Inlay (1 fill, 3 outlines), then per side 2 bands and 3 meanders, then per corner 2 fills and a line.
    ASSERT_EQ(rest.size(), 4u + 4 * 5 + 4 * 3);
    // Both lists hold 4 + 20 + 12 = 36 operations: nothing on bronze waits for the die to settle,
    // unlike the border on amber.
    EXPECT_EQ(rolling.size(), rest.size());
    EXPECT_EQ(rest[0].points.size(), 20u);
    EXPECT_EQ(rest[1].points.size(), 21u) << "outlines are closed";
    // Half the width of the inlay at a bevel of 6. The first point lies on the top edge, 0.22 of
    // this in from the corner, at about x = -13.2.
    const double e = 16.92;
    EXPECT_NEAR(rest[0].points[0].x(), -e + 0.22 * e, 1e-9);
    EXPECT_NEAR(rest[0].points[0].y(), -e, 1e-9);
    int stars = 0;
    for (const Op& op : rest)
        stars += !op.line && op.points.size() == 16 && ArtColor::hex6(op.colour) == "edce79";
    EXPECT_EQ(stars, 4);
}

TEST(DiePremium, AmberAddsItsWaveBorderOnceNearlySettled)
{
    // The border's threshold lies between 0.9 and 0.94 of the roll. Before it there are 24
    // operations, after it 28, one wave for each side.
    const auto rolling = face_of("dice_amber", true, 0.9);
    const auto settling = face_of("dice_amber", true, 0.94);
    const auto rest = face_of("dice_amber", false);
    // Inlay 4, twelve scallops, four corner triangles with their outlines.
    EXPECT_EQ(rolling.size(), 4u + 12 + 8);
    EXPECT_EQ(settling.size(), rolling.size() + 4);
    EXPECT_EQ(rest.size(), rolling.size() + 4);
    // The border is drawn last, so the final operation is one of its waves.
    const Op& wave = rest.back();
    EXPECT_TRUE(wave.line);
    EXPECT_DOUBLE_EQ(wave.width, 0.82);
    ASSERT_EQ(wave.points.size(), 5u);
}

TEST(DiePremium, MarbleAndCrystalNeverDrawSideOrnaments)
{
    // Equal counts early in a roll and at rest show that no ornament is held back on these two.
    for (const char* id : {"dice_marble", "dice_crystal"})
        EXPECT_EQ(face_of(id, false).size(), face_of(id, true, 0.2).size()) << id;
}

TEST(DiePremium, SideOrnamentsAreTurnedOntoAllFourSides)
{
    const auto ops = face_of("dice_jade", false);
    // The last four operations are the jade rule under each side.
    ASSERT_GE(ops.size(), 4u);
    const double e = 16.92;
    std::vector<QPointF> starts;
    // The first rule starts at about (-7.61, -15.51), and a quarter turn takes that to (15.51,
    // -7.61) for the second.
    for (size_t i = ops.size() - 4; i < ops.size(); ++i)
        starts.push_back(ops[i].points[0]);
    EXPECT_NEAR(starts[0].x(), -0.45 * e, 1e-9);
    EXPECT_NEAR(starts[0].y(), -e + 1.41, 1e-9);
    EXPECT_NEAR(starts[1].x(), e - 1.41, 1e-9) << "a quarter turn maps (x, y) to (-y, x)";
    EXPECT_NEAR(starts[1].y(), -0.45 * e, 1e-9);
}

TEST(DiePremium, RoundAndSquareGemPips)
{
    RecordingCanvas round;
    DieRelief::draw_gem_pip(round, QPointF(0, 0), 3.3, PremiumDesign::premium_design("dice_walnut"));
    ASSERT_EQ(round.ops.size(), 5u);
    EXPECT_EQ(round.ops[0].points.size(), 16u);
    EXPECT_TRUE(round.ops[4].line);

    RecordingCanvas square;
    const PremiumDesign oak = PremiumDesign::premium_design("dice_oak");
    DieRelief::draw_gem_pip(square, QPointF(10.7, -10.7), 3.3, oak);
    // Setting (2), stone, four facets, table, glint.
    ASSERT_EQ(square.ops.size(), 9u);
    const auto& stone = square.ops[2].points;
    ASSERT_EQ(stone.size(), 4u);
    // The stone's radius is 3.3 - 0.39 = 2.91, so its corners lie 2.058 out on each axis. With the
    // 0.18 lift the first one is at about (12.758, -8.822).
    const double r = (3.3 - 0.39) / std::sqrt(2.0);
    EXPECT_NEAR(stone[0].x(), 10.7 + r, 1e-9) << "an upright square starts at 45 degrees";
    EXPECT_NEAR(stone[0].y(), -10.7 + r - 0.18, 1e-9);
    // The first two facets are lightened and the last two darkened, so swapping their order would
    // turn the shading round.
    EXPECT_EQ(square.ops[3].colour, ArtColor::lighten(oak.gem, 0.38));
    EXPECT_EQ(square.ops[4].colour, ArtColor::lighten(oak.gem, 0.38));
    EXPECT_EQ(square.ops[5].colour, ArtColor::darken(oak.gem, 0.24));
    EXPECT_EQ(square.ops[6].colour, ArtColor::darken(oak.gem, 0.24));
}

TEST(DiePremium, GemOutlinesByShape)
{
    struct Case {
        const char* shape;
        size_t points;
        double first_angle;
    };
    for (const Case c : {Case {"diamond", 4, 0.0}, Case {"square", 4, M_PI / 4}, Case {"octagon", 8, 0.0},
             Case {"hexagon", 6, 0.0}, Case {"round", 16, 0.0}, Case {"star", 16, 0.0}}) {
        // The last argument shifts the whole outline in y. The square's first point is (1 + 1.414,
        // 2 + 1.414 - 0.5) = (2.414, 2.914).
        const auto points = DieRelief::gem_shape(QPointF(1, 2), 2.0, c.shape, -0.5);
        ASSERT_EQ(points.size(), c.points) << c.shape;
        EXPECT_NEAR(points[0].x(), 1 + 2 * std::cos(c.first_angle), 1e-9) << c.shape;
        EXPECT_NEAR(points[0].y(), 2 + 2 * std::sin(c.first_angle) - 0.5, 1e-9) << c.shape;
    }
}

TEST(DiePremium, FramesCutTheirCornersByShape)
{
    // The octagon cuts 0.24 of the half width from each corner, 10 - 2.4 = 7.6; chamfer and
    // scallop cut a tenth.
    EXPECT_NEAR(DieRelief::relief_frame(10, "octagon")[0].x(), -7.6, 1e-9);
    EXPECT_NEAR(DieRelief::relief_frame(10, "chamfer")[0].x(), -9.0, 1e-9);
    EXPECT_NEAR(DieRelief::relief_frame(10, "scallop")[0].x(), -9.0, 1e-9);
    EXPECT_EQ(DieRelief::relief_frame(10, "stepped").size(), 20u);
    // Even "none" gives an outline with cut corners; leaving the classic face bare is up to
    // draw_premium_face.
    EXPECT_EQ(DieRelief::relief_frame(10, "none").size(), 8u);
}

TEST(DiePremium, EveryDesignDrawsSomethingAndStaysInsideTheFace)
{
    for (const PremiumDesign& design : PremiumDesign::PREMIUM_DESIGNS()) {
        // The wider bevel leaves 24 - 7.5 = 16.5 units, less than the 16.92 that the inlay reaches
        // at a bevel of 6, so ornaments have to shrink with the face.
        for (double bevel : {6.0, 7.5}) {
            const auto ops = face_of(design.id, false, 1.0, bevel);
            EXPECT_GT(count_lines(ops), 2) << design.id.toStdString();
            for (const Op& op : ops)
                for (const QPointF& p : op.points)
                    EXPECT_LE(std::max(std::abs(p.x()), std::abs(p.y())), 24.0 - bevel + 0.01) << design.id.toStdString();
        }
    }
}
