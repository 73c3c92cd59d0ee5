/*
 * Saves pictures of the support screen at three window sizes, for a person to look at. For each
 * size the app and server are rebuilt and the same tickets filled in, then one walk goes through
 * the list, a thread, the new request form and the two report pages. The expectations cover just
 * the steps, the picture size and the saving, not how a page looks.
 */
#include "support_fixture.h"

#include <QImage>
#include <QJsonArray>

namespace {

// All three are 9:16 portrait.
const QList<QSize> SIZES { QSize(360, 640), QSize(540, 960), QSize(1080, 1920) };

// Gives for example 360x640, used in file names and failure traces.
QString tag(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

}

class SupportPictures : public SupportFixture {
protected:
    // Left empty so that the base class does not start the app at its default size; the test calls
    // restart for each size instead.
    void SetUp() override { }

    // On the first size there is no app yet and nothing to tear down. Signing in comes before the
    // tickets, since they are filed under the account the server knows for this client.
    void restart(QSize pixels)
    {
        if (app)
            SupportFixture::TearDown();
        start(pixels);
        ASSERT_TRUE(sign_in());
        SupportDesk& desk = server->service().support();
        desk.add_ticket(account(), QStringLiteral("T-1"), QStringLiteral("خرید بستهٔ سکه انجام شد ولی سکه\u200cها به حسابم نیامد"),
            QStringLiteral("closed"));
        desk.add_ticket(account(), QStringLiteral("T-2"), QStringLiteral("نام نمایشی عوض نمی\u200cشود"));
        desk.add_ticket(account(), QStringLiteral("T-3"), QStringLiteral("تاس بعد از شش گیر کرد"), QStringLiteral("open"),
            QStringLiteral("در بازی آنلاین بعد از آوردن شش، تاس چند ثانیه چرخید و بعد صفحه ایستاد. دوباره وارد شدم و بازی ادامه داشت."));
        const QStringList answers {
            QStringLiteral("سلام، ممنون که خبر دادی. نسخهٔ برنامه و ساعت تقریبی بازی را می\u200cگویی؟"),
            QStringLiteral("نسخهٔ تازه است؛ حدود ساعت نه شب بود، میز صد سکه."),
            QStringLiteral("بررسی کردیم: سرور در آن دقیقه کند بود و نتیجهٔ دست درست ثبت شده است. اگر دوباره دیدی همین\u200cجا بنویس."),
            QStringLiteral("باشد، ممنون از پیگیری."),
        };
        // Even entries are answers from the desk and odd ones come from the player, so 0 and 2 are
        // support, 1 and 3 the player.
        for (int i = 0; i < answers.size(); ++i) {
            if (i % 2 == 0)
                desk.answer(QStringLiteral("T-3"), answers.at(i));
            else
                desk.player_message(QStringLiteral("T-3"), answers.at(i));
        }
        // The text says that this message is hidden. No expectation looks for it, so only the
        // thread pictures show whether it appears.
        desk.answer(QStringLiteral("T-3"), QStringLiteral("این پیام پنهان است"), true);
    }

    bool shot(const QString& name, QSize size)
    {
        // A few frames let the layout take in what just changed before the picture is taken.
        for (int i = 0; i < 4; ++i)
            frame();
        const QImage image = app->harness->picture();
        EXPECT_EQ(image.size(), size);
        return image.save(picture(name + QStringLiteral("_") + tag(size) + QStringLiteral(".png")));
    }
};

TEST_F(SupportPictures, ListThreadFormAndReports)
{
    for (const QSize size : SIZES) {
        SCOPED_TRACE(tag(size).toStdString());
        restart(size);
        open();
        EXPECT_TRUE(shot(QStringLiteral("list"), size));

        // The row's text is the ticket's title followed by its state, and press needs the exact
        // text, zero-width characters included.
        ASSERT_TRUE(press(QStringLiteral("تاس بعد از شش گیر کرد · پاسخ داده\u200cشده")));
        EXPECT_TRUE(shot(QStringLiteral("thread"), size));
        support->scroll->set_scroll_vertical(support->scroll->max_scroll());
        EXPECT_TRUE(shot(QStringLiteral("thread_end"), size));

        // The button for a new request is on the list page, so the walk has to go back there
        // first.
        ASSERT_TRUE(press(QStringLiteral("درخواست\u200cها")));
        ASSERT_TRUE(press(QStringLiteral("درخواست جدید")));
        type_title(QStringLiteral("سکه\u200cها نیامد"));
        type_message(QStringLiteral("دیروز بستهٔ ۵۰۰ سکه را خریدم، پول کم شد ولی سکه اضافه نشد."));
        support->subject->grab_focus();
        // The keyboard covers 40 percent of the height, for example 256 of 640 pixels. It is set
        // back to zero after the picture so that the report pages get the full window.
        app->device.keyboard = size.height() * 0.4;
        EXPECT_TRUE(shot(QStringLiteral("form_keyboard"), size));
        app->device.keyboard = 0;

        // A room built by hand, as these pages only have to be drawn and nothing is sent. It has
        // the player on seat 0, two other humans and a bot.
        const RoomSnapshot room(QJsonObject { { "roomId", "room-1" }, { "code", "ABCDEF" }, { "capacity", 4 },
            { "you", 0 },
            { "players", QJsonArray { QJsonObject { { "name", "من" } }, QJsonObject { { "name", "سارا" } },
                             QJsonObject { { "name", "ربات" }, { "bot", true } }, QJsonObject { { "name", "کیان" } } } } });
        net->account().json().insert("capabilities", QJsonObject { { "moderationReports", true } });
        support->show_report_players(room);
        EXPECT_TRUE(shot(QStringLiteral("report_players"), size));
        // Seat 3 is the last human in the list; the empty optional means that the report is about
        // a player and not about a chat line.
        ASSERT_TRUE(support->show_report(room, std::nullopt, 3));
        type_message(QStringLiteral("در گفتگو مدام ناسزا می\u200cگوید."));
        EXPECT_TRUE(shot(QStringLiteral("report_form"), size));
    }
}
