/*
 * Checks the missions page from the records on the server to the cards, and the claim on its way
 * back. Tests put records into the player's profile, open the page and find the controls by object
 * name; cards are named after the mission id. The scope chosen in the club decides which records
 * become cards, so a record of another scope has no card even though it was loaded. A claim goes
 * through the server, which adds the reward and refuses to pay it twice.
 */
#include "club_fixture.h"

#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/controls/scroll_container.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Progress, ready and claimed are independent here, so a caller can build records that contradict
// themselves. The period is fixed, and a claim has to send the same one.
QJsonObject mission(const QString& id, const QString& scope, int progress, int target, bool ready, bool claimed,
    int reward = 40, int xp = 15)
{
    return QJsonObject { { "id", id }, { "scope", scope }, { "period", "2026-W53" },
        { "title", QStringLiteral("سه برد پیاپی در میزهای سکه‌ای شلوغ آخر هفته با یاران قدیمی") }, { "ready", ready },
        { "claimed", claimed }, { "repeatable", false }, { "stage", 1 }, { "target", target }, { "progress", progress },
        { "reward", reward }, { "xpReward", xp } };
}

// Null when the mission has no card, which the scope test relies on. Cards are looked up again
// after each change, since a pointer from before a render may be stale.
Control* card_of(ClubFixture& f, const QString& id)
{
    return f.club->content->findChild<Control*>(QStringLiteral("Mission_") + id);
}

// Needs a signed-in player, because the profile is found through the session. The records go in
// before the page is opened, so that its loading can bring them along.
void open_missions(ClubFixture& f, const QJsonArray& missions)
{
    f.server.service().club().profile_of(f.account_id()).insert("missions", missions);
    f.club->navigate(QStringLiteral("missions"));
    EXPECT_TRUE(f.idle());
    f.harness->step(2);
}

}

TEST(ClubMissions, AClaimPaysOnceAndTheClaimedButtonIsDisabled)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_missions(f, QJsonArray { mission("win3", "daily", 3, 3, true, false), mission("play5", "daily", 2, 5, false, false) });
    // The balance before the claim; the default reward of 40 is added once and must still be added
    // just once after the second attempt.
    const int coins = f.club->profile().value("coins").toInt();

    Button* claim = card_of(f, "win3")->findChild<Button*>("MissionClaim");
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->text(), QStringLiteral("دریافت جایزه"));
    EXPECT_FALSE(claim->is_disabled());
    Button* waiting = card_of(f, "play5")->findChild<Button*>("MissionClaim");
    EXPECT_EQ(waiting->text(), QStringLiteral("در حال انجام"));
    EXPECT_TRUE(waiting->is_disabled());

    emit claim->pressed();
    // Waiting for the request to be counted comes first: idle alone is satisfied whenever nothing
    // is pending, so it could pass before the claim had gone out.
    ASSERT_TRUE(f.settle([&] { return f.server.requests_to("/api/missions/claim") == 1; }));
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("انجام شد."));
    EXPECT_EQ(f.club->profile().value("coins").toInt(), coins + 40);
    const QJsonObject sent = QJsonDocument::fromJson(f.server.requests().last().body).object();
    EXPECT_EQ(sent.value("missionId").toString(), "win3");
    EXPECT_EQ(sent.value("period").toString(), "2026-W53");

    // The server still says ready beside claimed: caption and state agree.
    claim = card_of(f, "win3")->findChild<Button*>("MissionClaim");
    EXPECT_EQ(claim->text(), QStringLiteral("گرفته شد"));
    EXPECT_TRUE(claim->is_disabled());
    EXPECT_FALSE(claim->mark("material_primary").toBool());
    // The claimed mission counts as done and not as ready, although its record still says ready.
    EXPECT_EQ(f.club->content->findChild<Label*>("MissionCounts")->text(),
        QStringLiteral("۰ جایزهٔ آماده  ·  ۱ مأموریت انجام‌شده"));

    // A second claim from elsewhere is refused by the server and changes nothing.
    auto again = f.club->claim(QStringLiteral("win3"), QStringLiteral("2026-W53"));
    ASSERT_TRUE(f.settle([&] { return again.isReady(); }));
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("جایزهٔ این مأموریت قبلاً گرفته شده."));
    EXPECT_EQ(f.club->profile().value("coins").toInt(), coins + 40);
}

TEST(ClubMissions, ProgressAndRewardsReadDefensively)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    struct Case {
        QJsonObject record;
        double ratio;
        QString line;
    };
    QJsonObject odd = mission("odd", "weekly", 4, 4, false, false);
    odd.insert("target", "چهار");
    // The ratio is kept within 0 and 1 while the line shows the raw numbers: -5 of 10 gives 0, 30
    // of 10 gives 1 instead of 3, and a target of 0 gives 0 without a division. A target given as
    // text reads as 0. Coins take precedence in the line: 60 coins with 99 experience shows the
    // coins, and experience appears when the coins are 0.
    const Case cases[] = {
        { mission("zero", "weekly", 3, 0, false, false), 0.0, QStringLiteral("۳ از ۰  ·  ۴۰ سکه") },
        { mission("neg", "weekly", -5, 10, false, false), 0.0, QStringLiteral("−۵ از ۱۰  ·  ۴۰ سکه") },
        { mission("over", "weekly", 30, 10, false, false, 0, 25), 1.0, QStringLiteral("۳۰ از ۱۰  ·  ۲۵ تجربه") },
        { mission("half", "weekly", 5, 10, false, false, 60, 99), 0.5, QStringLiteral("۵ از ۱۰  ·  ۶۰ سکه") },
        { odd, 0.0, QStringLiteral("۴ از ۰  ·  ۴۰ سکه") },
    };
    // A text and a number lead the list, so the cards behind them appear only if entries that are
    // not records are passed over.
    QJsonArray list { QStringLiteral("not a record"), 7 };
    for (const Case& c : cases)
        list.append(c.record);
    // Set before the page opens, because these records are weekly and would otherwise have no
    // cards under the daily scope the page starts with.
    f.club->mission_scope = QStringLiteral("weekly");
    open_missions(f, list);
    for (const Case& c : cases) {
        const QString id = c.record.value("id").toString();
        Control* found = card_of(f, id);
        ASSERT_NE(found, nullptr) << id.toStdString();
        EXPECT_DOUBLE_EQ(found->findChild<ProgressBar*>("MissionProgress")->ratio(), c.ratio) << id.toStdString();
        const QString line = found->findChild<Label*>("MissionLine")->text();
        // Persian digits may carry either minus sign; the rest must match.
        EXPECT_EQ(QString(line).replace(QChar('-'), QChar(0x2212)), c.line) << id.toStdString();
    }
}

TEST(ClubMissions, ScopesFilterAndSignedOutShowsOnlyTheHint)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_missions(f, QJsonArray { mission("d", "daily", 1, 2, false, false), mission("c", "career", 9, 9, true, true) });
    EXPECT_NE(card_of(f, "d"), nullptr);
    EXPECT_EQ(card_of(f, "c"), nullptr);
    // Moves the page down first, so that the later check for 0 shows that changing the scope
    // returns to the top.
    f.club->scroll->set_scroll_vertical(200);
    Button* career = f.club->content->findChild<Button*>("Scope_career");
    emit career->pressed();
    f.harness->step(2);
    EXPECT_EQ(f.club->mission_scope, "career");
    EXPECT_EQ(card_of(f, "d"), nullptr);
    EXPECT_NE(card_of(f, "c"), nullptr);
    EXPECT_DOUBLE_EQ(f.club->scroll->scroll_vertical(), 0);
    EXPECT_TRUE(f.club->content->findChild<Button*>("Scope_career")->mark("material_primary").toBool());

    // No record has this scope. Both counts are 0 although the career mission is claimed, so the
    // counts cover the chosen scope and not the whole list.
    f.club->change_missions(QStringLiteral("monthly"));
    EXPECT_EQ(card_of(f, "c"), nullptr);
    EXPECT_EQ(f.club->content->findChild<Label*>("MissionCounts")->text(),
        QStringLiteral("۰ جایزهٔ آماده  ·  ۰ مأموریت انجام‌شده"));

    // Cleared by hand while the records stay loaded. Career would show its card to a signed-in
    // player, so the missing card is due to the account state.
    f.club->account_ready = false;
    f.club->change_missions(QStringLiteral("career"));
    EXPECT_EQ(card_of(f, "c"), nullptr);
    bool hint = false;
    for (Label* label : f.club->content->findChildren<Label*>())
        hint = hint || label->text() == QStringLiteral("برای دریافت مأموریت‌ها، ابتدا به حساب متصل شو.");
    EXPECT_TRUE(hint);
}
