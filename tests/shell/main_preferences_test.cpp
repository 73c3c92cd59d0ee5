/*
 * Checks how the player's switches and theme travel between Main and preferences.cfg, and how
 * numbers are turned into Persian digits. Each fixture has its own folder, so a test writes a file
 * there, calls load_preferences() on the running Main and looks at the result, or flips a switch
 * and reads the file back.
 */
#include "main_fixture.h"

#include "platform/system/key_file.h"
#include "shell/sound.h"

#include <QFile>

namespace {
// Returns void because ASSERT_TRUE leaves the function with a bare return.
void write_preferences(const QString& folder, const QByteArray& text)
{
    QFile file(folder + "/preferences.cfg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A file that cannot be opened reads as empty.
QByteArray read_preferences(const QString& folder)
{
    QFile file(folder + "/preferences.cfg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

TEST(MainPreferences, DefaultsWithoutAFile)
{
    MainFixture f(QSize(540, 960), {});
    EXPECT_TRUE(f.main->sound->enabled());
    EXPECT_TRUE(f.main->sound->music_enabled());
    EXPECT_FALSE(f.main->reduced_motion);
    EXPECT_EQ(f.main->theme_index, 0);
    EXPECT_FALSE(f.main->qa_mode);
}

TEST(MainPreferences, ThemeIndexIsClampedAndSwitchesAreWrittenWhole)
{
    // The stored theme is held within 0 to 12: 20 becomes 12, -3 becomes 0, and 5 passes
    // unchanged.
    for (const auto& [stored, loaded] : { std::pair { 20, 12 }, std::pair { -3, 0 }, std::pair { 5, 5 } }) {
        MainFixture f(QSize(540, 960), {});
        write_preferences(f.folder.path(),
            "[play]\nsound=false\nmusic=true\nmotion=true\ntheme=" + QByteArray::number(stored) + "\n");
        f.main->load_preferences();
        EXPECT_EQ(f.main->theme_index, loaded);
        EXPECT_FALSE(f.main->sound->enabled());
        EXPECT_TRUE(f.main->reduced_motion);
    }
    MainFixture f(QSize(540, 960), {});
    f.main->toggle_motion();
    f.main->toggle_music();
    KeyFile file;
    ASSERT_EQ(file.load(f.folder.path() + "/preferences.cfg"), KeyFile::Status::Ok);
    // The fallbacks are the opposite of the expected values, so a missing key fails the check.
    // Sound and theme were not touched, yet they must be in the file too.
    EXPECT_TRUE(file.bool_value("play", "motion", false));
    EXPECT_FALSE(file.bool_value("play", "music", true));
    EXPECT_TRUE(file.bool_value("play", "sound", false));
    EXPECT_EQ(file.int_value("play", "theme", -1), 0);
}

TEST(MainPreferences, NothingIsWrittenInQaMode)
{
    MainFixture f(QSize(540, 960), { "--club-qa" });
    EXPECT_TRUE(f.main->qa_mode);
    f.main->toggle_sound();
    f.main->toggle_music();
    f.main->toggle_motion();
    EXPECT_FALSE(QFile::exists(f.folder.path() + "/preferences.cfg"));
}

TEST(MainPreferences, AnUnreadableFileIsReplacedWhole)
{
    MainFixture f(QSize(540, 960), {});
    // The section header is never closed, so loading fails and the defaults stay in force.
    const QByteArray broken = "[play\nsound=tr";
    write_preferences(f.folder.path(), broken);
    f.main->load_preferences();
    EXPECT_TRUE(f.main->sound->enabled());
    f.main->toggle_sound();
    KeyFile file;
    ASSERT_EQ(file.load(f.folder.path() + "/preferences.cfg"), KeyFile::Status::Ok) << read_preferences(f.folder.path()).constData();
    EXPECT_FALSE(file.bool_value("play", "sound", true));
    EXPECT_TRUE(file.bool_value("play", "music", false));
    EXPECT_EQ(file.int_value("play", "theme", -1), 0);

    // The switch survives the next start.
    MainFixture next(QSize(540, 960), {});
    // The second fixture has a folder of its own, so the saved text is carried over before
    // loading.
    write_preferences(next.folder.path(), read_preferences(f.folder.path()));
    next.main->load_preferences();
    EXPECT_FALSE(next.main->sound->enabled());
}

TEST(MainPreferences, SoundOffSilencesAndMotionCalmsPawns)
{
    MainFixture f;
    f.main->toggle_sound();
    EXPECT_FALSE(f.main->sound->enabled());
    f.main->toggle_motion();
    EXPECT_TRUE(f.main->reduced_motion);
    // Pawns that already exist take up the setting at once.
    EXPECT_FALSE(f.main->pawns[0][0]->animated());
}

TEST(MainKit, PersianDigits)
{
    EXPECT_EQ(Main::fa(56), QStringLiteral("۵۶"));
    // A whole number loses its fraction; signs, points, slashes and letters pass through, and only
    // the digits change.
    EXPECT_EQ(Main::fa(3.0), QStringLiteral("۳"));
    EXPECT_EQ(Main::fa(2.5), QStringLiteral("۲.۵"));
    EXPECT_EQ(Main::fa(-2), QStringLiteral("-۲"));
    EXPECT_EQ(Main::fa(QStringLiteral("12/4")), QStringLiteral("۱۲/۴"));
    EXPECT_EQ(Main::fa(QStringLiteral("F11")), QStringLiteral("F۱۱"));
}
