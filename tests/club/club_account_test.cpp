#include "club_fixture.h"

#include <QJsonDocument>

namespace {

Button* deletion(ClubFixture& f) { return f.club->content->findChild<Button*>("DeleteAccount"); }

}

TEST(ClubAccount, DeletingTheAccountEndsSignedOutOnHomeAndAsksForNothingMore)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.club->navigate(QStringLiteral("account"));
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    const int accounts = f.server.service().account_count();
    ASSERT_FALSE(deletion(f)->is_disabled());
    emit deletion(f)->pressed();
    ASSERT_TRUE(f.club->confirmation_open());
    EXPECT_EQ(f.server.requests_to("/api/account/delete"), 0) << "nothing is sent before the confirmation";
    f.club->confirm_action();
    ASSERT_TRUE(f.settle([&] { return !f.club->pending && !f.club->account_ready; }));
    f.harness->step(2);
    EXPECT_EQ(f.server.requests_to("/api/account/delete"), 1);
    EXPECT_EQ(QJsonDocument::fromJson(f.server.requests().last().body).object().value("confirm").toString(), "DELETE");
    EXPECT_EQ(f.server.service().pages().deletions(), 1);
    EXPECT_EQ(f.server.service().account_count(), accounts - 1);
    EXPECT_EQ(f.club->page, "home");
    EXPECT_TRUE(f.net()->cookie().isEmpty());
    EXPECT_TRUE(f.club->ranking_cache_owner.isEmpty());
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("حساب حذف شد. با «اتصال دوباره» حساب تازه می‌سازی."));
    // No new account is made until the player asks for one.
    f.harness->step_seconds(1);
    EXPECT_EQ(f.server.service().account_count(), accounts - 1);
}

TEST(ClubAccount, DeletionIsShutSignedOutAndTheSwitchesWorkSignedOut)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.club->navigate(QStringLiteral("account"));
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    EXPECT_FALSE(deletion(f)->is_disabled());

    f.club->account_ready = false;
    f.club->render();
    EXPECT_TRUE(deletion(f)->is_disabled());
    struct Case {
        const char* name;
        QString before;
        QString after;
    };
    const Case cases[] = {
        { "SoundSwitch", QStringLiteral("صدا: روشن"), QStringLiteral("صدا: خاموش") },
        { "MotionSwitch", QStringLiteral("حرکت: نرم"), QStringLiteral("حرکت: کم") },
        { "MusicSwitch", QStringLiteral("موسیقی شاهنامه: روشن"), QStringLiteral("موسیقی شاهنامه: خاموش") },
    };
    for (const Case& c : cases) {
        Button* made = f.club->content->findChild<Button*>(QLatin1String(c.name));
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->text(), c.before) << c.name;
        emit made->pressed();
        f.harness->step();
        EXPECT_EQ(f.club->content->findChild<Button*>(QLatin1String(c.name))->text(), c.after) << c.name;
    }
}
