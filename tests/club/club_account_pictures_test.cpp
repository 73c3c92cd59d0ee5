/*
 * Saves pictures of the account page for a richly filled profile and for a new guest, in each size
 * and theme of the Shot list. A test signs in, puts the page into the wanted state, applies the
 * theme with dress() and then calls shoot(), which saves the top and scrolls down to the end. The
 * checks cover the state before the shot and the picture's size and saving; how the page looks is
 * left to whoever opens the files.
 */
#include "club_fixture.h"

#include "platform/scene/controls/scroll_container.h"

#include <QImage>
#include <QJsonArray>

namespace {

// One parameter set of the suite. The theme is a plain pointer and is meant for string literals,
// which outlive the tests.
struct Shot {
    QSize pixels;
    const char* theme;
};

QString size_name(QSize pixels) { return QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()); }

// A long-played account: a long name, coins in the billions, a full ledger,
// badges, a restriction and a login of its own.
QJsonObject seasoned_profile()
{
    QJsonArray ledger;
    // Holds 13 reasons, one for each turn of the loop below, so a change to either count needs the
    // other. That is one entry more than the twelve ledger lines ClubAccount expects on the page.
    const char* reasons[] = { "table_prize", "table_entry", "coin_purchase", "mission_weekly", "admin_debit",
        "welcome", "chat_message", "table_refund", "mission_monthly", "support_adjustment", "lottery", "mission_daily",
        "table_prize" };
    qint64 delta = 1250000000;
    for (int i = 0; i < 13; ++i) {
        // The entries for table_entry, admin_debit and chat_message are spendings and get a
        // negative amount.
        const bool out = i == 1 || i == 4 || i == 6;
        ledger.append(QJsonObject { { "reason", reasons[i] }, { "delta", out ? -delta : delta } });
        // Shrinks each amount to about a seventh, so the ledger shows numbers of many lengths:
        // 1250000000, 178571463, 25510244 and so on down to 40. The added 35 keeps the amounts
        // from reaching zero.
        delta = delta / 7 + 35;
    }
    return QJsonObject {
        { "coins", 1987654321 },
        { "level", 87 },
        { "stats", QJsonObject { { "matches", 123456 }, { "wins", 67890 } } },
        { "reservedCoins", 1250000000 },
        { "levelProgress", QJsonObject { { "earned", 12450 }, { "needed", 20000 }, { "progress", 0.62 } } },
        { "authentication", QJsonObject { { "username", "gordafarid_1405" }, { "passwordConfigured", true } } },
        { "phoneVerification", QJsonObject { { "verified", true }, { "maskedPhone", "0912•••4567" } } },
        { "moderation", QJsonObject { { "mute", QJsonObject { { "active", true },
                                                   { "reason", QStringLiteral("پیام‌های تکراری پشت سر هم در میزهای سکه‌ای") } } } } },
        { "ledger", ledger },
        { "collectionBadges", QJsonArray {
                                  QJsonObject { { "title", QStringLiteral("مجموعهٔ سیمرغ و کوه قاف و هفت خوان رستم") },
                                      { "description", QStringLiteral("میز، مهره، تاس و چهرهٔ کامل این مجموعه") } },
                                  QJsonObject { { "description", QStringLiteral("یادگار نوروز") } },
                              } },
    };
}

}

class ClubAccountPictures : public ::testing::TestWithParam<Shot> {
protected:
    // Rendering after the theme change builds the page in the new look. Controls found before this
    // call should be looked up again.
    void dress(ClubFixture& f)
    {
        f.main->apply_app_theme(QString::fromLatin1(GetParam().theme));
        f.club->render();
    }

    // The page from its top to its end, a screenful at a time.
    void shoot(ClubFixture& f, const QString& stem_name)
    {
        const Shot shot = GetParam();
        f.harness->step_seconds(0.6);
        const QString stem = QStringLiteral("%1-%2-%3").arg(stem_name, QString::fromLatin1(shot.theme), size_name(shot.pixels));
        const QImage top = f.harness->picture();
        // A failed assertion leaves only shoot(), not the test that called it.
        ASSERT_FALSE(top.isNull());
        EXPECT_EQ(top.size(), shot.pixels);
        EXPECT_TRUE(top.save(f.output(stem + ".png")));
        const double span = f.club->scroll->max_scroll();
        // Moves on by 85 % of the visible height, so neighbouring pictures share a strip and
        // nothing at an edge is lost.
        const double screenful = f.club->scroll->size().height() * 0.85;
        // With a step of 0 the loop below would never end on a page that scrolls.
        ASSERT_GT(screenful, 0);
        int part = 0;
        // Runs past the span so that the last picture is clamped to the very end. With a step of
        // 850 and a span of 2000 the offsets are 850, 1700 and 2000; a page that does not scroll
        // gets no further picture.
        for (double offset = screenful; offset < span + screenful; offset += screenful) {
            f.club->scroll->set_scroll_vertical(std::min(offset, span));
            f.harness->step(3);
            EXPECT_TRUE(f.harness->save_picture(f.output(stem + QStringLiteral("-%1.png").arg(++part))));
        }
    }

    // Saves the name through the club's own write, so the server handles it as it would a player's
    // change, and waits until the club is idle.
    static void rename(ClubFixture& f, const QString& name)
    {
        f.club->write(QStringLiteral("/api/social/profile"), QJsonObject { { "name", name }, { "supportsSnakes", true } });
        EXPECT_TRUE(f.idle());
    }
};

TEST_P(ClubAccountPictures, Seasoned)
{
    ClubFixture f(GetParam().pixels);
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    QJsonObject& held = f.server.service().club().profile_of(f.account_id());
    const QJsonObject seasoned = seasoned_profile();
    // Copies key by key into the server's live profile: keys with the same name are replaced and
    // the others stay. This is done before the page is opened, so that the page finds the new
    // values.
    for (auto it = seasoned.begin(); it != seasoned.end(); ++it)
        held.insert(it.key(), it.value());
    rename(f, QStringLiteral("گردآفرید دخت گژدهم"));
    f.club->navigate(QStringLiteral("account"));
    ASSERT_TRUE(f.idle());
    dress(f);
    // A name another player holds, checked.
    auto* name = f.club->content->findChild<LineEdit*>(QStringLiteral("NameField"));
    ASSERT_NE(name, nullptr);
    // The name is reserved before it is typed, otherwise the check could find it free.
    f.server.service().pages().names().reserve(QStringLiteral("شیرین بانوی ارمن"));
    name->select_all();
    name->insert_text_at_caret(QStringLiteral("شیرین بانوی ارمن"));
    f.harness->step_seconds(0.4);
    auto* status = f.club->content->findChild<Label*>(QStringLiteral("NameStatus"));
    // Waits until the "checking" text has gone, so that the picture shows the answer and not the
    // state in between.
    ASSERT_TRUE(f.settle([&] { return status->text() != QStringLiteral("در حال بررسی نام کاربری…"); }));
    shoot(f, QStringLiteral("account"));
}

TEST_P(ClubAccountPictures, NewGuest)
{
    ClubFixture f(GetParam().pixels);
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.club->navigate(QStringLiteral("account"));
    ASSERT_TRUE(f.idle());
    dress(f);
    shoot(f, QStringLiteral("account-empty"));
}

INSTANTIATE_TEST_SUITE_P(Themes, ClubAccountPictures,
    ::testing::Values(Shot { QSize(540, 960), "theme_classic" }, Shot { QSize(360, 640), "theme_classic" },
        Shot { QSize(1080, 1920), "theme_classic" }, Shot { QSize(540, 960), "theme_porcelain" },
        Shot { QSize(360, 640), "theme_porcelain" }, Shot { QSize(1080, 1920), "theme_porcelain" }),
    [](const ::testing::TestParamInfo<Shot>& info) {
        // Gives names such as theme_classic_540. Theme and width together must stay unique,
        // because GoogleTest refuses duplicate parameter names.
        return std::string(info.param.theme) + "_" + std::to_string(info.param.pixels.width());
    });
