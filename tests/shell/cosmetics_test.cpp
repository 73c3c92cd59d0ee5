/*
 * Checks how a cosmetic's kind and id become an asset path, and how a player's JSON profile says
 * what is equipped and owned. The path tests use a fixture that points Assets at an empty
 * temporary folder, then plant files there to make a better match appear. The profile tests need
 * no files, since they pass JSON objects straight in. Both halves depend on the same kinds, whose
 * defaults stand in when a profile says nothing.
 */
#include "shell/catalog/cosmetics.h"

#include "platform/system/assets.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// GoogleTest builds a new fixture for each test, so planted files don't carry over. The override
// itself is static and has to be cleared in TearDown, before dir is destroyed.
class CosmeticsTest : public ::testing::Test {
protected:
    void SetUp() override { Assets::set_override_root(dir.path()); }
    void TearDown() override { Assets::set_override_root({}); }

    // Opening a QFile doesn't create missing folders, so they are made first. The SVG is empty
    // because these tests compare paths and never draw the picture.
    void plant(const QString& relative)
    {
        const QString path = dir.path() + "/" + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg'/>");
    }

    QTemporaryDir dir;
};
}

TEST_F(CosmeticsTest, MythPictureOrTheGenericOneOfTheColour)
{
    EXPECT_EQ(Cosmetics::asset("pawn", "pawn_testarash", 2), "assets/pawn-2.svg");
    // The same call is made before and after planting, so an earlier miss must not be remembered.
    // An id without its pawn_ prefix must find the same file.
    plant("myth/pawn_testarash.svg");
    EXPECT_EQ(Cosmetics::asset("pawn", "pawn_testarash", 2), "assets/myth/pawn_testarash.svg");
    EXPECT_EQ(Cosmetics::asset("pawn", "testarash", 2), "assets/myth/pawn_testarash.svg");

    plant("myth/avatar_testtraveler.svg");
    EXPECT_EQ(Cosmetics::asset("avatar", "testtraveler"), Cosmetics::asset("avatar", "avatar_testtraveler"));
    EXPECT_EQ(Cosmetics::asset("avatar", "testtraveler"), "assets/myth/avatar_testtraveler.svg");
}

TEST_F(CosmeticsTest, ColourIndexIsClamped)
{
    // Pawn colours run from 0 to 3: 7 becomes 3, and a negative index becomes 0.
    EXPECT_EQ(Cosmetics::asset("pawn", "pawn_testnone", 7), "assets/pawn-3.svg");
    EXPECT_EQ(Cosmetics::asset("avatar", "avatar_testnone", -1), "assets/avatar-0.svg");
}

TEST_F(CosmeticsTest, BoardsPreferPreviewThenMythThenClassic)
{
    // Nothing is planted yet, so a hit here would come from outside the temporary folder and
    // change the expected answer.
    if (!Assets::exists("myth/board_cosmos.svg")) {
        EXPECT_EQ(Cosmetics::asset("board", "cosmos"), "assets/board-cosmos.svg");
    }
    EXPECT_EQ(Cosmetics::asset("board", "board_testnew"), "assets/board-dream.svg");
    plant("myth/board_testnew.svg");
    EXPECT_EQ(Cosmetics::asset("board", "board_testnew"), "assets/myth/board_testnew.svg");

    // The lower-ranked picture is planted first; when the table picture joins it, that one must
    // win although both exist.
    plant("myth/board_zabol.svg");
    if (!Assets::exists("mythic-collection-031/boards/board_zabol-table.png")) {
        EXPECT_EQ(Cosmetics::asset("board", "board_zabol"), "assets/myth/board_zabol.svg");
    }
    plant("mythic-collection-031/boards/board_zabol-table.png");
    EXPECT_EQ(Cosmetics::asset("board", "board_zabol"), "assets/mythic-collection-031/boards/board_zabol-table.png");
}

TEST_F(CosmeticsTest, UnsafeIdsNeverReachAPath)
{
    // A planted file that each unsafe id would reach if it became a path.
    plant("myth/pawn_a.svg");
    plant("myth/pawn_x.svg");
    plant("x.svg");
    // The ids try parent steps, slashes, a capital, a dot, a space, a backslash, no text at all
    // and a letter outside ASCII. Each must be refused and get the ordinary fallback picture.
    const QString unsafe[] = { "../x", "a/b", "../../x", "Pawn_a", "pawn_a.svg", "pawn a", "pawn_a\\", "", "pawn_\u0627" };
    for (const QString& id : unsafe) {
        EXPECT_FALSE(Cosmetics::is_safe_id(id)) << id.toStdString();
        EXPECT_EQ(Cosmetics::asset("pawn", id, 1), "assets/pawn-1.svg") << id.toStdString();
        EXPECT_EQ(Cosmetics::asset("board", id), "assets/board-dream.svg") << id.toStdString();
    }
    EXPECT_TRUE(Cosmetics::is_safe_id("pawn_a"));
    // The kind is checked too: an unknown one gives an empty path, not a fallback picture, even
    // with an acceptable id.
    EXPECT_EQ(Cosmetics::asset("../x", "pawn_a"), "");
    EXPECT_EQ(Cosmetics::asset("", "a"), "");
}

TEST(Cosmetics, Vocabulary)
{
    EXPECT_EQ(Cosmetics::KINDS.size(), 5);
    EXPECT_EQ(Cosmetics::BOARDS.size(), 13);
    EXPECT_EQ(Cosmetics::BOARDS.first(), "dream");
    EXPECT_EQ(Cosmetics::BOARDS.last(), "board_walnut");
    for (const QString& kind : Cosmetics::KINDS) {
        EXPECT_FALSE(Cosmetics::OWNED.value(kind).isEmpty());
        EXPECT_FALSE(Cosmetics::EQUIPPED.value(kind).isEmpty());
        EXPECT_FALSE(Cosmetics::DEFAULTS.value(kind).isEmpty());
    }
    // The order of BOARDS matters: indexes 0 to 5 are the classic boards and 6 to 12 are not, so a
    // new board can't be inserted among the first six.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(Cosmetics::is_classic_board(Cosmetics::BOARDS[i]), i < 6);
}

TEST(Cosmetics, EquippedAndOwned)
{
    const QJsonObject nothing;
    EXPECT_EQ(Cosmetics::equipped(nothing, "theme"), "theme_classic");
    EXPECT_EQ(Cosmetics::equipped(nothing, "board"), "dream");
    EXPECT_EQ(Cosmetics::equipped({ { "equippedDice", "dice_jade" } }, "dice"), "dice_jade");
    EXPECT_EQ(Cosmetics::equipped({ { "equippedDice", QJsonValue::Null } }, "dice"), "dice_classic");
    // The board is stored under equippedStyle, not under a key named after its kind. A number is
    // turned into text, whereas null counts as missing and gives the default.
    EXPECT_EQ(Cosmetics::equipped({ { "equippedStyle", 7 } }, "board"), "7");
    EXPECT_EQ(Cosmetics::equipped(nothing, "hat"), "");

    EXPECT_TRUE(Cosmetics::owned(nothing, "pawn", "pawn_classic"));
    EXPECT_FALSE(Cosmetics::owned(nothing, "pawn", "pawn_arash"));
    // A list that is present but empty owns nothing, not even the default; only a missing or null
    // list grants that.
    const QJsonObject empty_list { { "ownedPawns", QJsonArray {} } };
    EXPECT_FALSE(Cosmetics::owned(empty_list, "pawn", "pawn_classic"));
    // The 5 is not a string and must not spoil the match on the entry beside it.
    const QJsonObject some { { "ownedPawns", QJsonArray { "pawn_arash", 5 } } };
    EXPECT_TRUE(Cosmetics::owned(some, "pawn", "pawn_arash"));
    EXPECT_FALSE(Cosmetics::owned(some, "pawn", "pawn_classic"));
    EXPECT_FALSE(Cosmetics::owned({ { "ownedPawns", "pawn_arash" } }, "pawn", "pawn_arash"));
    // An unknown kind has an empty equipped id, so an empty id must not count as owned merely
    // because the two are equal.
    EXPECT_FALSE(Cosmetics::owned(nothing, "hat", ""));
}

TEST(Cosmetics, ANullOwnedListOwnsTheDefaultAsAMissingOneDoes)
{
    for (const QString kind : { "board", "pawn", "avatar", "dice", "theme" }) {
        // The three profiles have no keys, a null owned list, and null for both keys. In each the
        // equipped item falls back to the default, which must also be owned, or a new player would
        // be wearing something they don't have.
        for (const QJsonObject& profile : { QJsonObject {}, QJsonObject { { Cosmetics::OWNED.value(kind), QJsonValue::Null } },
                 QJsonObject { { Cosmetics::OWNED.value(kind), QJsonValue::Null }, { Cosmetics::EQUIPPED.value(kind), QJsonValue::Null } } }) {
            const QString equipped = Cosmetics::equipped(profile, kind);
            EXPECT_EQ(equipped, Cosmetics::DEFAULTS.value(kind));
            EXPECT_TRUE(Cosmetics::owned(profile, kind, equipped)) << kind.toStdString();
            EXPECT_FALSE(Cosmetics::owned(profile, kind, kind + "_other")) << kind.toStdString();
        }
    }
}
