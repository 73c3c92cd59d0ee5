/*
 * Runs two app windows inside one test process against one contract server, each with its own
 * device, arguments and scene. The host window confirms a coin entry and then writes an invitation
 * file; the guest window waits for that file, takes the room code from it and asks its own player
 * to confirm. Both sides share the fixture's folder, so the demo id in the file name is what pairs
 * them.
 */
#include "online_fixture.h"

#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"

#include <QFile>
#include <QJsonDocument>

// Two windows on one machine, each with its own profile, play each other:
// the host's invitation names its room once the player confirmed the entry.
class RoomDemo : public OnlineFixture {
protected:
    // Opens one more window. The returned reference stays valid when further windows are opened,
    // because the list holds pointers and the table itself does not move. An empty profile leaves
    // the argument out altogether.
    OnlineTable& open_demo(const QString& profile, const QString& role, const QString& id = QStringLiteral("5eed"))
    {
        auto table = std::make_unique<OnlineTable>();
        table->device.arguments = { QStringLiteral("--visual-fixture"), QStringLiteral("--server=") + server.origin(), role,
            QStringLiteral("--demo-id=") + id };
        if (!profile.isEmpty())
            table->device.arguments << QStringLiteral("--profile=") + profile;
        // The device is made current before Main is built, so the window starts with its own
        // arguments and not those of the window opened before it.
        Device::set_current(&table->device);
        table->harness = std::make_unique<SceneHarness>(QSize(540, 960));
        table->main = table->harness->set_root(new Main);
        table->harness->step(2);
        tables.push_back(std::move(table));
        return *tables.back();
    }

    // Waits for the quote to be shown, then taps the confirm button in that table's own scene. The
    // entry is still under way on return, so callers settle on the room.
    void confirm(OnlineTable& table)
    {
        ASSERT_TRUE(settle([&] { return table.online().coin_confirmation_visible(); }))
            << table.online().form_status->text().toStdString();
        Control* button = qobject_cast<Control*>(table.main->find_child(QStringLiteral("CoinConfirm"), true));
        ASSERT_TRUE(button);
        table.harness->tap(button->to_global(button->local_rect().center()));
        frame();
    }

    QString invitation_path(const QString& id = QStringLiteral("5eed")) const
    {
        return QDir(folder.path()).filePath(QStringLiteral("demo-%1.json").arg(id));
    }
};

TEST_F(RoomDemo, TheGuestWindowJoinsTheHostWindowsRoom)
{
    OnlineTable& host = open_demo(QStringLiteral("ava"), QStringLiteral("--demo-host"));
    OnlineTable& guest = open_demo(QStringLiteral("mani"), QStringLiteral("--demo-guest"));
    EXPECT_TRUE(guest.online().room_screen_visible());
    // The guest already counts as sending while it only waits for the host's file, and the form's
    // status tells the player so.
    EXPECT_TRUE(guest.online().sending);
    EXPECT_EQ(guest.online().form_status->text(), QStringLiteral("منتظر ساخت اتاق در پنجرهٔ اول…"));
    EXPECT_EQ(guest.online().name_field->text(), QStringLiteral("مانی"));

    // Signed in and quoted, the host waits for its player.
    ASSERT_NO_FATAL_FAILURE(confirm(host));
    // The file must not exist while the host has no room: an invitation written that early would
    // have no code to name.
    EXPECT_FALSE(QFile::exists(invitation_path()) && host.net().room().is_empty());
    ASSERT_TRUE(settle([&] { return !host.net().room().is_empty() && QFile::exists(invitation_path()); }));
    QFile file(invitation_path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject invitation = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(invitation.value("code").toString(), host.net().room().code());
    EXPECT_EQ(invitation.value("server").toString(), server.origin());

    ASSERT_NO_FATAL_FAILURE(confirm(guest));
    ASSERT_TRUE(settle([&] { return !guest.net().room().is_empty(); }));
    EXPECT_EQ(guest.net().room().room_id(), host.net().room().room_id());
    EXPECT_EQ(guest.net().room().you(), 1);
    // Different cookies show that the windows are signed in as two accounts, not one account
    // seated twice.
    EXPECT_NE(guest.net().cookie(), host.net().cookie());
    ASSERT_TRUE(settle([&] { return host.online().seats[1]->text().startsWith(QStringLiteral("مانی")); }));
}

TEST_F(RoomDemo, AnInvitationForAnotherServerOrAnOddIdIsNotFollowed)
{
    {
        QFile file(invitation_path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The code has a proper shape and only the server differs, so the origin alone decides the
        // refusal.
        file.write(R"({"code":"ABCDEF","server":"https://elsewhere.example"})");
    }
    OnlineTable& guest = open_demo(QStringLiteral("mani"), QStringLiteral("--demo-guest"));
    ASSERT_TRUE(settle([&] { return !guest.online().sending; }));
    EXPECT_EQ(guest.online().form_status->text(), QStringLiteral("دعوت خوانده نشد؛ کد را دستی وارد کن."));
    EXPECT_TRUE(guest.online().code_field->text().isEmpty());
    // The refusal comes before any quote, so the foreign code never reaches this server.
    EXPECT_EQ(server.requests_to("/api/private/quote"), 0);

    // "12zz" is not hexadecimal, unlike "5eed" used elsewhere here; with such an id the guest role
    // is not taken up and no room screen opens.
    OnlineTable& odd = open_demo(QStringLiteral("kian"), QStringLiteral("--demo-guest"), QStringLiteral("12zz"));
    EXPECT_FALSE(odd.online().room_screen_visible());
    EXPECT_FALSE(odd.online().sending);
}

TEST_F(RoomDemo, WindowsStartedWithoutAProfileStillHaveOneEach)
{
    OnlineTable& host = open_demo({}, QStringLiteral("--demo-host"));
    OnlineTable& guest = open_demo({}, QStringLiteral("--demo-guest"));
    EXPECT_EQ(host.online().identity, QStringLiteral("demo-host"));
    EXPECT_EQ(guest.online().identity, QStringLiteral("demo-guest"));
    ASSERT_TRUE(settle([&] { return host.online().coin_confirmation_visible(); }));
    // Separate identity files keep the second window from signing in as the first.
    EXPECT_NE(host.net().identity_path(), guest.net().identity_path());
}
