/*
 * Exercises the rewards page: gift codes, a friend's referral code, claiming invites, and which
 * buttons are open to whom. A test stores a rewards record on the server, opens the page, types
 * and presses through the named controls, and then compares the notice, the coins and the rebuilt
 * page. Waiting for pending to clear before reading matters, because a successful write changes
 * the profile and renders the page anew.
 */
#include "club_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The own code is in lower case here, while the page is expected to show it as AB12CD. The two
// flags and the pending count are what decide the buttons and the claim.
QJsonObject rewards(bool verified, bool can_enter = true, int pending = 0)
{
    return QJsonObject { { "code", "ab12cd" }, { "shareUrl", "https://example.invalid/r/AB12CD" },
        { "phoneVerified", verified },
        { "invited", QJsonObject { { "completed", 2 }, { "pending", pending }, { "limitDaily", 3 }, { "limitTotal", 20 } } },
        { "referral", QJsonObject { { "status", "none" }, { "accepted", false }, { "qualified", false },
                          { "canEnter", can_enter }, { "reward", 100 } } } };
}

// The record has to be on the server before the page is opened, since opening it is what loads the
// record.
void open_rewards(ClubFixture& f, const QJsonObject& record)
{
    f.server.service().club().set_rewards(f.account_id(), record);
    f.club->navigate(QStringLiteral("rewards"));
    EXPECT_TRUE(f.idle());
    f.harness->step(2);
}

// Returns null when no control of that name and type is on the page, which several checks use as
// their result. Look controls up again after each render instead of keeping the pointer.
template<class T>
T* named(ClubFixture& f, const char* name)
{
    return f.club->content->findChild<T*>(QLatin1String(name));
}

// Compares whole texts, so a label that merely contains the line does not count.
bool shows(ClubFixture& f, const QString& line)
{
    for (Label* label : f.club->content->findChildren<Label*>())
        if (label->text() == line)
            return true;
    return false;
}

// The field and the button must both exist, as they are used unchecked. Input refused without a
// request also passes the wait, because pending is then already clear.
void send(ClubFixture& f, const char* field, const char* button, const QString& typed)
{
    named<LineEdit>(f, field)->set_text(typed);
    emit named<Button>(f, button)->pressed();
    EXPECT_TRUE(f.settle([&] { return !f.club->pending; }));
    f.harness->step(2);
}

}

TEST(ClubRewards, AGiftCodeIsSentTidiedPaysOnceAndASecondUseReadsAsAlreadyRedeemed)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.service().pages().rewards().add_promo(QStringLiteral("NOWRUZ1405"), 250);
    open_rewards(f, rewards(true));
    EXPECT_EQ(named<Label>(f, "OwnCodeText")->text(), "AB12CD");
    const int coins = f.club->profile().value("coins").toInt();

    send(f, "PromoField", "SendPromo", QStringLiteral("  nowruz1405 "));
    // The typed text had spaces around it and lower-case letters; the body shows that it was
    // trimmed and put in upper case before sending.
    EXPECT_EQ(QJsonDocument::fromJson(f.server.requests().last().body).object().value("code").toString(), "NOWRUZ1405");
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("هدیه روی حساب ثبت شد."));
    EXPECT_EQ(f.club->profile().value("coins").toInt(), coins + 250);
    EXPECT_TRUE(named<LineEdit>(f, "PromoField")->text().isEmpty()) << "the write re-renders the page";

    // Typed differently from the first time, yet the same code once tidied, so it is refused and
    // the coins stay at +250.
    send(f, "PromoField", "SendPromo", QStringLiteral("NOWRUZ1405"));
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("این کد قبلاً برای حسابت ثبت شده."));
    EXPECT_EQ(f.club->profile().value("coins").toInt(), coins + 250);

    struct Case {
        QString typed;
        QString notice;
    };
    const Case refusals[] = {
        { QStringLiteral("   "), QStringLiteral("کد را کامل وارد کن.") },
        { QStringLiteral("NOPE"), QStringLiteral("این کد هدیه شناخته نشد.") },
    };
    for (const Case& c : refusals) {
        const int sent = f.server.requests_to("/api/rewards/promo");
        send(f, "PromoField", "SendPromo", c.typed);
        EXPECT_EQ(f.club->notice->text(), c.notice) << c.typed.toStdString();
        // Blank input is turned away by the page with no request, while an unknown code costs one
        // request and is refused by the server.
        EXPECT_EQ(f.server.requests_to("/api/rewards/promo"), sent + (c.typed.trimmed().isEmpty() ? 0 : 1));
    }
    EXPECT_EQ(f.club->profile().value("coins").toInt(), coins + 250);
}

TEST(ClubRewards, AFriendsCodeRegistersOnceAndThePageFollowsTheServer)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.service().pages().rewards().add_referral_code(QStringLiteral("FRIEND7"));
    open_rewards(f, rewards(true, true, 1));

    send(f, "ReferralField", "SendReferral", QStringLiteral("friend7 "));
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("کد رفیق ثبت شد؛ شرایط هدیه را در همین صفحه ببین."));
    // The field disappears once a code is registered, so a second one cannot be entered.
    EXPECT_EQ(named<LineEdit>(f, "ReferralField"), nullptr);
    EXPECT_TRUE(shows(f, QStringLiteral("کد رفیقت ثبت شده؛ با کامل شدن شرایط، هدیه دریافت می‌کنید.")));

    const int coins = f.club->profile().value("coins").toInt();
    // The record began with 2 completed and 1 pending invite. Claiming moves the pending one over,
    // giving 3 and 0, and pays its reward of 100; with nothing pending, the claim button goes
    // away.
    emit named<Button>(f, "ClaimInvites")->pressed();
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("وضعیت هدیه‌های دعوت به‌روز شد؛ شرایط و شمارش بالا را ببین."));
    EXPECT_EQ(named<Label>(f, "InvitedCounts")->text(), QStringLiteral("دعوت‌های کامل: ۳ · در انتظار: ۰"));
    EXPECT_EQ(f.club->profile().value("coins").toInt(), coins + 100);
    EXPECT_EQ(named<Button>(f, "ClaimInvites"), nullptr);
}

TEST(ClubRewards, WithoutAVerifiedPhoneOrAChanceToEnterTheButtonsStayShut)
{
    struct Case {
        bool verified;
        bool can_enter;
        bool referral_disabled;
        bool explained;
    };
    // The gift code depends on the verified phone alone, the referral on both conditions. The line
    // about the lost chance appears only for a verified player who cannot enter; without a
    // verified phone the page offers the verification instead.
    const Case cases[] = {
        { false, true, true, false },
        { false, false, true, false },
        { true, false, true, true },
        { true, true, false, false },
    };
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    for (const Case& c : cases) {
        open_rewards(f, rewards(c.verified, c.can_enter));
        // The fixture is shared, so from the second case on the page is already open; the explicit
        // render makes it show the new record.
        f.club->render();
        const std::string at = std::to_string(c.verified) + "/" + std::to_string(c.can_enter);
        EXPECT_EQ(named<Button>(f, "SendReferral")->is_disabled(), c.referral_disabled) << at;
        EXPECT_EQ(named<Button>(f, "SendPromo")->is_disabled(), !c.verified) << at;
        EXPECT_EQ(named<Button>(f, "VerifyPhone") != nullptr, !c.verified) << at;
        EXPECT_EQ(shows(f, QStringLiteral("ثبت دعوت مخصوص بازیکن تازه و پیش از اولین بازی سکه‌ای کامل است؛ فرصت ثبت کد این حساب تمام شده.")),
            c.explained)
            << at;
    }

    // Without a record only the fetch is offered.
    f.server.service().club().set_rewards(f.account_id(), {});
    // The client holds its own copy of the record, so emptying the server alone would leave the
    // old page standing.
    f.net()->account().json().remove("rewards");
    f.club->render();
    EXPECT_NE(named<Button>(f, "FetchRewards"), nullptr);
    EXPECT_EQ(named<Control>(f, "OwnCode"), nullptr);
}
