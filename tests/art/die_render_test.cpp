/*
 * Draws dice into off-screen images to check pixels, and asks them directly for mesh size, visible
 * faces, atlas tiles and surface parameters. The picture tests share one helper that puts the
 * die's origin at pixel (120, 120), so an offset in die units times the scale gives the pixel to
 * sample. The atlas tests rest on two inputs: the skin picks the column, and the atlas image must
 * be wide enough to hold it. Settled meshes are shared between dice, so the test that counts them
 * empties that store first.
 */
#include "art/die.h"
#include "art/die_geometry.h"
#include "art/die_relief.h"
#include "platform/draw/painter.h"
#include "platform/scene/scene_harness.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// At the default scale of 3 a die 48 units wide covers 144 of the 240 pixels, which leaves a clear
// margin around it.
QImage render(Die& die, double scale = 3.0)
{
    QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Painter painter(&image);
    painter.qpainter().setRenderHint(QPainter::Antialiasing);
    painter.translate(120, 120);
    painter.scale(scale);
    die.draw(painter);
    return image;
}

// One tile takes the given colour and the rest stay white, so reading the wrong column or row
// shows up as a bright green channel.
QImage atlas_with_tile(int column, int row, QColor colour)
{
    QImage atlas(21 * Die::FACE_TILE, 6 * Die::FACE_TILE, QImage::Format_ARGB32_Premultiplied);
    atlas.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so the image is no longer
    // being painted on when it is returned.
    QPainter(&atlas).fillRect(QRect(column * Die::FACE_TILE, row * Die::FACE_TILE, Die::FACE_TILE, Die::FACE_TILE), colour);
    return atlas;
}
}

TEST(DieRender, GeometryHas432TrianglesRollingAnd1200AtRest)
{
    // Six faces of n by n cells with two triangles each: 6 * 6 * 6 * 2 = 432, and 6 * 10 * 10 * 2
    // = 1200.
    EXPECT_EQ(DieGeometry::build(6.0, 6).triangle_count(), 432);
    EXPECT_EQ(DieGeometry::build(6.0, 10).triangle_count(), 1200);
    // Every vertex lies on the rounded surface: within the bevel of the core box.
    const DieGeometry g = DieGeometry::build(6.0, 10);
    for (const QVector3D& p : g.points) {
        // Clamping finds the nearest point of a core box with half size 18. A face centre (0, 0,
        // 24) clamps to (0, 0, 18), which is exactly the bevel of 6 away.
        const QVector3D core(std::clamp(p.x(), -18.0f, 18.0f), std::clamp(p.y(), -18.0f, 18.0f), std::clamp(p.z(), -18.0f, 18.0f));
        EXPECT_NEAR((p - core).length(), 6.0, 1e-4);
    }
}

TEST(DieRender, DetailDropsOnlyDuringTheFastPartOfARoll)
{
    SceneHarness harness(QSize(32, 32));
    Die die;
    EXPECT_EQ(die.solid_segments(), 10);
    // Detail drops as soon as the roll begins, before any time has been stepped.
    die.begin_pending_roll();
    EXPECT_EQ(die.solid_segments(), 6);
    die.cancel_roll();
    EXPECT_EQ(die.solid_segments(), 10);
}

TEST(DieRender, AtlasTileFollowsSkinColumnAndFaceRow)
{
    Die die;
    die.set_skin("dice_bronze");
    EXPECT_TRUE(die.atlas_tile(3).isEmpty());
    die.set_face_atlas(QImage(21 * 192, 6 * 192, QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(die.face_atlas_column(), 14);
    EXPECT_EQ(die.atlas_tile(3), QRect(14 * 192, 3 * 192, 192, 192));
    // Rows run from 0 to 5, one less than the face value, so 6 and -1 are the first indexes
    // outside on either side.
    EXPECT_TRUE(die.atlas_tile(6).isEmpty());
    EXPECT_TRUE(die.atlas_tile(-1).isEmpty());
    die.set_skin("dice_unknown");
    EXPECT_EQ(die.face_atlas_column(), -1);
    EXPECT_TRUE(die.atlas_tile(0).isEmpty());
    die.set_skin("dice_royal");
    // Twenty columns end at x = 3840, just where column 20 would begin.
    die.set_face_atlas(QImage(20 * 192, 6 * 192, QImage::Format_ARGB32_Premultiplied));
    EXPECT_TRUE(die.atlas_tile(0).isEmpty()) << "a short atlas has no column 20";
}

TEST(DieRender, AtRestOnlyTheShownFaceIsDrawnAndItShowsItsAtlasTile)
{
    Die die;
    die.show_value(4);
    // Values count from 1 and face indexes from 0, so a shown 4 is face 3.
    EXPECT_EQ(die.visible_faces(), std::vector<int>({3}));
    die.set_face_atlas(atlas_with_tile(0, 3, QColor(200, 0, 0)));
    const QColor middle = render(die).pixelColor(120, 120);
    EXPECT_GT(middle.red(), 120);
    EXPECT_LT(middle.green(), 40);

    Die drawn;
    drawn.show_value(4);
    // A four has no pip in its middle, so the centre pixel shows bare body colour.
    const QColor pip_free = render(drawn).pixelColor(120, 120);
    EXPECT_GT(pip_free.green(), 150) << "without an atlas the face is the die's own body";
}

TEST(DieRender, LeaningFacesShowOnlyTheBody)
{
    Die die;
    die.begin_pending_roll();
    for (int i = 0; i < 40; ++i) {
        die.process(1.0 / 60);
        // A z of 0.32 is a lean of about 71 degrees from the viewer; faces turned further away
        // must not be listed.
        for (int face : die.visible_faces())
            EXPECT_GE(die.orientation().rotatedVector(Die::NORMALS[size_t(face)]).z(), 0.32f);
        const auto faces = die.visible_faces();
        // The list runs from the most leaning face to the one most turned to the viewer, so nearer
        // faces are painted last.
        for (size_t k = 1; k < faces.size(); ++k)
            EXPECT_LE(die.orientation().rotatedVector(Die::NORMALS[size_t(faces[k - 1])]).z(),
                die.orientation().rotatedVector(Die::NORMALS[size_t(faces[k])]).z());
    }
}

TEST(DieRender, DiceOfOneSkinAtRestShareOneSettledMeshThatMotionNeverTouches)
{
    // The store is static and may already hold meshes from dice drawn by earlier tests.
    Die::forget_shared_meshes();
    Die a;
    Die b;
    a.show_value(2);
    b.show_value(2);
    const QImage first = render(a);
    render(b);
    EXPECT_EQ(Die::shared_settled_mesh_count(), 1);
    b.begin_pending_roll();
    b.process(0.1);
    render(b);
    EXPECT_EQ(Die::shared_settled_mesh_count(), 1);
    EXPECT_EQ(render(a), first);
}

TEST(DieRender, BevelClampsWhileFaceCornersDoNot)
{
    Die die;
    die.set_skin("dice_classic");
    EXPECT_DOUBLE_EQ(die.bevel_radius(), 6.0);
    EXPECT_DOUBLE_EQ(die.face_corner_radius(), 6.0);
    die.set_skin("dice_pearl");
    ASSERT_DOUBLE_EQ(die.appearance().roundness, 0.36);
    // A roundness of 0.36 gives 24 * 0.36 = 8.64 for the corners, while the bevel stops at 7.5.
    EXPECT_DOUBLE_EQ(die.bevel_radius(), 7.5);
    EXPECT_DOUBLE_EQ(die.face_corner_radius(), 24 * 0.36);
    // Both expected values are 0.94 of the flat half width: (24 - 7.5) * 0.94 = 15.51 and (24 - 6)
    // * 0.94 = 16.92.
    EXPECT_NEAR(DieRelief::ornament_half(die.bevel_radius()), 15.51, 1e-9);
    EXPECT_NEAR(DieRelief::ornament_half(6.0), 16.92, 1e-9);
}

TEST(DieRender, SurfaceParametersFollowTheCatalogue)
{
    Die die;
    die.set_skin("dice_gold");
    EXPECT_TRUE(die.has_appearance());
    EXPECT_EQ(die.appearance().material, "gold");
    EXPECT_FALSE(die.design().is_classic());
    die.set_skin("dice_classic");
    EXPECT_TRUE(die.design().is_classic());
    // A skin the catalogue lacks takes its first entry.
    die.set_skin("dice_nowhere");
    EXPECT_TRUE(die.has_appearance());
    EXPECT_EQ(die.appearance().id, "dice_classic");
}

TEST(DieRender, TheShadowStaysOnTheTableWhileTheDieRises)
{
    Die die;
    die.begin_pending_roll();
    die.process(0.12);
    // The die has to be in the air, or the pixel below would say nothing about a shadow left
    // behind. At scale 2 the sampled offset (8, 52) is (4, 26) in die units.
    ASSERT_GT(die.lift(), 20.0);
    const QImage image = render(die, 2.0);
    // The shadow is drawn about 26 units below the centre whatever the lift.
    EXPECT_GT(image.pixelColor(120 + 8, 120 + 52).alpha(), 0);
}
