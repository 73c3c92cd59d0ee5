/*
 * Places shop previews of known sizes in a harness scene and checks the pieces they build, found
 * by child name, against positions and scales worked out by hand. A preview gets its items or its
 * kind and id first, then its rect, and is then added to the root; one harness step follows before
 * anything is read. Frames smaller than their margins are included because sizes must stop at
 * zero. The last test saves pictures for people to look at and asserts only that saving works.
 */
#include "art/die.h"
#include "art/pawn.h"
#include "shell/bundle_preview.h"
#include "shell/cosmetic_preview.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/scene/scene_harness.h"
#include "shell/material_background.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// With the variable unset the folder name is empty, and the picture lands in the working
// directory.
QString output(const QString& name)
{
    return QDir(QString::fromLocal8Bit(qgetenv("DORVAK_TEST_OUTPUT"))).filePath(name);
}

// An empty type leaves the key out altogether, which lets a test pass an item that doesn't say
// what it is.
QJsonObject item(const QString& type, const QString& id)
{
    QJsonObject made { { "id", id } };
    if (!type.isEmpty())
        made.insert("type", type);
    return made;
}

// Returns the preview with its own type, so the caller can create, place and keep it in one
// expression.
template<class T>
T* placed(Control* root, T* preview, QRectF rect)
{
    preview->set_rect(rect);
    root->add_child(preview);
    return preview;
}

}

TEST(CosmeticPreviewTest, TheBoardSquareFitsTheFrameAndNeverGoesNegative)
{
    // The side is the smaller of width - 28 and height - 18, never below zero, and the square is
    // centred. For 500 x 236 that is min(472, 218) = 218, at x = (500 - 218) / 2 = 141 and y =
    // (236 - 218) / 2 = 9. For 27 x 400 the width gives -1, so the side becomes 0 at the centre,
    // (13.5, 200).
    const struct {
        QSizeF size;
        QRectF square;
    } cases[] = {
        { { 500, 236 }, { 141, 9, 218, 218 } },
        { { 300, 400 }, { 14, 64, 272, 272 } },
        { { 28, 18 }, { 14, 9, 0, 0 } },
        { { 20, 10 }, { 10, 5, 0, 0 } },
        { { 27, 400 }, { 13.5, 200, 0, 0 } },
        { { 0, 0 }, { 0, 0, 0, 0 } },
        { { -5, -5 }, { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        const QRectF square = BundlePreview::board_square(c.size);
        EXPECT_EQ(square, c.square) << c.size.width() << " x " << c.size.height();
        EXPECT_GE(square.width(), 0);
    }
}

TEST(CosmeticPreviewTest, ACollectionIsDressedInItsPiecesAndLaidOutInItsSquare)
{
    SceneHarness harness;
    auto* root = harness.set_root(new Control);
    root->set_size(540, 960);
    auto* dressed = new BundlePreview;
    // Two pawns are listed, and the later one, pawn_sarv, is expected on all four figures.
    dressed->items = { item("board", "royal"), item("pawn", "pawn_anar"), item("pawn", "pawn_sarv"),
                       item("dice", "dice_gold"), item("theme", "theme_jade"), item("avatar", "avatar_poet") };
    placed(root, dressed, QRectF(20, 20, 500, 236));
    auto* plain = new BundlePreview;
    // The item without a type must land in the board slot, as kind_slots() confirms below.
    plain->items = { item("", "cosmos"), item("pawn", "pawn_homa") };
    placed(root, plain, QRectF(20, 300, 500, 236));
    auto* tiny = new BundlePreview;
    tiny->items = plain->items;
    placed(root, tiny, QRectF(20, 600, 20, 10));
    harness.step();

    EXPECT_TRUE(dressed->mark("cosmetic_preview").toBool());
    EXPECT_EQ(dressed->find_child_of<MaterialBackground>("Surface")->theme_id(), "theme_jade");
    EXPECT_EQ(dressed->find_child_of<TextureRect>("Board")->rect(), QRectF(141, 9, 218, 218));
    ASSERT_NE(dressed->find_child_of<TextureRect>("Avatar"), nullptr);
    // The avatar sits in the top right corner of the frame: 445 + 47 = 492 leaves 8 to the right
    // edge, with 6 above.
    EXPECT_EQ(dressed->find_child_of<TextureRect>("Avatar")->rect(), QRectF(445, 6, 47, 47));
    for (int i = 0; i < 4; ++i) {
        auto* pawn = dressed->find_child_of<Pawn>(QStringLiteral("Pawn%1").arg(i));
        ASSERT_NE(pawn, nullptr);
        EXPECT_EQ(pawn->skin_id(), "pawn_sarv");
        EXPECT_FALSE(pawn->animated());
        // Pawns scale with the board square, not the frame: 218 / 540 is about 0.40.
        EXPECT_DOUBLE_EQ(pawn->scale().x(), 218.0 / 540);
        EXPECT_EQ(pawn->tint(), BundlePreview::PAWN_TINTS[i]);
        // YARDS holds fractions of the square, so each is multiplied by the side, 218, and moved
        // by the square's corner, (141, 9).
        EXPECT_NEAR(pawn->position().x(), 141 + 218 * BundlePreview::YARDS[i].x(), 1e-9);
        EXPECT_NEAR(pawn->position().y(), 9 + 218 * BundlePreview::YARDS[i].y(), 1e-9);
    }
    auto* die = dressed->find_child_of<Die>("Die");
    EXPECT_EQ(die->skin_id(), "dice_gold");
    EXPECT_DOUBLE_EQ(die->scale().x(), 218.0 / 480);
    // The die stands at the centre of the square: 141 + 109 = 250 and 9 + 109 = 118.
    EXPECT_EQ(die->position(), QPointF(250, 118));

    // Without a theme the classic backdrop and an unfinished board; without an avatar none.
    EXPECT_EQ(plain->find_child_of<MaterialBackground>("Surface")->theme_id(), "theme_classic");
    EXPECT_EQ(plain->find_child_of<TextureRect>("Board")->mark("texture_path").toString(), "assets/board-cosmos.svg");
    EXPECT_EQ(plain->find_child("Avatar"), nullptr);
    EXPECT_EQ(plain->kind_slots().value("board"), "cosmos");

    // Smaller than its margins: everything shrinks to nothing rather than turning inside out.
    EXPECT_EQ(tiny->find_child_of<TextureRect>("Board")->size(), QSizeF(0, 0));
    EXPECT_GE(tiny->find_child_of<Pawn>("Pawn0")->scale().x(), 0);
    EXPECT_GE(tiny->find_child_of<Die>("Die")->scale().x(), 0);
}

TEST(CosmeticPreviewTest, EachKindScalesItsPiecesToItsFrame)
{
    SceneHarness harness;
    auto* root = harness.set_root(new Control);
    root->set_size(540, 960);
    const auto make = [&](const QString& kind, const QString& id, QRectF rect) {
        auto* preview = new CosmeticPreview;
        preview->kind = kind;
        preview->item_id = id;
        return placed(root, preview, rect);
    };
    // Pawn scale follows width / 288 up to a limit. The narrow frame gives 144 / 288 = 0.5; the
    // wide one would give about 1.74 and is held at 1.15.
    CosmeticPreview* pawns = make("pawn", "pawn_homa", { 20, 0, 500, 156 });
    CosmeticPreview* narrow = make("pawn", "pawn_homa", { 20, 160, 144, 156 });
    CosmeticPreview* die = make("dice", "dice_ruby", { 20, 320, 500, 156 });
    // A kind that isn't known is drawn as a die. Its scale is height / 65, here about 1.54, while
    // a height of 156 would give 2.4 and is held at 2.1.
    CosmeticPreview* low = make("anything", "dice_jade", { 20, 480, 500, 100 });
    CosmeticPreview* theme = make("theme", "theme_rose", { 20, 590, 400, 156 });
    // The first card leaves 24 on each side, so a width of 400 gives 352. A width of 20 would give
    // -28 and must become 0.
    CosmeticPreview* slim = make("theme", "theme_rose", { 20, 750, 20, 156 });
    harness.step();

    for (int i = 0; i < 4; ++i) {
        auto* pawn = pawns->find_child_of<Pawn>(QStringLiteral("Pawn%1").arg(i));
        EXPECT_DOUBLE_EQ(pawn->scale().x(), 1.15);
        // The frame is split into four equal columns with a pawn in the middle of each: x = 62.5,
        // 187.5, 312.5 and 437.5.
        EXPECT_DOUBLE_EQ(pawn->position().x(), 500 * (i + 0.5) / 4);
        EXPECT_DOUBLE_EQ(pawn->position().y(), 0.65 * 156);
        EXPECT_EQ(pawn->tint(), CosmeticPreview::PAWN_TINTS[i]);
        EXPECT_DOUBLE_EQ(narrow->find_child_of<Pawn>(QStringLiteral("Pawn%1").arg(i))->scale().x(), 144.0 / 288);
    }
    EXPECT_DOUBLE_EQ(die->find_child_of<Die>("Die")->scale().x(), 2.1);
    EXPECT_EQ(die->find_child_of<Die>("Die")->position(), QPointF(250, 78));
    EXPECT_EQ(low->find_child_of<Die>("Die")->skin_id(), "dice_jade");
    EXPECT_DOUBLE_EQ(low->find_child_of<Die>("Die")->scale().x(), 100.0 / 65);
    EXPECT_EQ(theme->find_child_of<MaterialBackground>("Surface")->theme_id(), "theme_rose");
    EXPECT_EQ(theme->find_child_of<Panel>("Card0")->rect(), QRectF(24, 23, 352, 58));
    EXPECT_EQ(theme->find_child_of<Panel>("Card1")->rect(), QRectF(24, 95, 220, 37));
    EXPECT_EQ(slim->find_child_of<Panel>("Card0")->size().width(), 0);
    for (CosmeticPreview* preview : { pawns, die, theme })
        EXPECT_TRUE(preview->mark("cosmetic_preview").toBool());
}

TEST(CosmeticPreviewTest, PicturesOfEveryPreviewKind)
{
    const QStringList dice { "dice_classic", "dice_walnut", "dice_porcelain", "dice_oak", "dice_ceramic",
                             "dice_jade", "dice_cobalt", "dice_copper", "dice_silver", "dice_crystal", "dice_amber",
                             "dice_marble", "dice_onyx", "dice_rose", "dice_bronze", "dice_turquoise", "dice_pearl",
                             "dice_lacquer", "dice_ruby", "dice_gold", "dice_royal" };
    // The root stays 540 x 960 at each output size, so one layout is drawn at three resolutions of
    // the same shape.
    for (const QSize pixels : { QSize(360, 640), QSize(540, 960), QSize(1080, 1920) }) {
        SceneHarness harness(pixels);
        auto* root = harness.set_root(new Control);
        root->set_size(540, 960);
        auto* back = new MaterialBackground;
        placed(root, back, QRectF(0, 0, 540, 960));
        // Seven dice to a row make three rows for the 21 ids; die 8 goes to column 1, row 1, at
        // (83, 86). The last row ends at y = 238, above the pawns at 250.
        for (int i = 0; i < int(dice.size()); ++i) {
            auto* die = new CosmeticPreview;
            die->item_id = dice[i];
            placed(root, die, QRectF(8 + (i % 7) * 75, 8 + (i / 7) * 78, 74, 74));
        }
        const QStringList pawns { "pawn_classic", "pawn_simorgh", "pawn_rakhsh" };
        for (int i = 0; i < int(pawns.size()); ++i) {
            auto* preview = new CosmeticPreview;
            preview->kind = "pawn";
            preview->item_id = pawns[i];
            placed(root, preview, QRectF(8, 250 + i * 96, 300, 92));
        }
        const QStringList themes { "theme_classic", "theme_jade", "theme_rose" };
        // The themes fill the right column beside the pawns, and the third ends at y = 690, clear
        // of the bundle at 716.
        for (int i = 0; i < int(themes.size()); ++i) {
            auto* preview = new CosmeticPreview;
            preview->kind = "theme";
            preview->item_id = themes[i];
            placed(root, preview, QRectF(316, 250 + i * 150, 216, 140));
        }
        auto* bundle = new BundlePreview;
        bundle->items = { item("board", "royal"), item("pawn", "pawn_kaveh"), item("dice", "dice_bronze"),
                          item("theme", "theme_ceramic"), item("avatar", "avatar_archer") };
        placed(root, bundle, QRectF(8, 716, 524, 236));
        harness.step(2);
        EXPECT_TRUE(harness.save_picture(
            output(QStringLiteral("shop_previews_%1x%2.png").arg(pixels.width()).arg(pixels.height()))));
    }
}
