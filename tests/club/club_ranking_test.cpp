/*
 * Checks the ranking page: the boards kept per period, the growing lists of winners, and the
 * wording of amounts and prize periods. The page tests store boards on the server, open the page,
 * and read the labels by object name, with checks both before and after the reply arrives. The
 * last test mostly needs no server data and calls the formatting and filtering methods directly
 * with tables of values.
 */
#include "club_fixture.h"

#include <QJsonArray>

namespace {

// Place 2 is the player, with 1000 - 2 = 998 points, which must match totalPoints and the you
// record. The leader's name is what tells one board from another. With fewer than two rows no line
// is marked as the player's, though the you record still says place 2.
QJsonObject board(const QString& leader, int rows = 3)
{
    QJsonArray lines;
    for (int i = 1; i <= rows; ++i)
        lines.append(QJsonObject { { "place", i }, { "name", i == 1 ? leader : QStringLiteral("بازیکن %1").arg(i) },
            { "you", i == 2 }, { "points", 1000 - i }, { "level", 7 } });
    return QJsonObject { { "rows", lines }, { "league", QJsonObject { { "title", QStringLiteral("طلایی") } } },
        { "totalPoints", 998 }, { "you", QJsonObject { { "place", 2 }, { "points", 998 } } }, { "serverNow", 1000000 } };
}

// The default campaign is a JSON null and is left out altogether, so a prize without a campaign
// has no campaignId key at all.
QJsonObject finalized(int awards, const QJsonValue& campaign = QJsonValue())
{
    QJsonArray list;
    for (int i = 0; i < awards; ++i)
        list.append(QJsonObject { { "name", QStringLiteral("برنده %1").arg(i) }, { "amountToman", 20000 }, { "status", "paid" } });
    QJsonObject prize { { "enabled", true }, { "status", "finalized" }, { "amountToman", 1500000 }, { "revision", 2 },
        { "awards", list } };
    if (!campaign.isUndefined() && !campaign.isNull())
        prize.insert("campaignId", campaign);
    return prize;
}

// Takes the first RankName label, whose text includes the place in front of the name; it is empty
// while no rows are shown.
QString leader(ClubFixture& f)
{
    Label* first = f.club->content->findChild<Label*>("RankName");
    return first ? first->text() : QString();
}

void open_ranking(ClubFixture& f)
{
    f.club->navigate(QStringLiteral("ranking"));
    EXPECT_TRUE(f.idle());
    f.harness->step(2);
}

}

TEST(ClubRanking, PeriodsShowFromTheCacheAtOnceWhileAFreshBoardLoadsAndANewOwnerClearsIt)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.service().club().set_ranking("weekly", board(QStringLiteral("رستم")));
    f.server.service().club().set_ranking("all", board(QStringLiteral("سهراب")));
    open_ranking(f);
    EXPECT_EQ(leader(f), QStringLiteral("۱.  رستم"));
    EXPECT_EQ(f.club->content->findChild<Label*>("OwnPlace")->text(), QStringLiteral("جایگاه تو: ۲  ·  ۹۹۸ امتیاز"));

    f.club->change_rank(QStringLiteral("all"));
    // Checked before any wait: a period with nothing cached shows no rows, rather than leaving the
    // weekly ones under the wrong heading.
    EXPECT_TRUE(f.club->content->findChildren<Label*>("RankName").isEmpty()) << "nothing cached for all yet";
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    EXPECT_EQ(leader(f), QStringLiteral("۱.  سهراب"));

    // Back to the week: shown at once from the cache, before its read returns.
    f.server.service().club().set_ranking("weekly", board(QStringLiteral("گردآفرید")));
    const int reads = f.server.requests_to("/api/rankings");
    f.club->change_rank(QStringLiteral("weekly"));
    // The server already holds a board with another leader, so the old name can only come from the
    // cache.
    EXPECT_EQ(leader(f), QStringLiteral("۱.  رستم"));
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    // Showing cached rows does not replace the read: one request still goes out, and its board
    // takes over.
    EXPECT_EQ(f.server.requests_to("/api/rankings"), reads + 1);
    EXPECT_EQ(leader(f), QStringLiteral("۱.  گردآفرید"));
    EXPECT_TRUE(f.club->ranking_cache.contains("all"));

    // Another account: the cache and the shown board go.
    QJsonObject other = f.club->profile();
    other.insert("id", "someone-else");
    // Only the profile's id changes. The sync below has to notice the new owner and drop the
    // cached boards as well as the one on show, so that one account never sees another's place.
    f.club->apply_payload(QJsonObject { { "profile", other } });
    f.club->_sync_ranking_cache();
    EXPECT_TRUE(f.club->ranking_cache.isEmpty());
    EXPECT_TRUE(f.club->ranking.isEmpty());
}

TEST(ClubRanking, MoreWinnersGrowByTwentyAndPrizesWithoutACampaignKeepTheirOwnLimit)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    QJsonObject held = board(QStringLiteral("رستم"));
    held.insert("prizes", QJsonObject { { "weekly", finalized(50) }, { "monthly", finalized(10) } });
    f.server.service().club().set_ranking("weekly", held);
    open_ranking(f);
    // Returns -1 when the card is missing, so that a lost card is not mistaken for one without
    // winners.
    auto winners = [&](const char* scope) {
        Control* card = f.club->content->findChild<Control*>(QStringLiteral("Prize_") + QLatin1String(scope));
        return card ? int(card->findChildren<Label*>("Winner").size()) : -1;
    };
    EXPECT_EQ(winners("weekly"), 3);
    EXPECT_EQ(winners("monthly"), 3);
    // Starting from 3 winners, each press adds 20: 23, 43, then 63, which is cut to the 50 there
    // are.
    for (const int expected : { 23, 43, 50 }) {
        // Found again in every round, since showing more winners can rebuild the card and leave an
        // earlier pointer dangling.
        Button* more = f.club->content->findChild<Control*>("Prize_weekly")->findChild<Button*>("MoreWinners");
        ASSERT_NE(more, nullptr) << expected;
        emit more->pressed();
        f.harness->step(3);
        EXPECT_EQ(winners("weekly"), expected);
        EXPECT_EQ(winners("monthly"), 3) << "each prize keeps its own limit";
    }
    EXPECT_EQ(f.club->content->findChild<Control*>("Prize_weekly")->findChild<Button*>("MoreWinners"), nullptr);
    // Without a campaign the scope is part of the key, so weekly and monthly grow apart. With
    // campaign c9 the key is the same for both scopes, so they share one limit.
    EXPECT_NE(f.club->prize_limit_key(finalized(1), "weekly"), f.club->prize_limit_key(finalized(1), "monthly"));
    EXPECT_EQ(f.club->prize_limit_key(finalized(1, "c9"), "weekly"), f.club->prize_limit_key(finalized(1, "c9"), "monthly"));
}

TEST(ClubRanking, AmountsAndPeriodLabelsReadAsThePlayerExpects)
{
    struct Amount {
        qint64 value;
        QString shown;
    };
    // Covers zero, both sides of the first separator at 999 and 1000, and a value beyond 32 bits,
    // which must stay 64-bit all the way to the text.
    const Amount amounts[] = {
        { 0, QStringLiteral("۰") },
        { 999, QStringLiteral("۹۹۹") },
        { 1000, QStringLiteral("۱٬۰۰۰") },
        { 1500000, QStringLiteral("۱٬۵۰۰٬۰۰۰") },
        { 12345678901LL, QStringLiteral("۱۲٬۳۴۵٬۶۷۸٬۹۰۱") },
    };
    for (const Amount& a : amounts)
        EXPECT_EQ(Club::_prize_amount(a.value), a.shown) << a.value;

    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    // The period labels are worked out against this serverNow, so no board has to be loaded.
    f.club->ranking = QJsonObject { { "serverNow", 1000000 } };
    // Hides the scene's Label class for the rest of this test.
    struct Label {
        QJsonObject prize;
        QString shown;
    };
    // A finalized prize has ended even if endsAt lies ahead, and an end equal to serverNow counts
    // as over. A missing end has its own text. 30000 ms is less than a minute, 25 hours becomes 1
    // day and 1 hour, 2 hours drops the zero minutes, and 90 minutes becomes 1 hour and 30
    // minutes.
    const Label labels[] = {
        { { { "status", "finalized" }, { "endsAt", 9999999 } }, QStringLiteral("این دوره به پایان رسیده") },
        { { { "status", "published" } }, QStringLiteral("زمان پایان دوره در حال دریافت است") },
        { { { "status", "published" }, { "endsAt", 1000000 } }, QStringLiteral("این دوره به پایان رسیده") },
        { { { "status", "published" }, { "endsAt", 1000000 + 30000 } }, QStringLiteral("پایان دوره: کمتر از یک دقیقه دیگر") },
        { { { "status", "published" }, { "endsAt", 1000000 + 25 * 3600000LL } }, QStringLiteral("پایان دوره: ۱ روز و ۱ ساعت دیگر") },
        { { { "status", "published" }, { "endsAt", 1000000 + 2 * 3600000LL } }, QStringLiteral("پایان دوره: ۲ ساعت دیگر") },
        { { { "status", "published" }, { "endsAt", 1000000 + 90 * 60000LL } }, QStringLiteral("پایان دوره: ۱ ساعت و ۳۰ دقیقه دیگر") },
    };
    for (const Label& l : labels)
        EXPECT_EQ(f.club->_prize_period_label(l.prize), l.shown) << l.shown.toStdString();

    struct Published {
        QJsonValue prize;
        bool shown;
    };
    // A prize is shown only if it is an object, enabled, published or finalized, and has a numeric
    // amount above zero; the string "10" does not count as a number.
    const Published published[] = {
        { QJsonObject { { "enabled", true }, { "status", "published" }, { "amountToman", 10 } }, true },
        { QJsonObject { { "enabled", false }, { "status", "published" }, { "amountToman", 10 } }, false },
        { QJsonObject { { "enabled", true }, { "status", "draft" }, { "amountToman", 10 } }, false },
        { QJsonObject { { "enabled", true }, { "status", "finalized" }, { "amountToman", 0 } }, false },
        { QJsonObject { { "enabled", true }, { "status", "finalized" }, { "amountToman", "10" } }, false },
        { QJsonValue(QStringLiteral("prize")), false },
    };
    for (const Published& p : published)
        EXPECT_EQ(Club::_published_prize(p.prize), p.shown);
}
