/*
 * Saves KeyFile objects into a temporary folder and reads them back, both through a second KeyFile
 * and as raw bytes. Much of it is about when save() may replace what already stands at a path: an
 * unreadable file is kept unless the object was told to replace it, and a failed write leaves the
 * old bytes. Loading reports missing, corrupt and unreadable paths as different states. The last
 * test covers UserFiles, which turns bare file names into paths inside one folder.
 */
#include "platform/system/key_file.h"
#include "platform/system/user_files.h"

#include <QDir>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray read_all(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_all(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives the nine permission bits, or -1 when stat fails, which equals no real mode.
int mode_of(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

class KeyFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
};

}

TEST_F(KeyFileTest, TypedValuesRoundTripWithAwkwardNames)
{
    const QVariantMap policy {{"required", true}, {"minimum", 41}, {"notes", QVariantList {"a", 2}}};
    KeyFile keys;
    ASSERT_TRUE(keys.set_value("play", "sound", true));
    ASSERT_TRUE(keys.set_value("play", "theme", 12));
    // Needs more than 32 bits, so a reader that went through int would lose it.
    ASSERT_TRUE(keys.set_value("play", "big", qint64(1) << 40));
    ASSERT_TRUE(keys.set_value("play", "volume", 0.75));
    ASSERT_TRUE(keys.set_value("player", "name", QStringLiteral("بازیکن \"یک\"\nدو")));
    ASSERT_TRUE(keys.set_value("player", "tags", QStringList {"x", "مهره"}));
    ASSERT_TRUE(keys.set_value("update", "policy", policy));
    ASSERT_TRUE(keys.set_value("", "item:dice_gold:100", "0123456789abcdef0123456789abcdef"));
    ASSERT_TRUE(keys.set_value("with space ] and \"quote\"", "a = b", 1));
    ASSERT_TRUE(keys.set_value("بازیکن", "[odd", -3));
    // NaN and types with no text form are turned down one by one: set_value() returns false, the
    // key is not added, and the object can still be saved.
    EXPECT_FALSE(keys.set_value("play", "nan", qQNaN()));
    EXPECT_FALSE(keys.set_value("play", "image", QVariant::fromValue(QSize(2, 3))));
    ASSERT_EQ(keys.save(file("keys.cfg")), KeyFile::SaveStatus::Saved) << keys.error().toStdString();

    KeyFile back;
    ASSERT_EQ(back.load(file("keys.cfg")), KeyFile::Status::Ok) << back.error().toStdString();
    EXPECT_TRUE(back.bool_value("play", "sound", false));
    EXPECT_EQ(back.int_value("play", "theme", 0), 12);
    EXPECT_EQ(back.int_value("play", "big", 0), qint64(1) << 40);
    EXPECT_DOUBLE_EQ(back.double_value("play", "volume", 0), 0.75);
    EXPECT_EQ(back.string_value("player", "name"), QStringLiteral("بازیکن \"یک\"\nدو"));
    EXPECT_EQ(back.string_list_value("player", "tags"), (QStringList {"x", "مهره"}));
    EXPECT_EQ(back.map_value("update", "policy"), policy);
    EXPECT_EQ(back.string_value("", "item:dice_gold:100"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(back.int_value("with space ] and \"quote\"", "a = b", 0), 1);
    EXPECT_EQ(back.int_value("بازیکن", "[odd", 0), -3);
    EXPECT_FALSE(back.has_key("play", "nan"));
    EXPECT_EQ(back.sections(), keys.sections());
    EXPECT_EQ(back.text(), keys.text());
    // Sections and keys are written in the order they were first set. Even the section with the
    // empty name is not moved ahead of play.
    EXPECT_TRUE(keys.text().startsWith("[play]\nsound=true\ntheme=12\n"));
}

TEST_F(KeyFileTest, TypedReadsOfAnotherTypeGiveTheFallback)
{
    KeyFile keys;
    ASSERT_EQ(keys.parse("[play]\nsound=1\ntheme=\"3\"\nmotion=2.5\nname=7\n"), KeyFile::Status::Ok);
    // Asked with both fallbacks, because one alone could match by chance if the number 1 were
    // converted to a bool.
    EXPECT_TRUE(keys.bool_value("play", "sound", true));
    EXPECT_FALSE(keys.bool_value("play", "sound", false));
    EXPECT_EQ(keys.int_value("play", "theme", 9), 9);
    // 2.5 is not cut down to 2; a value of another type counts as absent.
    EXPECT_EQ(keys.int_value("play", "motion", 9), 9);
    EXPECT_EQ(keys.string_value("play", "name", "x"), "x");
    EXPECT_EQ(keys.int_value("play", "missing", 4), 4);
    EXPECT_EQ(keys.int_value("other", "sound", 4), 4);
}

TEST_F(KeyFileTest, ReadsCommentsBlankLinesAndWindowsLineEnds)
{
    KeyFile keys;
    // The input mixes a byte order mark, CRLF line ends, both comment signs and spaces around a
    // value. A null value is valid, but leaves no key behind.
    ASSERT_EQ(keys.parse("\xEF\xBB\xBF; written by hand\r\n\r\n[play]\r\n  sound = false \r\n# note\r\nx=null\r\n"),
              KeyFile::Status::Ok);
    EXPECT_FALSE(keys.bool_value("play", "sound", true));
    EXPECT_FALSE(keys.has_key("play", "x"));
}

TEST_F(KeyFileTest, MissingFileIsEmptyAndSavesFresh)
{
    KeyFile keys;
    // Neither the file nor its folder exists. Loading reports that without an error, and save()
    // has to create the folder.
    EXPECT_EQ(keys.load(file("nested/none.cfg")), KeyFile::Status::Missing);
    EXPECT_TRUE(keys.sections().isEmpty());
    keys.set_value("play", "sound", false);
    EXPECT_EQ(keys.save(file("nested/none.cfg")), KeyFile::SaveStatus::Saved);
    EXPECT_EQ(read_all(file("nested/none.cfg")), "[play]\nsound=false\n");
}

TEST_F(KeyFileTest, CorruptFileGivesDefaultsAndIsNeverOverwritten)
{
    const QList<QByteArray> corrupt {
        "[play]\nsound=yes\n", "[play\nsound=true\n", "[play]\njust words\n", "[play]\n\"key=1\n",
        "[play]\nname=\"open\n", "[play]\ntheme=3 4\n", "[play]\nname=\"\xff\xfe\"\n", "[]\n", "=3\n",
    };
    for (const QByteArray& bytes : corrupt) {
        const QString path = file("corrupt.cfg");
        write_all(path, bytes);
        KeyFile keys;
        EXPECT_EQ(keys.load(path), KeyFile::Status::Corrupt) << bytes.constData();
        EXPECT_TRUE(keys.sections().isEmpty());
        EXPECT_FALSE(keys.error().isEmpty());
        keys.set_value("play", "sound", true);
        // Defaults stand in for the values that could not be read, so saving them here would wipe
        // out the user's file.
        EXPECT_EQ(keys.save(path), KeyFile::SaveStatus::Refused);
        EXPECT_FALSE(keys.error().isEmpty());

        // This object never loaded the path, yet it is refused too, so save() must judge what is
        // on disk and not just remember a failed load.
        KeyFile fresh;
        fresh.set_value("play", "sound", true);
        EXPECT_EQ(fresh.save(path), KeyFile::SaveStatus::Refused) << bytes.constData();
        EXPECT_EQ(read_all(path), bytes);
        // The refusal belongs to the path: the same object can save elsewhere.
        EXPECT_EQ(keys.save(file("elsewhere.cfg")), KeyFile::SaveStatus::Saved);
    }
}

TEST_F(KeyFileTest, ReplacingAnUnreadableFileIsChosenPerFile)
{
    const QList<QByteArray> unreadable { "[play\nsound=tr", "[play]\nname=\"\xff\xfe\"\n", "=3\n" };
    for (const QByteArray& bytes : unreadable) {
        const QString path = file("prefs.cfg");
        write_all(path, bytes);
        KeyFile loaded;
        loaded.set_if_unreadable(KeyFile::IfUnreadable::Replace);
        ASSERT_EQ(loaded.load(path), KeyFile::Status::Corrupt);
        loaded.set_value("play", "sound", false);
        EXPECT_EQ(loaded.save(path), KeyFile::SaveStatus::Saved) << loaded.error().toStdString();
        EXPECT_EQ(read_all(path), "[play]\nsound=false\n");

        write_all(path, bytes);
        // Replacing needs no load() first; the setting alone allows it.
        KeyFile fresh;
        fresh.set_if_unreadable(KeyFile::IfUnreadable::Replace);
        fresh.set_value("play", "theme", 2);
        EXPECT_EQ(fresh.save(path), KeyFile::SaveStatus::Saved) << bytes.constData();
        EXPECT_EQ(read_all(path), "[play]\ntheme=2\n");

        // The same object keeps what stands there once it is told to.
        write_all(path, bytes);
        // The choice counts at the time of saving, so it can be changed between two saves of one
        // object.
        fresh.set_if_unreadable(KeyFile::IfUnreadable::Keep);
        EXPECT_EQ(fresh.save(path), KeyFile::SaveStatus::Refused);
        EXPECT_EQ(read_all(path), bytes);
    }
    EXPECT_EQ(KeyFile().if_unreadable(), KeyFile::IfUnreadable::Keep) << "a file that does not choose is kept";
}

TEST_F(KeyFileTest, UnreadablePathIsLeftAlone)
{
    // A folder under the file's name exists but cannot be read as a file, which is neither Missing
    // nor Corrupt.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.cfg"));
    KeyFile keys;
    EXPECT_EQ(keys.load(file("folder.cfg")), KeyFile::Status::Unreadable);
    keys.set_value("play", "sound", true);
    EXPECT_EQ(keys.save(file("folder.cfg")), KeyFile::SaveStatus::Refused);
    EXPECT_TRUE(QFileInfo(file("folder.cfg")).isDir());
}

TEST_F(KeyFileTest, FailedWriteLeavesTheOldFile)
{
    const QString path = file("prefs.cfg");
    KeyFile old;
    old.set_value("play", "theme", 4);
    ASSERT_EQ(old.save(path), KeyFile::SaveStatus::Saved);
    const QByteArray before = read_all(path);

    // A file-size limit makes the write fail part way, as a full disk would.
    KeyFile big;
    big.set_value("play", "theme", 5);
    big.set_value("play", "filler", QString(256 * 1024, QLatin1Char('x')));
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. While it is ignored, a write past the limit returns an
    // error that save() can report.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit alone, so it can be raised again without privileges. 64 KiB is far
    // below the 256 KiB filler, while the old file is already written.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const KeyFile::SaveStatus status = big.save(path);
    // The limit and the signal handler apply to the whole process, so both are restored before the
    // checks, whose output may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(status, KeyFile::SaveStatus::Failed);
    EXPECT_FALSE(big.error().isEmpty());
    EXPECT_EQ(read_all(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"prefs.cfg"}) << "no temporary left behind";

    KeyFile blocked;
    // Made after the folder listing above, which expects prefs.cfg alone. A plain file stands
    // where the parent folder should be, so the folder cannot be created.
    write_all(file("plain-file"), "x");
    blocked.set_value("play", "theme", 1);
    EXPECT_EQ(blocked.save(file("plain-file/prefs.cfg")), KeyFile::SaveStatus::Failed);
}

TEST_F(KeyFileTest, OwnerOnlyFilesAreCreatedAndKeptPrivate)
{
    KeyFile session;
    session.set_owner_only(true);
    session.set_value("session", "cookie", "sid=abc");
    ASSERT_EQ(session.save(file("online.cfg")), KeyFile::SaveStatus::Saved);
    EXPECT_EQ(mode_of(file("online.cfg")), 0600);

    // The content is valid, so save() does not refuse it. The point is that an existing 0644 file
    // is narrowed to 0600 as well.
    write_all(file("wide.cfg"), "[session]\n");
    ASSERT_EQ(::chmod(QFile::encodeName(file("wide.cfg")).constData(), 0644), 0);
    ASSERT_EQ(session.save(file("wide.cfg")), KeyFile::SaveStatus::Saved);
    EXPECT_EQ(mode_of(file("wide.cfg")), 0600);

    KeyFile shared;
    shared.set_value("play", "sound", true);
    ASSERT_EQ(shared.save(file("prefs.cfg")), KeyFile::SaveStatus::Saved);
    // 0044 holds the read bits of group and others. Either will do, since the umask decides which
    // are left.
    EXPECT_NE(mode_of(file("prefs.cfg")) & 0044, 0) << "ordinary files keep the usual permissions";
}

TEST(UserFiles, NamesStayInsideTheFolder)
{
    QTemporaryDir dir;
    UserFiles::set_folder(dir.filePath("user/data"));
    EXPECT_EQ(UserFiles::path("preferences.cfg"), dir.filePath("user/data/preferences.cfg"));
    // A rejected name gives an empty path. Two dots in a row are refused even inside a name, as in
    // x..cfg.
    for (const char* bad : {"", "..", "../x.cfg", "a/b.cfg", "a\\b.cfg", "x..cfg", "/etc/passwd", "c:x"})
        EXPECT_TRUE(UserFiles::path(bad).isEmpty()) << bad;
    EXPECT_TRUE(UserFiles::ensure_folder());
    EXPECT_TRUE(QFileInfo(dir.filePath("user/data")).isDir());

    // The folder is static. An empty one brings back the default, so later tests do not point at
    // the deleted temporary folder.
    UserFiles::set_folder({});
    EXPECT_FALSE(UserFiles::folder().isEmpty());
    EXPECT_NE(UserFiles::folder(), dir.filePath("user/data"));
}
