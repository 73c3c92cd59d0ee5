/*
 * Tests how the theme and dice catalogue is read, cached and turned into palettes and dice looks
 * with defaults. The fixture points the asset root at a temporary folder and names a catalogue
 * there, so a test first writes its JSON and then asks Materials for entries. That choice is
 * shared by the whole process, which is why TearDown puts the default back. Two tests work without
 * the fixture: one on the hex colour parser alone, the other on the catalogue that comes with the
 * game.
 */
#include "shell/catalog/materials.h"

#include "platform/system/assets.h"
#include "shell/catalog/cosmetics.h"
#include "shell/catalog/hex_color.h"

#include <QFile>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The expected colour for a palette key that is absent or unreadable; dice have defaults of their
// own.
const QColor FALLBACK(0x17, 0x26, 0x20);

class MaterialsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Assets::set_override_root(dir.path());
        // Has to be chosen anew for each test, since a catalogue that was read once stays cached.
        Materials::use_catalogue("test-materials.json");
    }
    void TearDown() override
    {
        Assets::set_override_root({});
        Materials::use_catalogue(Materials::DEFAULT_PATH);
    }
    void write(const QByteArray& text)
    {
        QFile file(dir.path() + "/test-materials.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    static void expect_fallback(const MaterialPalette& p)
    {
        for (const QColor& c : { p.bg, p.surface, p.ink, p.muted, p.accent, p.edge })
            EXPECT_EQ(c, FALLBACK);
        EXPECT_EQ(p.material, "wood");
    }

    QTemporaryDir dir;
};

// The gaps are deliberate test input: theme_b lacks accent and material, dice_classic has nothing
// but its id, and dice_jade has a roughness above the usable range. The order matters too, as the
// first entry of a list answers for unknown ids.
const QByteArray TWO_THEMES = R"({"themes":[
    {"id":"theme_a","bg":"#010203","surface":"#040506","ink":"#070809","muted":"#0a0b0c","accent":"#0d0e0f","edge":"#101112","material":"stone"},
    {"id":"theme_b","bg":"#ffffff","surface":"#eeeeee","ink":"#dddddd","muted":"#cccccc","edge":"#bbbbbb"}],
    "dice":[{"id":"dice_classic"},{"id":"dice_jade","body":"#3f9a7f","material":"gold","roughness":3}],
    "other":1})";
}

TEST_F(MaterialsTest, MissingOrBadCataloguesFallBackAndAreReadAgain)
{
    // The null array stands for a file that does not exist, because write() is skipped for it. The
    // others are an array at the top, an object without lists, and JSON cut off in the middle.
    for (const QByteArray& bad : { QByteArray(), QByteArray("[1,2]"), QByteArray("{}"), QByteArray("{\"themes\":") }) {
        if (!bad.isNull())
            write(bad);
        EXPECT_TRUE(Materials::find("theme", "theme_classic").isEmpty());
        EXPECT_TRUE(Materials::find("dice", "dice_classic").isEmpty());
        expect_fallback(Materials::palette("theme_classic"));
        EXPECT_EQ(Materials::dice("dice_jade"), DiceAppearance());
    }
    // A good file is picked up without another use_catalogue call, so none of the failed reads
    // above may have been cached.
    write(TWO_THEMES);
    EXPECT_EQ(Materials::find("theme", "theme_b").value("id").toString(), "theme_b");
}

TEST_F(MaterialsTest, EmptyThemesListGivesTheFallbackPalette)
{
    write(R"({"themes":[],"dice":[{"id":"dice_classic"}]})");
    expect_fallback(Materials::palette("theme_classic"));
    EXPECT_TRUE(Materials::find("theme", "theme_classic").isEmpty());
    // The empty themes list does not spoil the dice list, where the unknown id still gets the
    // first entry.
    EXPECT_EQ(Materials::find("dice", "x").value("id").toString(), "dice_classic");
}

TEST_F(MaterialsTest, ReadOnceThenCached)
{
    write(TWO_THEMES);
    EXPECT_EQ(Materials::palette("theme_a").material, "stone");
    // The file on disk is now useless, but the first successful read keeps answering.
    write("{}");
    EXPECT_EQ(Materials::palette("theme_a").material, "stone");
    EXPECT_TRUE(Materials::catalogue().contains("other"));
}

TEST_F(MaterialsTest, FindKeepsItsList)
{
    write(TWO_THEMES);
    EXPECT_EQ(Materials::find("theme", "theme_missing").value("id").toString(), "theme_a");
    // An id from the other list counts as unknown: theme_b is not searched for among the dice, so
    // the first die comes back.
    EXPECT_EQ(Materials::find("dice", "theme_b").value("id").toString(), "dice_classic");
    EXPECT_EQ(Materials::find("theme", "dice_jade").value("id").toString(), "theme_a");
    // The kind "board" is looked up in the themes list.
    EXPECT_EQ(Materials::find("board", "theme_b").value("id").toString(), "theme_b");
    EXPECT_EQ(Materials::find("dice", "dice_jade").value("id").toString(), "dice_jade");
    EXPECT_EQ(Materials::palette("theme_missing"), Materials::palette("theme_a"));
}

TEST_F(MaterialsTest, PaletteDefaultsKeyByKey)
{
    write(TWO_THEMES);
    const MaterialPalette a = Materials::palette("theme_a");
    EXPECT_EQ(a.bg, QColor(1, 2, 3));
    EXPECT_EQ(a.edge, QColor(0x10, 0x11, 0x12));
    const MaterialPalette b = Materials::palette("theme_b");
    // Defaults apply key by key: the missing accent falls back while the colours around it keep
    // their catalogue values.
    EXPECT_EQ(b.accent, FALLBACK);
    EXPECT_EQ(b.bg, QColor(255, 255, 255));
    EXPECT_EQ(b.edge, QColor(0xbb, 0xbb, 0xbb));
    EXPECT_EQ(b.material, "wood");

    MaterialPalette copy = Materials::palette("theme_a");
    // Changing the returned palette must not reach the cached catalogue, or later callers would
    // see the red accent.
    copy.accent = Qt::red;
    EXPECT_EQ(Materials::palette("theme_a"), a);
    EXPECT_NE(copy, a);
}

TEST_F(MaterialsTest, DiceAppearanceDefaults)
{
    write(TWO_THEMES);
    const DiceAppearance classic = Materials::dice("dice_classic");
    EXPECT_EQ(classic.body, QColor(0xff, 0xf8, 0xe6));
    EXPECT_EQ(classic.edge, QColor(0xba, 0xa7, 0x86));
    EXPECT_EQ(classic.pips, QColor(0x26, 0x32, 0x46));
    EXPECT_DOUBLE_EQ(classic.roughness, 0.28);
    EXPECT_DOUBLE_EQ(classic.roundness, 0.25);
    EXPECT_EQ(classic.material, "porcelain");
    EXPECT_EQ(classic.pattern, "none");
    EXPECT_FALSE(classic.is_metallic());
    const DiceAppearance jade = Materials::dice("dice_jade");
    EXPECT_EQ(jade.body, QColor(0x3f, 0x9a, 0x7f));
    EXPECT_TRUE(jade.is_metallic());
    // The catalogue says 3, and clamped_roughness() brings it down to its upper bound of 0.9.
    EXPECT_DOUBLE_EQ(jade.clamped_roughness(), 0.9);
    EXPECT_EQ(jade.edge, classic.edge);
}

TEST(HexColorText, OnlyAsciiHexDigitsMakeAColour)
{
    // Differs from every colour the valid rows expect, so a refusal cannot pass for a parsed
    // value.
    const QColor fallback(1, 2, 3);
    const struct {
        QString text;
        QColor colour;
    } cases[] = {
        { "#172620", QColor(0x17, 0x26, 0x20) },
        { "F4BF58", QColor(0xf4, 0xbf, 0x58) },
        { " #7d9bf580 ", QColor(0x7d, 0x9b, 0xf5, 0x80) },
        { QString::fromUtf8("#۱۲۳۴۵۶"), fallback },
        { QString::fromUtf8("٠١٢٣٤٥"), fallback },
        { QString::fromUtf8("#12345٦"), fallback },
        { QString::fromUtf8("#ＡＢＣＤＥＦ"), fallback },
        { "#12345g", fallback },
        { "#12345", fallback },
        { "", fallback },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexColor::parse(c.text, fallback), c.colour) << c.text.toStdString();
}

TEST_F(MaterialsTest, ColoursWithPersianDigitsTakeTheFallback)
{
    write(QString::fromUtf8(R"({"themes":[{"id":"theme_a","bg":"#۱۲۳۴۵۶","ink":"#f7eed9"}],
        "dice":[{"id":"dice_classic","body":"#۱۲۳۴۵۶"}]})").toUtf8());
    const MaterialPalette a = Materials::palette("theme_a");
    // The digits look like 123456 to a reader but are not ASCII, so just this key falls back and
    // ink below is still read.
    EXPECT_EQ(a.bg, FALLBACK);
    EXPECT_EQ(a.ink, QColor(0xf7, 0xee, 0xd9));
    EXPECT_EQ(Materials::dice("dice_classic").body, QColor(0xff, 0xf8, 0xe6));
}

TEST(PackagedMaterials, ThemesAndDiceOfTheGame)
{
    Materials::use_catalogue(Materials::DEFAULT_PATH);
    const QJsonObject catalogue = Materials::catalogue();
    const QJsonArray themes = catalogue.value("themes").toArray();
    ASSERT_FALSE(themes.isEmpty());
    // The first theme doubles as the answer for unknown ids, so its place in the list is part of
    // the contract.
    EXPECT_EQ(themes.first().toObject().value("id").toString(), "theme_classic");
    QSet<QString> materials;
    for (const QJsonValue& t : themes) {
        const QJsonObject entry = t.toObject();
        EXPECT_TRUE(Cosmetics::is_safe_id(entry.value("id").toString()));
        EXPECT_TRUE(entry.value("id").toString().startsWith("theme_"));
        for (const char* key : { "bg", "surface", "ink", "muted", "accent", "edge" })
            EXPECT_TRUE(QColor::isValidColorName(entry.value(key).toString())) << key;
        materials.insert(entry.value("material").toString());
    }
    for (const char* name : { "wood", "porcelain", "glass", "crystal", "stone", "ceramic" })
        EXPECT_TRUE(materials.contains(name)) << name;

    const QStringList premium { "dice_walnut", "dice_porcelain", "dice_oak", "dice_ceramic", "dice_jade",
        "dice_cobalt", "dice_copper", "dice_silver", "dice_crystal", "dice_amber", "dice_marble", "dice_onyx",
        "dice_rose", "dice_bronze", "dice_turquoise", "dice_pearl", "dice_lacquer", "dice_ruby", "dice_gold",
        "dice_royal" };
    const QJsonArray dice = catalogue.value("dice").toArray();
    // Must stop the test on a mismatch, because the loop below indexes dice[i + 1] up to entry 20.
    ASSERT_EQ(dice.size(), 21);
    EXPECT_EQ(dice.first().toObject().value("id").toString(), "dice_classic");
    QSet<QString> looks;
    for (int i = 0; i < premium.size(); ++i) {
        const QJsonObject entry = dice[i + 1].toObject();
        EXPECT_EQ(entry.value("id").toString(), premium[i]);
        for (const char* key : { "body", "edge", "pips", "material", "pattern" })
            EXPECT_TRUE(entry.contains(key)) << premium[i].toStdString() << " " << key;
        const DiceAppearance look = Materials::dice(premium[i]);
        EXPECT_EQ(look.id, premium[i]);
        // Roughness and roundness are left out of the key, so two dice that differ in nothing else
        // would collapse into one and the count below would drop under 20.
        looks.insert(look.body.name() + look.edge.name() + look.pips.name() + look.material + look.pattern);
    }
    EXPECT_EQ(looks.size(), 20);
}
