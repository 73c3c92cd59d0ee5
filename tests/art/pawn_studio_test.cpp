/*
 * Builds a small asset package in a temporary folder and checks which of its pictures dice and
 * pawns pick up. The fixture points the asset root at that folder and drops the cached pictures
 * before and after each test, because both are shared by the whole process. Tests write plain
 * coloured images, so a sampled pixel tells which picture was drawn. The moment of writing
 * matters: some files are added only after a lookup has already missed.
 */
#include "art/collection_art.h"
#include "art/die.h"
#include "art/pawn.h"
#include "platform/system/assets.h"
#include "platform/scene/node2d.h"
#include "platform/draw/painter.h"
#include "platform/scene/scene_harness.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Creates the folders on the way, since saving would fail without them. A failed assertion here
// leaves only this helper, not the test that called it.
void write_picture(const QString& path, QColor colour, QSize size)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path));
}

// Takes the common base type, so the same helper draws both dice and pawns.
QImage render(Node2D& item, QPointF at, double scale)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Painter painter(&image);
    painter.translate(at);
    painter.scale(scale);
    item.draw(painter);
    return image;
}

// A package of its own: a collection die face, a collection pawn, a sculpture and a face atlas.
class PackagedArt : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        Assets::set_override_root(dir.path());
        // Pictures remembered from an earlier root would otherwise be served in place of this
        // package's files.
        CollectionArt::clear_cache();
        Pawn::forget_pictures();
    }
    void TearDown() override
    {
        Assets::set_override_root({});
        CollectionArt::clear_cache();
        Pawn::forget_pictures();
    }
    // Paths start below the asset root, so they leave out the "assets/" prefix that studio_path
    // returns.
    QString at(const QString& relative) const { return dir.path() + "/" + relative; }
};
}

TEST_F(PackagedArt, CollectionDieShowsItsPictureWithGemPipsOnEveryFace)
{
    write_picture(at("mythic-collection-031/dice/dice_ruby-face.png"), QColor(20, 200, 40), QSize(64, 64));
    Die die;
    die.set_skin("dice_ruby");
    ASSERT_FALSE(die.collection_face().isNull());
    // A one has its single pip in the exact middle, which is where the gem is sampled.
    die.show_value(1);
    const QImage image = render(die, QPointF(100, 100), 3.0);
    // Between the middle pip and the edge the picture shows; the middle holds the gem.
    const QColor plain = image.pixelColor(100 + 36, 100 + 36);
    EXPECT_GT(plain.green(), 150);
    EXPECT_LT(plain.red(), 60);
    const QColor gem = image.pixelColor(100, 100);
    // The picture's own red is only 20, so a high red here has to come from the gem.
    EXPECT_GT(gem.red(), 150) << "the ruby die's pale gem sits on the single pip";
}

TEST_F(PackagedArt, TheDieLoadsThePackagedFaceAtlasWhenItEntersTheScene)
{
    write_picture(at("dice-faces-027.png"), QColor(200, 0, 0), QSize(21 * 192, 6 * 192));
    SceneHarness harness(QSize(64, 64));
    auto* root = harness.set_root(new Node2D);
    // No atlas is set by hand; adding the die to the scene is what loads it.
    auto* die = root->add_new<Die>();
    EXPECT_FALSE(die->face_atlas().isNull());
    EXPECT_EQ(die->atlas_tile(0), QRect(0, 0, 192, 192));
}

TEST_F(PackagedArt, StudioPicturesReplaceTheSculptureAndMissesAreLookedUpAgain)
{
    const QColor odd("#123456");
    Pawn pawn;
    pawn.set_skin_id("pawn_azar");
    pawn.set_tint(odd);
    // This first lookup misses. The file is written next, and the following lookup must find it,
    // so a miss may not be remembered.
    EXPECT_TRUE(pawn.studio_sprite().is_null());
    write_picture(at("sculptures/pawn_azar-123456.png"), QColor(250, 250, 0), QSize(70, 90));
    ASSERT_FALSE(pawn.studio_sprite().is_null());
    // The foot is at y = 130, so this samples the picture 30 pixels above it.
    const QColor middle = render(pawn, QPointF(100, 130), 1.0).pixelColor(100, 100);
    EXPECT_GT(middle.red(), 200);
    EXPECT_GT(middle.green(), 200);

    // A collection pawn outside the four seat colours never takes its collection picture.
    write_picture(at("mythic-collection-031/pawns/pawn_sarv-123456.png"), Qt::red, QSize(70, 90));
    pawn.set_skin_id("pawn_sarv");
    // The file for this exact tint exists, yet it is passed over because 123456 is not a seat
    // colour.
    EXPECT_TRUE(pawn.studio_sprite().is_null());
    write_picture(at("mythic-collection-031/pawns/pawn_sarv-47cbb0.png"), Qt::red, QSize(70, 90));
    pawn.set_tint(QColor("#47cbb0"));
    EXPECT_FALSE(pawn.studio_sprite().is_null());

    // The classic pawn prefers its premium picture to its sculpture.
    write_picture(at("sculptures/pawn_classic-f4bf58.png"), Qt::blue, QSize(70, 90));
    EXPECT_EQ(Pawn::studio_path("pawn_classic", QColor("#f4bf58")), "assets/sculptures/pawn_classic-f4bf58.png");
    // From here on both files exist for this colour, so the path shows which one takes precedence.
    write_picture(at("premium-031/pawn-f4bf58.png"), Qt::green, QSize(70, 90));
    EXPECT_EQ(Pawn::studio_path("pawn_classic", QColor("#f4bf58")), "assets/premium-031/pawn-f4bf58.png");
}
