/*
 * Renders the missions, rewards and ranking pages of the club in two themes and three window sizes
 * and saves them as PNG files. A test first puts its record on the test server, then navigates and
 * waits for the club to go idle, because the page is filled from what the server holds. It then
 * hands over to shoot, which applies the theme, renders, and takes one picture of the top and one
 * of the scrolled end. Nothing is compared with a reference image: the checks are that the top
 * frame exists and has the requested size, and that both files could be written.
 */
#include "club_fixture.h"

#include "platform/scene/controls/scroll_container.h"

#include <QImage>
#include <QJsonArray>

namespace {

struct Shot {
    QSize pixels;
    // Goes into apply_app_theme, the file name and the test name, so it has to consist of letters,
    // digits and underscores.
    const char* theme;
};

QString size_name(QSize pixels) { return QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()); }

// Gives three daily missions in three states: index 0 is ready at 5 of 5, index 1 is repeatable
// with a reward of 0, and index 2 is claimed at 2 of 5. The long first title and the ten-digit
// reward show how the row copes with wide text.
QJsonArray sample_missions()
{
    const QString titles[] = {
        QStringLiteral("سه برد پیاپی در میزهای سکه‌ای شلوغ آخر هفته با یاران قدیمی و تازه"),
        QStringLiteral("پنج دست مار و پله"),
        QStringLiteral("یک دست تیمی"),
    };
    QJsonArray out;
    for (int i = 0; i < 3; ++i)
        out.append(QJsonObject { { "id", QStringLiteral("m%1").arg(i) }, { "scope", "daily" }, { "period", "d" },
            { "title", titles[i] }, { "ready", i == 0 }, { "claimed", i == 2 }, { "repeatable", i == 1 }, { "stage", 12 },
            { "target", 5 }, { "progress", i == 0 ? 5 : 2 }, { "reward", i == 1 ? 0 : 1250000000 }, { "xpReward", 300 } });
    return out;
}

}

class ClubPagePictures : public ::testing::TestWithParam<Shot> {
protected:
    // File names follow page-theme-size, such as missions-theme_classic-540x960.png, with -end
    // added for the scrolled one. A failed ASSERT leaves only this method, so the calling test
    // still goes on to its next shot.
    void shoot(ClubFixture& f, const QString& page)
    {
        const Shot shot = GetParam();
        f.main->apply_app_theme(QString::fromLatin1(shot.theme));
        f.club->render();
        // Lets 0.6 s of frames pass after the render, so that the picture does not show the very
        // frame in which the theme changed.
        f.harness->step_seconds(0.6);
        const QString stem = QStringLiteral("%1-%2-%3").arg(page, QString::fromLatin1(shot.theme), size_name(shot.pixels));
        const QImage top = f.harness->picture();
        ASSERT_FALSE(top.isNull());
        EXPECT_EQ(top.size(), shot.pixels);
        EXPECT_TRUE(top.save(f.output(stem + ".png")));
        f.club->scroll->set_scroll_vertical(f.club->scroll->max_scroll());
        // The new scroll position needs frames of its own before it is drawn; without them the end
        // picture could repeat the top.
        f.harness->step(3);
        EXPECT_TRUE(f.harness->save_picture(f.output(stem + "-end.png")));
    }
};

TEST_P(ClubPagePictures, Missions)
{
    ClubFixture f(GetParam().pixels);
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.service().club().profile_of(f.account_id()).insert("missions", sample_missions());
    f.club->navigate(QStringLiteral("missions"));
    ASSERT_TRUE(f.idle());
    shoot(f, QStringLiteral("missions"));
    // An empty scope.
    f.club->change_missions(QStringLiteral("career"));
    // The sample missions all have the scope daily, so career lists none of them. The separate
    // page name keeps this pair from overwriting the first.
    shoot(f, QStringLiteral("missions-empty"));
}

TEST_P(ClubPagePictures, Rewards)
{
    ClubFixture f(GetParam().pixels);
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.service().club().set_rewards(f.account_id(),
        QJsonObject { { "code", "PAHLAVAN2026XYZ" }, { "shareUrl", "https://example.invalid/r/PAHLAVAN2026XYZ" },
            { "phoneVerified", false },
            { "invited", QJsonObject { { "completed", 1234567 }, { "pending", 89 } } },
            { "referral", QJsonObject { { "canEnter", true }, { "reward", 250000 } } } });
    f.club->navigate(QStringLiteral("rewards"));
    ASSERT_TRUE(f.idle());
    shoot(f, QStringLiteral("rewards"));
}

TEST_P(ClubPagePictures, Ranking)
{
    ClubFixture f(GetParam().pixels);
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    QJsonArray awards;
    // Award 0 is paid, award 1 nonpayable and awards 2 to 4 pending, which puts all three statuses
    // in one picture.
    for (int i = 0; i < 5; ++i)
        awards.append(QJsonObject { { "name", QStringLiteral("گردآفرید دختر گژدهم نگهبان دژ سپید %1").arg(i) },
            { "amountToman", 312500000 }, { "status", i == 0 ? "paid" : i == 1 ? "nonpayable" : "pending" } });
    QJsonArray rows;
    // Row 4 is the player, and its 98765432 - 4 = 98765428 points must agree with totalPoints and
    // the you record below. Row 2 has null wins, to show a row without that number.
    for (int i = 1; i <= 6; ++i)
        rows.append(QJsonObject { { "place", i }, { "name", QStringLiteral("پهلوان سرزمینهای دور و نزدیک شماره %1").arg(i) },
            { "you", i == 4 }, { "points", 98765432 - i }, { "wins", i == 2 ? QJsonValue() : QJsonValue(1234 - i) },
            { "level", 999 } });
    // The weekly prize ends 25 hours after serverNow, that is one day and one hour. The finished
    // period with its awards hangs under previous, inside the prize that is still running.
    const QJsonObject board { { "serverNow", 1000000 }, { "rows", rows },
        { "league", QJsonObject { { "title", QStringLiteral("الماس") } } }, { "totalPoints", 98765428 }, { "remaining", 7 },
        { "you", QJsonObject { { "place", 4 }, { "points", 98765428 } } },
        { "prizes", QJsonObject {
            { "weekly", QJsonObject { { "enabled", true }, { "status", "published" }, { "amountToman", 1500000000 },
                { "endsAt", 1000000 + 25 * 3600000LL }, { "title", QStringLiteral("جام نوروزی") },
                { "previous", QJsonObject { { "enabled", true }, { "status", "finalized" }, { "amountToman", 1250000000 },
                    { "revision", 1 }, { "awards", awards } } } } } } } };
    f.server.service().club().set_ranking("weekly", board);
    f.club->navigate(QStringLiteral("ranking"));
    ASSERT_TRUE(f.idle());
    shoot(f, QStringLiteral("ranking"));
    // The empty board is stored under all before the switch, since change_rank starts a read of
    // that period; the wait for idle then lets the answer arrive before the picture.
    f.server.service().club().set_ranking("all", QJsonObject { { "rows", QJsonArray() } });
    f.club->change_rank(QStringLiteral("all"));
    ASSERT_TRUE(f.idle());
    shoot(f, QStringLiteral("ranking-empty"));
}

INSTANTIATE_TEST_SUITE_P(Themes, ClubPagePictures,
    ::testing::Values(Shot { QSize(540, 960), "theme_classic" }, Shot { QSize(360, 640), "theme_classic" },
        Shot { QSize(1080, 1920), "theme_classic" }, Shot { QSize(540, 960), "theme_porcelain" },
        Shot { QSize(360, 640), "theme_porcelain" }, Shot { QSize(1080, 1920), "theme_porcelain" }),
    [](const ::testing::TestParamInfo<Shot>& info) {
        // Yields names such as theme_classic_540. Only the width is used, so a further size with
        // the same width and theme would produce a duplicate name, which GoogleTest rejects.
        return std::string(info.param.theme) + "_" + std::to_string(info.param.pixels.width());
    });
