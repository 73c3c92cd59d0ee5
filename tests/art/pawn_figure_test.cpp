/*
 * Checks the pawn from its turned mesh to the finished drawing: triangle counts and bounds, gold
 * bands, ornaments, selection ring, hop, label and picture paths. The drawing tests render at
 * scale 1 with the foot at pixel (60, 100), so pawn units are pixels and y grows downwards. Many
 * of them draw the same pawn twice with one setting changed and compare the two images.
 */
#include "art/pawn.h"
#include "art/pawn_ornaments.h"
#include "art/pawn_sculpture.h"
#include "platform/draw/painter.h"
#include "shell/catalog/app_fonts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QImage render(Pawn& pawn)
{
    QImage image(120, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Painter painter(&image);
    painter.qpainter().setRenderHint(QPainter::Antialiasing);
    painter.translate(60, 100);
    pawn.draw(painter);
    return image;
}

// The first row from the top with a clearly opaque pixel.
int top_row(const QImage& image)
{
    // The high alpha limit passes over soft edges and shadow. A picture without any solid pixel
    // gives -1.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 200)
                return y;
    return -1;
}
}

TEST(PawnFigure, ClassicLatheHas8640TrianglesBeforeCullingAndKeepsTheFrontHalf)
{
    const auto samples = PawnSculpture::samples(PawnSculpture::profile("pawn_classic"));
    ASSERT_EQ(samples.size(), 91u);
    // 91 samples make 90 bands, and each slice of a band is two triangles, so 8640 corresponds to
    // 48 slices.
    EXPECT_EQ(int(samples.size() - 1) * PawnSculpture::SLICES * 2, 8640);
    const TriangleMesh mesh = PawnSculpture::build("pawn_classic", QColor("#47cbb0"));
    // Culling the side turned away has to leave a good part of the mesh while still removing
    // something.
    EXPECT_GT(mesh.triangle_count(), 3000);
    EXPECT_LT(mesh.triangle_count(), 8640);
    // The x of a sample is the radius; a negative one would fold the surface through its own axis.
    for (const QPointF& s : samples)
        EXPECT_GE(s.x(), 0.0);
}

TEST(PawnFigure, SeenFromAboveTheFrontOfTheBaseSitsLowest)
{
    const TriangleMesh mesh = PawnSculpture::build("pawn_classic", QColor("#f47780"));
    const QRectF bounds = mesh.bounds();
    // The front of the base's underside (radius 22.5 at y 10) drops by the view tilt below the foot.
    EXPECT_NEAR(bounds.bottom(), 10.0 + PawnSculpture::VIEW_TILT * 22.5, 0.5);
    // At the top the tilt works the other way: the back of a rim of radius 2 rises above its
    // height of -59.
    EXPECT_NEAR(bounds.top(), -59.0 - PawnSculpture::VIEW_TILT * 2.0, 2.0);
    // The tilt moves points only up and down, so the left edge is simply the widest radius.
    EXPECT_NEAR(bounds.left(), -25.5, 0.3);
}

TEST(PawnFigure, OnlyNonClassicSkinsWearGoldBands)
{
    // This tint has far less red than blue (0x7d against 0xf5), so a vertex with clearly more red
    // than blue can only come from a gold band.
    const QColor tint("#7d9bf5");
    auto has_gold = [&](const QString& skin) {
        const TriangleMesh mesh = PawnSculpture::build(skin, tint);
        for (const auto& v : mesh.vertices())
            if (v.color.r > v.color.b + 0.05f)
                return true;
        return false;
    };
    EXPECT_FALSE(has_gold("pawn_classic"));
    EXPECT_TRUE(has_gold("pawn_sarv"));
    // A skin that is not known still counts as non-classic and gets its bands.
    EXPECT_TRUE(has_gold("pawn_unknown"));
}

TEST(PawnFigure, OrnamentsByTheirShapesAndDrawingOrder)
{
    EXPECT_TRUE(PawnOrnaments::silhouette_shapes("pawn_classic").empty());
    EXPECT_TRUE(PawnOrnaments::ornament_texture("pawn_classic", Qt::red).isNull());
    const auto dragon = PawnOrnaments::silhouette_shapes("pawn_azhdaha");
    // The size is asserted first because front and back are undefined on an empty vector.
    ASSERT_EQ(dragon.size(), 2u);
    EXPECT_EQ(dragon.front().name, "spiked plate");
    EXPECT_TRUE(dragon.front().gold);
    const auto simorgh = PawnOrnaments::silhouette_shapes("pawn_simorgh");
    ASSERT_EQ(simorgh.size(), 4u);
    EXPECT_EQ(simorgh.back().name, "crest");
    const QImage picture = PawnOrnaments::ornament_texture("pawn_sarv", QColor("#f4bf58"));
    ASSERT_EQ(picture.size(), QSize(204, 192));
    // Pixel centre of the cypress trunk (0, -22) is opaque; a corner is clear.
    EXPECT_EQ(picture.pixelColor(102, 150).alpha(), 255);
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
}

TEST(PawnFigure, RingPulsesOnlyWhileSelectableAndAnimated)
{
    Pawn pawn;
    EXPECT_FALSE(pawn.is_processing());
    pawn.set_selectable(true);
    EXPECT_TRUE(pawn.is_processing());
    EXPECT_DOUBLE_EQ(pawn.ring_radius(), 31.0);
    pawn.process(0.1);
    // The pulse is a sine of amplitude 2 at 5 radians per second: after 0.1 s the radius is 31 + 2
    // * sin(0.5), about 31.96.
    EXPECT_NEAR(pawn.ring_radius(), 31.0 + 2.0 * std::sin(0.5), 1e-12);
    pawn.set_animated(false);
    EXPECT_FALSE(pawn.is_processing());
    // Turning the pulse off freezes the radius where it is; it does not jump back to 31.
    const double still = pawn.ring_radius();
    pawn.set_animated(true);
    pawn.set_selectable(false);
    EXPECT_FALSE(pawn.is_processing());
    EXPECT_DOUBLE_EQ(pawn.ring_radius(), still);
}

TEST(PawnFigure, SelectionRingIsDrawnOnTheBoard)
{
    Pawn pawn;
    // The same pixel is read without the ring first, so the ink found later cannot come from the
    // figure or its shadow.
    const QImage plain = render(pawn);
    pawn.set_selectable(true);
    const QImage ringed = render(pawn);
    // Left edge of the ring at (-31, 3) from the foot.
    EXPECT_LT(plain.pixelColor(60 - 31, 103).alpha(), 60);
    const QColor ink = ringed.pixelColor(60 - 31, 103);
    EXPECT_GT(ink.alpha(), 200);
    EXPECT_GT(ink.blue(), 150);
}

TEST(PawnFigure, HopLiftsTheFigureButNotTheRingOrShadow)
{
    Pawn pawn;
    pawn.set_selectable(true);
    pawn.set_animated(false);
    const QImage down = render(pawn);
    pawn.set_hop(19);
    const QImage up = render(pawn);
    // The marker over the head belongs to the ring and stays.
    EXPECT_EQ(top_row(up), top_row(down));
    // Without the ring its marker is gone too, so the top row is now the figure's own head and
    // moves with the hop.
    pawn.set_selectable(false);
    const QImage up_plain = render(pawn);
    pawn.set_hop(0);
    const QImage down_plain = render(pawn);
    // One unit is one pixel here, so a hop of 19 lifts the head by 19 rows, with one row allowed
    // for edge smoothing.
    EXPECT_NEAR(top_row(down_plain) - top_row(up_plain), 19, 1);
    // The ring's bottom stays where it was.
    EXPECT_EQ(up.pixelColor(60, 100 + 3 + 31).alpha(), down.pixelColor(60, 100 + 3 + 31).alpha());
}

TEST(PawnFigure, LabelNeedsAFontAndAText)
{
    Pawn pawn;
    pawn.set_number("");
    const QImage no_font = render(pawn);
    pawn.set_font(AppFonts::bold(12));
    // A font with an empty text changes nothing, and further down a text without a font changes
    // nothing either.
    EXPECT_EQ(render(pawn), no_font);
    pawn.set_number(QStringLiteral("\u06f3"));
    EXPECT_NE(render(pawn), no_font);
    pawn.set_font(std::nullopt);
    EXPECT_EQ(render(pawn), no_font);
}

TEST(PawnFigure, StudioPicturesOnlyForSafeSkinIds)
{
    const QColor teal("#47cbb0");
    // The file name joins the skin id and the tint's six hex digits without the hash sign.
    EXPECT_EQ(Pawn::studio_path("pawn_classic", teal), "assets/sculptures/pawn_classic-47cbb0.png");
    EXPECT_EQ(Pawn::studio_path("pawn_sarv", teal), "assets/sculptures/pawn_sarv-47cbb0.png");
    // Each of these is empty or holds a slash, dot, space or capital letter. The id becomes part
    // of a file path, so such names get no path at all.
    for (const char* bad : {"../secret", "pawn/x", "Pawn_Big", "", "pawn x"})
        EXPECT_TRUE(Pawn::studio_path(bad, teal).isEmpty()) << bad;
    Pawn pawn;
    // The setter takes the odd id without complaint; the picture lookup is what turns it down, and
    // the pawn can still be drawn.
    pawn.set_skin_id("../../etc/passwd");
    EXPECT_TRUE(pawn.studio_sprite().is_null());
    EXPECT_FALSE(render(pawn).isNull());
}
