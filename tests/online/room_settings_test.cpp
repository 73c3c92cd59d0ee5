/*
 * Checks how the room form's choices travel to and from the settings file, which has one section
 * for each profile. A test puts its file in place before open_app(), since the fields are expected
 * to be filled once the app is up. It then either reads the fields or triggers a save and loads
 * the file again.
 */
#include "room_screen_fixture.h"

#include "tools/contract_server/fault.h"

#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/option_button.h"
#include "platform/system/key_file.h"

#include <QFile>

class RoomSettings : public RoomScreenFixture {
protected:
    // Built from the folder itself rather than through UserFiles, so it also works before
    // open_app() has set the user folder.
    QString path() const { return QDir(folder.path()).filePath(Online::SETTINGS_FILE); }

    void write(const QByteArray& bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray saved_file()
    {
        // The two sections differ in name and capacity, so reading the wrong one shows up. The
        // mode index 7 is deliberately beyond the choices.
        return "[other]\nname=\"مانی\"\ncapacityIndex=1\n\n"
               "[ava]\nname=\"آوا\"\nserver=\"https://saved.example\"\ncapacityIndex=2\npiecesIndex=1\nmodeIndex=7\nmuteMessages=true\n";
    }
};

TEST_F(RoomSettings, AProfileReadsItsOwnSectionAndASavedServerOnlyInTrustedBuilds)
{
    struct Case {
        bool editor;
        QStringList arguments;
        QString server;
    };
    const QList<Case> cases {
        { false, { "--profile=ava" }, Network::DEFAULT_SERVER },
        { true, { "--profile=ava" }, QStringLiteral("https://saved.example") },
        { false, { "--profile=ava", "--visual-fixture" }, QStringLiteral("https://saved.example") },
    };
    for (const Case& c : cases) {
        // Written anew for each case, so nothing the previous run saved can leak into this one.
        write(saved_file());
        device.editor = c.editor;
        // The false keeps the fixture from adding its --server argument, which would hide where
        // the address came from.
        open_app(QSize(540, 960), c.arguments, false);
        EXPECT_EQ(online->name_field->text(), QStringLiteral("آوا"));
        // Saved index 2 stands for four players, as the ids start at 2.
        EXPECT_EQ(online->capacity_picker->selected_id(), 4);
        // The saved 7 is not taken over; the picker stands at 1.
        EXPECT_EQ(online->mode_picker->selected(), 1);
        EXPECT_TRUE(online->muted);
        EXPECT_EQ(online->server_field->text(), c.server) << c.editor;
        close_app();
    }
}

TEST_F(RoomSettings, ASaveKeepsOtherProfilesAndWritesAllSixKeys)
{
    write(saved_file());
    open_app(QSize(540, 960), { "--profile=ava" });
    online->name_field->set_text(QStringLiteral("  آوای تازه "));
    // Flips the saved true to false and saves the whole section, so the name typed above is
    // written too, without its outer spaces.
    online->toggle_mute();
    KeyFile file;
    ASSERT_EQ(file.load(path()), KeyFile::Status::Ok);
    EXPECT_EQ(file.string_value("other", "name"), QStringLiteral("مانی"));
    EXPECT_EQ(file.keys("ava"), (QStringList { "name", "server", "capacityIndex", "piecesIndex", "modeIndex", "muteMessages" }));
    EXPECT_EQ(file.string_value("ava", "name"), QStringLiteral("آوای تازه"));
    EXPECT_EQ(file.string_value("ava", "server"), server.origin());
    EXPECT_FALSE(file.bool_value("ava", "muteMessages", true));
    EXPECT_EQ(file.int_value("ava", "modeIndex", -1), 1);
}

TEST_F(RoomSettings, AnUnreadableFileLeavesTheDefaultsAndIsReplacedWhole)
{
    // An unclosed section, an unclosed quote and bytes that are not UTF-8. The length of 16
    // includes the literal's closing zero byte.
    write(QByteArray("[ava\nname=\"x\n\xff\xfe", 16));
    // The club's sign-in at start fails, so no account name replaces the default.
    server.faults().add("/api/me", Fault::with_status(503));
    open_app(QSize(540, 960), { "--profile=ava" });
    EXPECT_EQ(online->name_field->text(), Online::DEFAULT_NAME);
    EXPECT_EQ(online->capacity_picker->selected_id(), 2);
    EXPECT_FALSE(online->muted);
    online->mode_changed();
    KeyFile file;
    ASSERT_EQ(file.load(path()), KeyFile::Status::Ok);
    // Only the new section is left; nothing of the broken file is carried over.
    EXPECT_EQ(file.sections(), QStringList { "ava" });
}

TEST_F(RoomSettings, NothingIsWrittenInQaMode)
{
    open_app(QSize(540, 960), { "--profile=ava", "--visual-fixture" });
    // The first two calls save in an ordinary run, as the tests above show, and the third asks for
    // it directly. The folder starts empty, so any write would leave a file.
    online->toggle_mute();
    online->mode_changed();
    online->save_settings();
    EXPECT_FALSE(QFile::exists(path()));
}
