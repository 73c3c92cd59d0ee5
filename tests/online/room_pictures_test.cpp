/*
 * Saves pictures of the room screens in six looks: three window sizes under each of two themes.
 * Rooms are built as JSON and handed straight to the app's network object, so no match has to be
 * played on the server to reach a state. Each test changes the screen, runs frames so that the
 * change takes hold, and then saves a picture under a name made from the screen and the look.
 */
#include "room_samples.h"
#include "room_screen_fixture.h"

#include "online/seat_bubble.h"
#include "platform/scene/controls/line_edit.h"

#include <QJsonArray>
#include "platform/scene/controls/texture_rect.h"

namespace {

struct Look {
    QSize pixels;
    QString theme;
};

// Cuts the six characters of "theme_", so a 540 wide "theme_classic" becomes "classic_540". The
// result also names the gtest parameter, which must be unique and hold only letters, digits and
// underscores. Height is not part of it, so two looks with the same theme and width would clash.
QString look_name(const Look& look) { return look.theme.mid(6) + QStringLiteral("_") + QString::number(look.pixels.width()); }

QJsonObject four_seat_lobby()
{
    QJsonObject room = RoomSamples::ludo(4, 4);
    room["phase"] = "lobby";
    room["economy"] = QJsonObject { { "title", "برنزی چهارنفره" }, { "entry", 50 }, { "prize", 180 }, { "status", "held" } };
    const QStringList names { "آوا", "مانی", "سارا", "کیان" };
    QJsonArray players;
    // Seats 0 and 2 are ready, seat 3 is disconnected and levels run from 3 to 6, so one lobby
    // picture shows several seat states.
    for (int seat = 0; seat < 4; ++seat)
        players.append(QJsonObject { { "name", names[seat] }, { "ready", seat % 2 == 0 }, { "connected", seat != 3 }, { "level", 3 + seat },
            { "avatarId", "avatar_traveler" } });
    room["players"] = players;
    return room;
}

}

class RoomPictures : public RoomScreenFixture, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override
    {
        RoomScreenFixture::SetUp();
        open_app(GetParam().pixels, { "--visual-fixture" });
        main->apply_app_theme(GetParam().theme);
        frame();
    }

    void show(QJsonObject room, bool replay = false)
    {
        // Replaces the sample's fixed revision with a rising one, so each room shown in a test is
        // newer than the last.
        room["revision"] = ++revision;
        online->net->accept_room(room, replay);
        frame();
        online->refresh();
        frame();
    }

    void picture(const QString& screen)
    {
        frame();
        EXPECT_TRUE(harness->save_picture(output(QStringLiteral("room_%1_%2.png").arg(screen, look_name(GetParam())))));
    }

    qint64 revision = 0;
};

TEST_P(RoomPictures, FormConfirmationAndLobby)
{
    online->show_menu();
    picture("form");
    online->confirm_coins(QJsonObject { { "entry", 50 }, { "prize", 90 }, { "mode", "classic" } }, [] { });
    picture("coin_confirmation");
    online->close_coin_confirmation();
    show(four_seat_lobby());
    online->show_menu();
    picture("lobby");
    // A picture's own size does not hold its rectangle open.
    for (TextureRect* avatar : std::as_const(online->seat_avatars))
        EXPECT_EQ(avatar->size(), QSizeF(54, 54));
    EXPECT_TRUE(online->lobby->is_visible());
}

TEST_P(RoomPictures, ChatLogQuickMessagesAndBubbles)
{
    QJsonObject room = four_seat_lobby();
    room["phase"] = "playing";
    const double now = room["serverNow"].toDouble();
    QJsonArray chat;
    // Times rise by one millisecond, starting about a minute before the server's now. Every fifth
    // line is long enough to wrap.
    for (int i = 1; i <= 30; ++i)
        chat.append(QJsonObject { { "id", i }, { "seat", i % 4 }, { "at", now - 60000 + i },
            { "text", i % 5 == 0 ? QStringLiteral("این یک پیام بلندتر است که باید در دو خط بشکند تا دیده شود چطور جا می‌گیرد %1").arg(Main::fa(i))
                                 : QStringLiteral("پیام شمارهٔ %1").arg(Main::fa(i)) } });
    room["chat"] = chat;
    room["chatId"] = 30;
    room["chatAccount"] = QJsonObject { { "verified", true }, { "coins", 120 }, { "messageCost", 1 } };
    show(room, true);
    online->close_screen();
    online->toggle_messages();
    // Three tenths of the window height, 288 for a window 960 high; layout_chat() below then lays
    // the panel out around it.
    device.keyboard = GetParam().pixels.height() * 0.3;
    online->chat_input->set_text(QStringLiteral("در حال نوشتن…"));
    online->layout_chat();
    picture("chat_keyboard");
    device.keyboard = 0;
    online->toggle_quick_messages();
    picture("chat_quick");
    online->close_messages();

    room["chat"] = QJsonArray { QJsonObject { { "id", 31 }, { "seat", 0 }, { "text", "سلام به همه!" }, { "at", now } } };
    room["chatId"] = 31;
    QJsonArray emotes;
    // The empty first entry stands for seat 0, which speaks through the chat line instead, so a
    // seat number indexes the list directly.
    const QStringList kinds { "", "gg", "lucky", "cheer" };
    for (int seat = 1; seat < 4; ++seat)
        emotes.append(QJsonObject { { "id", seat }, { "seat", seat }, { "kind", kinds[seat] }, { "at", now } });
    room["emotes"] = emotes;
    room["emoteId"] = 3;
    show(room);
    picture("bubbles");
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_TRUE(online->seat_bubbles[seat]->is_visible()) << seat;
}

INSTANTIATE_TEST_SUITE_P(Looks, RoomPictures,
    ::testing::Values(Look { QSize(540, 960), "theme_classic" }, Look { QSize(360, 640), "theme_classic" },
        Look { QSize(1080, 1920), "theme_classic" }, Look { QSize(540, 960), "theme_porcelain" },
        Look { QSize(360, 640), "theme_porcelain" }, Look { QSize(1080, 1920), "theme_porcelain" }),
    [](const ::testing::TestParamInfo<Look>& info) { return look_name(info.param).toStdString(); });
