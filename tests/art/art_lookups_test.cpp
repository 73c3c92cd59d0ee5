/*
 * Checks how four art lookups turn names into files and pictures, and what they cache.
 * FixtureAssets points the asset search at a temporary folder and empties the caches around each
 * test, so a test can write, replace or delete a file and see whether the next lookup notices.
 * Equal cacheKey() values show that the same image was returned, and cached_count() shows that
 * failures leave no entry. The plain TEST cases work on strings and lists alone and need no
 * folder.
 */
#include "art/collection_art.h"
#include "art/entry_card_art.h"
#include "art/portrait_furniture.h"
#include "art/story_art.h"
#include "platform/system/assets.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The first arg() fills every %1 and the second fills %2. The rectangle covers the whole picture,
// so any inner pixel tells which drawing was used.
QByteArray square_svg(const char* fill, int size = 20)
{
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%1' viewBox='0 0 %1 %1'>"
                          "<rect width='%1' height='%1' fill='%2'/></svg>")
        .arg(size)
        .arg(QLatin1String(fill))
        .toUtf8();
}

// A package folder of the test's own, searched before the real one.
class FixtureAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Assets::set_override_root(dir.path());
        // After the root is set, so that pictures found under an earlier root cannot answer for
        // this test.
        clear_all();
    }
    // The override settings and the caches are static and outlive the fixture. Left as they are,
    // they would send later tests to a folder that is deleted with dir.
    void TearDown() override
    {
        Assets::set_override_only(false);
        Assets::set_override_root({});
        clear_all();
    }
    static void clear_all()
    {
        CollectionArt::clear_cache();
        EntryCardArt::clear_cache();
        StoryArt::clear_cache();
        PortraitFurniture::clear_cache();
    }
    // Creates missing parent folders first, as QFile does not. The file is closed when out leaves
    // scope, so a lookup straight after the call reads all the data. A failed ASSERT here leaves
    // only this helper, not the calling test.
    void write(const QString& relative, const QByteArray& data)
    {
        const QString file = dir.path() + "/" + relative;
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
    }
    void write_png(const QString& relative, QColor color)
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(color);
        QDir().mkpath(QFileInfo(dir.path() + "/" + relative).path());
        ASSERT_TRUE(image.save(dir.path() + "/" + relative));
    }
    void write_json(const QString& relative, const QJsonObject& object)
    {
        write(relative, QJsonDocument(object).toJson());
    }
    // GoogleTest makes a new fixture for each test, so each starts with an empty folder of its
    // own, removed at the end.
    QTemporaryDir dir;
};
}

// Each kind has its own folder and file ending, for instance "-table" for a preview and "-face"
// for dice, and only a pawn carries a colour in its name.
TEST(CollectionArt, PathsFollowKindIdAndColour)
{
    const QString root = "assets/mythic-collection-031/";
    EXPECT_EQ(CollectionArt::path("surface", "board_walnut"), root + "boards/board_walnut-surface.png");
    EXPECT_EQ(CollectionArt::path("preview", "persian"), root + "boards/persian-table.png");
    EXPECT_EQ(CollectionArt::path("snakes", "rose"), root + "boards/rose-snakes.png");
    EXPECT_EQ(CollectionArt::path("pawn", "pawn_homa", "f47780"), root + "pawns/pawn_homa-f47780.png");
    EXPECT_EQ(CollectionArt::path("dice", "dice_royal"), root + "dice/dice_royal-face.png");
    struct Case {
        const char* kind;
        const char* id;
        const char* color;
    };
    // Each of these must give an empty path: a colour in capitals, a colour outside the accepted
    // ones, no colour, an id that does not belong to the kind, an unknown kind, and ids that try
    // to climb out of the folder.
    for (const Case& c : {Case{"pawn", "pawn_homa", "F47780"}, Case{"pawn", "pawn_homa", "ffffff"},
                          Case{"pawn", "pawn_homa", ""}, Case{"snakes", "dream", ""}, Case{"dice", "persian", ""},
                          Case{"preview", "dice_gold", ""}, Case{"portrait", "persian", ""},
                          Case{"surface", "../persian", ""}, Case{"dice", "dice_gold/../../x", ""}})
        EXPECT_TRUE(CollectionArt::path(c.kind, c.id, c.color).isEmpty()) << c.kind << " " << c.id << " " << c.color;
    EXPECT_EQ(CollectionArt::BOARDS.size(), 10);
    EXPECT_EQ(CollectionArt::PAWNS.size(), 10);
    EXPECT_EQ(CollectionArt::DICE.size(), 20);
    // The first and last entries pin the order of the list as well as its length.
    EXPECT_EQ(CollectionArt::DICE.first(), "dice_walnut");
    EXPECT_EQ(CollectionArt::DICE.last(), "dice_royal");
}

TEST_F(FixtureAssets, CollectionPictureAddedLaterIsFoundAndThenCached)
{
    // Every collection picture is packaged, so the fixture stands for a package without them.
    Assets::set_override_only(true);
    EXPECT_TRUE(CollectionArt::texture("dice", "dice_jade").isNull());
    EXPECT_TRUE(CollectionArt::texture("snakes", "dream").isNull());
    // Misses are not remembered, which is what lets the file written next be found without
    // clearing the cache.
    EXPECT_EQ(CollectionArt::cached_count(), 0);
    // The override folder stands for the assets folder itself, so the path has no leading
    // "assets/", unlike the paths that CollectionArt::path() returns.
    write_png("mythic-collection-031/dice/dice_jade-face.png", Qt::green);
    const QImage first = CollectionArt::texture("dice", "dice_jade");
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(CollectionArt::cached_count(), 1);
    // With the file gone, the second lookup can only succeed from the cache; the equal key proves
    // it is the same image.
    QFile::remove(dir.path() + "/mythic-collection-031/dice/dice_jade-face.png");
    EXPECT_EQ(CollectionArt::texture("dice", "dice_jade").cacheKey(), first.cacheKey());
}

// The file exists but does not decode. If that failure were cached, the good picture written over
// it would never be seen.
TEST_F(FixtureAssets, CorruptCollectionPictureIsNotCached)
{
    write("mythic-collection-031/pawns/pawn_sarv-47cbb0.png", "not a picture");
    EXPECT_TRUE(CollectionArt::texture("pawn", "pawn_sarv", "47cbb0").isNull());
    EXPECT_EQ(CollectionArt::cached_count(), 0);
    write_png("mythic-collection-031/pawns/pawn_sarv-47cbb0.png", Qt::red);
    EXPECT_FALSE(CollectionArt::texture("pawn", "pawn_sarv", "47cbb0").isNull());
}

TEST_F(FixtureAssets, EntryCardsAndDetailsFromTheirFolders)
{
    // Every card and detail is packaged, so the fixture stands for a package without them;
    // a miss is looked up again.
    Assets::set_override_only(true);
    EXPECT_TRUE(EntryCardArt::texture("cell_honey").isNull());
    write_png("entry-cards-0311/game_ludo.png", Qt::blue);
    write_png("board-detail-0311/cell_honey.png", Qt::yellow);
    // The same name in the card folder, in another colour: yellow below proves that a detail is
    // read from the detail folder, red would mean the wrong one.
    write_png("entry-cards-0311/cell_honey.png", Qt::red);
    // This file exists, yet its lookup must fail, so being on disk is not enough for an id to be
    // served.
    write_png("entry-cards-0311/room_7.png", Qt::red);
    EXPECT_FALSE(EntryCardArt::texture("game_ludo").isNull());
    EXPECT_EQ(QColor(EntryCardArt::texture("cell_honey").pixel(0, 0)), QColor(Qt::yellow));
    EXPECT_TRUE(EntryCardArt::texture("room_7").isNull());
    EXPECT_TRUE(EntryCardArt::texture("../entry-cards-0311/game_ludo").isNull());
    // Just game_ludo and cell_honey; the early miss and the two refused ids add nothing.
    EXPECT_EQ(EntryCardArt::cached_count(), 2);
    EXPECT_EQ(EntryCardArt::CARD_IDS.size(), 9);
    EXPECT_EQ(EntryCardArt::DETAIL_IDS.size(), 6);
}

// An unknown name falls back to dream, but a hall that points to a story not in the catalogue
// gives an empty key and no picture, as royal shows.
TEST_F(FixtureAssets, StoriesResolveThroughHallsAndFallBackToDream)
{
    QJsonObject stories{{"dream", QString(square_svg("#ff0000"))}, {"snakes", QString(square_svg("#00ff00"))},
                        {"garden_floor", QString(square_svg("#0000ff"))}};
    QJsonObject halls{{"persian_bottom", "garden_floor"}, {"royal", "missing_story"}};
    write_json("stories.json", QJsonObject{{"stories", stories}, {"halls", halls}});

    EXPECT_EQ(StoryArt::story_key("snakes_four"), "snakes");
    EXPECT_EQ(StoryArt::story_key("persian_bottom"), "garden_floor");
    EXPECT_EQ(StoryArt::story_key("cosmos_bottom"), "dream");
    EXPECT_EQ(StoryArt::story_key("nothing"), "dream");
    EXPECT_TRUE(StoryArt::story_key("royal").isEmpty());
    EXPECT_TRUE(StoryArt::texture("royal").isNull());

    const QImage snakes = StoryArt::texture("snakes");
    ASSERT_FALSE(snakes.isNull());
    // The square of 20 units is rasterised at one and a half times its size.
    EXPECT_EQ(snakes.size(), QSize(30, 30));
    // Pictures are cached by story, not by the name asked for, so two names for one story share an
    // image. That leaves two entries, snakes and dream; garden_floor was only resolved, never
    // drawn.
    EXPECT_EQ(StoryArt::texture("snakes_four").cacheKey(), snakes.cacheKey());
    EXPECT_EQ(StoryArt::texture("nothing").cacheKey(), StoryArt::texture("dream").cacheKey());
    EXPECT_EQ(StoryArt::cached_count(), 2);
}

// A list at the top level and an object without "halls" are both unusable, and neither is kept:
// each new file is read with no clear_cache() in between. An empty "halls" object is enough.
TEST_F(FixtureAssets, StoryCatalogueIsReadAgainUntilUsable)
{
    write("stories.json", "[1, 2]");
    EXPECT_TRUE(StoryArt::texture("dream").isNull());
    write_json("stories.json", QJsonObject{{"stories", QJsonObject{{"dream", QString(square_svg("#ff0000"))}}}});
    EXPECT_TRUE(StoryArt::texture("dream").isNull());
    write_json("stories.json", QJsonObject{{"stories", QJsonObject{{"dream", QString(square_svg("#ff0000"))},
                                                                   {"broken", "<svg"}}},
                                           {"halls", QJsonObject{}}});
    EXPECT_FALSE(StoryArt::texture("dream").isNull());
    // One damaged story gives a null picture without spoiling the catalogue or taking a cache
    // entry.
    EXPECT_TRUE(StoryArt::texture("broken").isNull());
    EXPECT_EQ(StoryArt::cached_count(), 1);
}

// Of the eight circles only the first two change, which shows that further attributes after the
// anchor and white space before the circle are allowed. The others each miss one condition: an
// empty anchor, an anchor that is not the first attribute, cx before r, radius 27, an element in
// between, and no group at all.
TEST(PortraitFurniture, HomeWellsBecomeReadable)
{
    const QByteArray marked = "<svg data-collection-home-wells=\"1\">"
                              "<g data-home-anchor=\"0-1\" transform=\"x\"><circle r=\"28\" fill=\"#fff\" fill-opacity=\".16\"/></g>"
                              "<g data-home-anchor=\"2-3\">\n  <circle r=\"28\" fill-opacity=\".16\"/></g>"
                              "<g data-home-anchor=\"\"><circle r=\"28\" fill-opacity=\".16\"/></g>"
                              "<g id=\"a\" data-home-anchor=\"1\"><circle r=\"28\" fill-opacity=\".16\"/></g>"
                              "<g data-home-anchor=\"1\"><circle cx=\"2\" r=\"28\" fill-opacity=\".16\"/></g>"
                              "<g data-home-anchor=\"1\"><circle r=\"27\" fill-opacity=\".16\"/></g>"
                              "<g data-home-anchor=\"1\"><rect/><circle r=\"28\" fill-opacity=\".16\"/></g>"
                              "<circle r=\"28\" fill-opacity=\".16\"/></svg>";
    const QByteArray readable = PortraitFurniture::readable_home_wells(marked);
    EXPECT_EQ(readable.count("fill-opacity=\".82\""), 2);
    EXPECT_EQ(readable.count("fill-opacity=\".16\""), 6);
    // Without the marker on the root element the text must come back untouched, even where the
    // groups would match.
    QByteArray unmarked = marked;
    unmarked.replace("data-collection-home-wells=", "data-other=");
    EXPECT_EQ(PortraitFurniture::readable_home_wells(unmarked), unmarked);
}

TEST_F(FixtureAssets, PortraitRastersFillTheAspectAndAreCachedBySnappedAspect)
{
    // The white band is 20 high before scaling. At aspect 1.5 it reaches row 30, so row 25 is
    // white; at 1.0 it ends at row 20 and row 25 shows the dark ground. The raster stays 40 by 40
    // at aspect 1.5.
    const QByteArray dream = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40' viewBox='0 0 40 40'>"
                             "<rect width='40' height='40' fill='#102030'/>"
                             "<g transform='scale(1 __NATURAL_Y__)'><rect width='40' height='20' fill='#ffffff'/></g></svg>";
    write_json("portrait-boards.json", QJsonObject{{"dream", QString(dream)}, {"broken", "<svg"}});

    EXPECT_TRUE(PortraitFurniture::prepared_source("dream", 1.5).contains("scale(1 1.500000)"));
    const QImage tall = PortraitFurniture::texture("dream", 1.5);
    ASSERT_EQ(tall.size(), QSize(40, 40));
    EXPECT_EQ(QColor(tall.pixel(20, 25)), QColor("#ffffff"));
    EXPECT_EQ(QColor(PortraitFurniture::texture("dream", 1.0).pixel(20, 25)), QColor("#102030"));

    // The catalogue has no cosmos, so dream's drawing is used, but under a cache entry of its own.
    // 1.0004 snaps to the same aspect as 1.0 and 1.002 does not, which makes two entries for each
    // skin, four in all.
    const QImage one = PortraitFurniture::texture("cosmos", 1.0);
    EXPECT_EQ(PortraitFurniture::texture("cosmos", 1.0004).cacheKey(), one.cacheKey());
    EXPECT_NE(PortraitFurniture::texture("cosmos", 1.002).cacheKey(), one.cacheKey());
    EXPECT_EQ(PortraitFurniture::cached_count(), 4);

    // Damaged SVG, an aspect that is not a number and a negative one all give null and leave the
    // count at four.
    EXPECT_TRUE(PortraitFurniture::texture("broken", 1.0).isNull());
    EXPECT_TRUE(PortraitFurniture::texture("dream", std::nan("")).isNull());
    EXPECT_TRUE(PortraitFurniture::texture("dream", -1.0).isNull());
    EXPECT_EQ(PortraitFurniture::cached_count(), 4);
}

TEST_F(FixtureAssets, PortraitCacheIsEmptiedWholeWhenFull)
{
    write_json("portrait-boards.json", QJsonObject{{"dream", QString(square_svg("#336699", 8))}});
    // Steps of 0.01 are wide enough not to snap together, so the aspects 1.00 to 1.15 fill all 16
    // places.
    for (int i = 0; i < PortraitFurniture::CACHE_LIMIT; ++i)
        ASSERT_FALSE(PortraitFurniture::texture("dream", 1.0 + i * 0.01).isNull());
    EXPECT_EQ(PortraitFurniture::cached_count(), 16);
    // A hit on a full cache must not empty it.
    const QImage kept = PortraitFurniture::texture("dream", 1.0);
    EXPECT_EQ(PortraitFurniture::cached_count(), 16);
    // The seventeenth picture clears the cache and is then stored alone. Asking for dream again
    // therefore draws a new image, with a key different from the one kept above.
    ASSERT_FALSE(PortraitFurniture::texture("persian", 2.0).isNull());
    EXPECT_EQ(PortraitFurniture::cached_count(), 1);
    EXPECT_NE(PortraitFurniture::texture("dream", 1.0).cacheKey(), kept.cacheKey());
}

// A number, null, an object, a list and a boolean all count as no entry, even the list that holds
// SVG text. This differs from a string with damaged SVG, which gives a null picture instead of
// dream.
TEST_F(FixtureAssets, PortraitEntriesThatAreNotTextFallToDream)
{
    write_json("portrait-boards.json", QJsonObject{{"dream", QString(square_svg("#336699", 8))},
        {"royal", 7}, {"rose", QJsonValue::Null}, {"candy", QJsonObject{}}, {"cosmos", QJsonArray{"<svg/>"}}, {"persian", true}});
    const QColor dream = QColor(PortraitFurniture::texture("dream", 1.0).pixel(4, 4));
    // Fixes the reference colour first; otherwise the comparisons below could agree on a wrong
    // one.
    ASSERT_EQ(dream, QColor("#336699"));
    for (const QString skin : { "royal", "rose", "candy", "cosmos", "persian" }) {
        const QImage picture = PortraitFurniture::texture(skin, 1.0);
        ASSERT_FALSE(picture.isNull()) << skin.toStdString();
        EXPECT_EQ(QColor(picture.pixel(4, 4)), dream) << skin.toStdString();
    }
}

TEST_F(FixtureAssets, PortraitCatalogueIsReadAgainUntilUsable)
{
    write("portrait-boards.json", "{ not json");
    EXPECT_TRUE(PortraitFurniture::texture("dream", 1.0).isNull());
    // Replaces the unreadable file without clearing any cache. This catalogue has no dream to fall
    // back on, so dream stays null, while royal is served and becomes the only cached picture.
    write_json("portrait-boards.json", QJsonObject{{"royal", QString(square_svg("#aa0000", 8))}});
    EXPECT_TRUE(PortraitFurniture::texture("dream", 1.0).isNull());
    EXPECT_FALSE(PortraitFurniture::texture("royal", 1.0).isNull());
    EXPECT_EQ(PortraitFurniture::cached_count(), 1);
}
