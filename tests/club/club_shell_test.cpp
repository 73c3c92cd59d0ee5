/*
 * Drives the whole app in a scene harness and checks what surrounds the pages: the title, the
 * wallet, the tabs, the back request and the sizes of header, body and tab bar. The first test
 * signs in against the fixture's server, while the other two run with that server absent. State is
 * read straight from the club object, and taps and layout calls change it.
 */
#include "club_fixture.h"

#include "art/die.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/scene_clock.h"
#include "shell/startup_intro.h"

#include <QJsonArray>

namespace {

// Tabs stand 100 apart starting at x 22, and a tab's middle lies 48 across and 38 down from its
// corner, so index 1 gives the point (170, 896).
QPointF tab_centre(int index) { return QPointF(22 + 100 * index + 48, 858 + 38); }

int tab_index(const QString& page) { return int(Club::TAB_PAGES.indexOf(page)); }

}

TEST(ClubShell, ANewUserSeesTheIntroThenTheClubHomeSignedInAsAGuest)
{
    ClubFixture f;
    ASSERT_TRUE(f.main->startup_intro && f.main->startup_intro->active());
    EXPECT_TRUE(f.club->screen_visible());
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    EXPECT_EQ(f.club->page, "home");
    EXPECT_EQ(f.club->title->text(), QStringLiteral("دورواک"));
    EXPECT_EQ(f.club->wallet->text(), QStringLiteral("۵۰۰ سکه"));
    EXPECT_EQ(f.server.requests_to("/api/me"), 1);
    EXPECT_GE(f.server.requests_to("/api/profile"), 1);
    EXPECT_FALSE(f.main->board_input_open());

    // Tabs switch pages; the header follows.
    f.harness->tap(tab_centre(tab_index("missions")));
    f.harness->step();
    EXPECT_EQ(f.club->page, "missions");
    EXPECT_EQ(f.club->title->text(), QStringLiteral("مأموریت‌ها"));
    EXPECT_EQ(f.club->header_subtitle->text(), QStringLiteral("دورواک · کنار رفیق‌ها"));
    ASSERT_TRUE(f.idle());

    // Back returns home, then asks before quitting; the window's close asks too.
    f.main->request_back();
    EXPECT_EQ(f.club->page, "home");
    ASSERT_TRUE(f.idle());
    f.harness->notify(Node::NOTIFICATION_CLOSE_REQUEST);
    f.harness->step();
    EXPECT_TRUE(f.club->confirmation_open());
    EXPECT_EQ(f.club->current_key, QStringLiteral("از دورواک خارج می‌شوی؟ حساب و سکه‌ها روی سرور محفوظ می‌مانند."));
    // This back only closes the question, so no quit is recorded. The next one, made from home
    // with nothing open, asks again, and confirming then records a single quit with code 0.
    f.main->request_back();
    EXPECT_FALSE(f.club->confirmation_open());
    EXPECT_TRUE(f.device.quits.isEmpty());
    f.main->request_back();
    f.club->confirm_action();
    f.harness->step();
    EXPECT_EQ(f.device.quits, QList<int> { 0 });
}

TEST(ClubShell, OfflineTheHomeShowsAndTheWalletOffersToReconnect)
{
    ClubFixture f(QSize(540, 960), ClubFixture::Server::Absent);
    // Waits until no request is pending, the recovery count is back at zero and the story loader
    // is gone; texts read earlier could still belong to an attempt under way.
    ASSERT_TRUE(f.settle([&] { return !f.club->pending && f.club->recovery_attempts == 0 && !f.club->story_loader; }));
    f.harness->step(5);
    ASSERT_TRUE(f.idle());
    EXPECT_FALSE(f.club->account_ready);
    EXPECT_EQ(f.club->wallet->text(), QStringLiteral("اتصال دوباره"));
    EXPECT_FALSE(f.club->notice->text().isEmpty());
    EXPECT_EQ(f.club->page, "home");
    EXPECT_GT(f.club->content->child_count(), 0);
    EXPECT_EQ(f.club->story_loader, nullptr);
    // Changing tab while offline tries again and settles, never spinning for ever.
    f.club->navigate(QStringLiteral("friends"));
    EXPECT_EQ(f.club->page, "friends");
    ASSERT_TRUE(f.idle());
    EXPECT_FALSE(f.club->pending);
    EXPECT_EQ(f.club->wallet->text(), QStringLiteral("اتصال دوباره"));
}

TEST(ClubShell, TheShellCentresInAWideWindowAndKeepsTheBodyAboveTheKeyboard)
{
    ClubFixture f(QSize(720, 960), ClubFixture::Server::Absent, { "--club-qa" });
    // A shell 540 wide in a window of 720 leaves (720 - 540) / 2 = 90 on its left. The body is 960
    // - 111 - 12 - 148 = 689 high.
    f.club->layout_viewport(QSizeF(720, 960), 0);
    EXPECT_DOUBLE_EQ(f.club->header->position().x(), 90 + 14);
    EXPECT_DOUBLE_EQ(f.club->scroll->position().x(), 90 + 22);
    EXPECT_DOUBLE_EQ(f.club->scroll->size().height(), 960 - 111 - 12 - 148);
    EXPECT_DOUBLE_EQ(f.club->navigation.first()->position().y(), 960 - 111 + 9);
    // The keyboard's 400 takes the place of the tab bar's 111 instead of adding to it, which
    // leaves 400 for the body.
    f.club->layout_viewport(QSizeF(720, 960), 400);
    EXPECT_DOUBLE_EQ(f.club->scroll->size().height(), 960 - 400 - 12 - 148);
    // Here 960 - 900 - 12 - 148 would be -100, so the height stops at its floor of 96.
    f.club->layout_viewport(QSizeF(720, 960), 900);
    EXPECT_DOUBLE_EQ(f.club->scroll->size().height(), 96);
}
