/*
 * Tests the club's account page against the contract server: deleting the account, the switches,
 * changing the name, the profile display and the buttons that lead elsewhere. Most tests sign in,
 * dismiss the intro, open the page, act through its named controls and compare the page's texts
 * with the requests the server counted. The name tests share one path: retype() edits the field,
 * answered() waits out the typing pause and the reply, and the status label and save button show
 * the result. Controls are looked up anew for each use, because rendering can replace them.
 */
#include "club_fixture.h"

#include "club/support.h"
#include "online/android_update.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const char* AVAILABILITY = "/api/social/name-availability";
// Must match the page's wording exactly: answered() waits for this text to disappear, so with a
// different wording it would return at once.
const QString CHECKING = QStringLiteral("در حال بررسی نام کاربری…");
const QString FREE = QStringLiteral("این نام کاربری آزاد است");
const QString TAKEN = QStringLiteral("این نام را بازیکن دیگری برداشته.");

// Returns null when the page has no such button; the callers use the result without a check.
Button* deletion(ClubFixture& f) { return f.club->content->findChild<Button*>("DeleteAccount"); }

// Finds a control of the current page by type and name. The result is null when there is none,
// which several tests use to show that a part is left out.
template<class T>
T* named(ClubFixture& f, const char* name)
{
    return f.club->content->findChild<T*>(QLatin1String(name));
}

LineEdit* name_field(ClubFixture& f) { return named<LineEdit>(f, "NameField"); }
Label* name_status(ClubFixture& f) { return named<Label>(f, "NameStatus"); }
Button* save_button(ClubFixture& f) { return named<Button>(f, "SaveName"); }

// Opens the page, waits for its requests and lets two frames run so that the layout is done before
// anything is read or pressed.
void open_account(ClubFixture& f)
{
    f.club->navigate(QStringLiteral("account"));
    EXPECT_TRUE(f.idle());
    f.harness->step(2);
}

// Replaces the field's text as one edit, as a paste would.
void retype(ClubFixture& f, const QString& text)
{
    LineEdit* field = name_field(f);
    // The insertion takes the place of the selection, so an empty text clears the field.
    field->select_all();
    field->insert_text_at_caret(text);
}

// Past the pause, then until the check's answer is shown.
bool answered(ClubFixture& f)
{
    // Longer than the 0.2 seconds between letters that the typing test shows to be too short to
    // start a check.
    f.harness->step_seconds(0.4);
    // True for any answer, be it free, taken or failed, so callers still have to compare the text.
    return f.settle([&] { return name_status(f)->text() != CHECKING; });
}

// Takes the amount as a JSON value and not a number, so that a test can put a wrong type into the
// ledger.
QJsonObject entry(const char* reason, QJsonValue delta)
{
    return QJsonObject { { "reason", reason }, { "delta", delta } };
}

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
    // Kept now, because after the deletion the cookie that leads to the account is gone.
    const QByteArray deleted = f.account_id();
    ASSERT_FALSE(deletion(f)->is_disabled());
    emit deletion(f)->pressed();
    ASSERT_TRUE(f.club->confirmation_open());
    EXPECT_EQ(f.server.requests_to("/api/account/delete"), 0) << "nothing is sent before the confirmation";
    f.club->confirm_action();
    // Waits for both conditions: the request must be over and the club signed out.
    ASSERT_TRUE(f.settle([&] { return !f.club->pending && !f.club->account_ready; }));
    f.harness->step(2);
    EXPECT_EQ(f.server.requests_to("/api/account/delete"), 1);
    // Reading the last request works only because nothing is asked after the deletion, which is
    // part of what the test claims.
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

    Button* reconnect = nullptr;
    // This button is found by its label. If no button bears it, the pointer stays null and the
    // assertion below stops the test before the press.
    for (Button* made : f.club->content->findChildren<Button*>())
        if (made->text() == QStringLiteral("اتصال دوباره"))
            reconnect = made;
    ASSERT_NE(reconnect, nullptr);
    emit reconnect->pressed();
    ASSERT_TRUE(f.settle([&] { return f.club->account_ready && !f.club->pending; }));
    EXPECT_EQ(f.server.service().account_count(), accounts);
    // The count alone would also fit a revived account; the different id shows that a new one was
    // made.
    EXPECT_NE(f.account_id(), deleted);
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

    // Signs out by setting the flag directly and rendering again, so this part tests only the
    // page's reaction and needs no server.
    f.club->account_ready = false;
    f.club->render();
    EXPECT_TRUE(deletion(f)->is_disabled());
    // One switch with its label before and after a single press.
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
        // The button is looked up again after the press, since the old pointer may belong to a
        // page that has been rebuilt.
        EXPECT_EQ(f.club->content->findChild<Button*>(QLatin1String(c.name))->text(), c.after) << c.name;
    }
}

TEST(ClubAccount, TheNameChangesPastATakenOneWithOneCheckPerPauseInTyping)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.service().pages().names().reserve(QStringLiteral("Rostam"));
    open_account(f);
    EXPECT_EQ(name_field(f)->text(), QStringLiteral("مهمان"));
    EXPECT_FALSE(name_status(f)->is_visible());
    EXPECT_TRUE(save_button(f)->is_disabled());
    // Later counts are compared with this number, so a check made while the page opened would not
    // upset them.
    const int before = f.server.requests_to(AVAILABILITY);

    name_field(f)->select_all();
    // Six letters 0.2 seconds apart take 1.2 seconds, far longer than one pause. No request goes
    // out, so each letter must start the pause again.
    for (const QChar letter : QStringLiteral("Rostam")) {
        name_field(f)->insert_text_at_caret(QString(letter));
        f.harness->step_seconds(0.2);
    }
    EXPECT_EQ(f.server.requests_to(AVAILABILITY), before) << "no check while the player keeps typing";
    EXPECT_EQ(name_status(f)->text(), CHECKING);
    EXPECT_TRUE(name_status(f)->is_visible());
    ASSERT_TRUE(answered(f));
    // All six letters together cost a single check.
    ASSERT_EQ(f.server.requests_to(AVAILABILITY), before + 1);
    EXPECT_EQ(f.server.service().pages().names().asked().last(), "Rostam");
    EXPECT_EQ(name_status(f)->text(), TAKEN);
    EXPECT_TRUE(save_button(f)->is_disabled());

    // The caret stands behind the typed text, so this makes "Rostam Dastan", which differs from
    // the reserved name.
    name_field(f)->insert_text_at_caret(QStringLiteral(" Dastan"));
    ASSERT_TRUE(answered(f));
    EXPECT_EQ(f.server.requests_to(AVAILABILITY), before + 2);
    EXPECT_EQ(name_status(f)->text(), FREE);
    ASSERT_FALSE(save_button(f)->is_disabled());

    emit save_button(f)->pressed();
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    ASSERT_EQ(f.server.requests_to("/api/social/profile"), 1);
    // The save must be the latest request for this to read the right body.
    const QJsonObject sent = QJsonDocument::fromJson(f.server.requests().last().body).object();
    EXPECT_EQ(sent.value("name").toString(), "Rostam Dastan");
    EXPECT_TRUE(sent.value("supportsSnakes").toBool());
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("انجام شد."));
    EXPECT_EQ(named<Label>(f, "ProfileName")->text(), "Rostam Dastan");
    EXPECT_EQ(name_field(f)->text(), "Rostam Dastan");
    EXPECT_EQ(f.main->online->name_field->text(), "Rostam Dastan") << "the room form takes the saved name";
    EXPECT_FALSE(name_status(f)->is_visible());
    EXPECT_TRUE(save_button(f)->is_disabled());

    // The current name in other letters asks nothing and offers no save.
    const int asked = f.server.requests_to(AVAILABILITY);
    retype(f, QStringLiteral("ROSTAM dastan"));
    f.harness->step_seconds(0.5);
    // The condition is never met, so the scene keeps running for the full 300 ms and a late check
    // would still be counted.
    f.settle([] { return false; }, 300);
    EXPECT_EQ(f.server.requests_to(AVAILABILITY), asked);
    EXPECT_FALSE(name_status(f)->is_visible());
    EXPECT_TRUE(save_button(f)->is_disabled());
}

TEST(ClubAccount, TheCheckAsksForTheExactTrimmedName)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_account(f);
    struct Case {
        QString typed;
        QString asked;
    };
    // The names contain characters with a meaning in URLs, which must reach the server unchanged:
    // "%20" has to stay three characters and "&" must not cut the name off. The third case loses
    // its outer spaces but keeps the two inside.
    const Case cases[] = {
        { QStringLiteral("رستم & سهراب"), QStringLiteral("رستم & سهراب") },
        { QStringLiteral("#گیو"), QStringLiteral("#گیو") },
        { QStringLiteral("  بیژن  منیژه "), QStringLiteral("بیژن  منیژه") },
        { QStringLiteral("a+b=c?d%20"), QStringLiteral("a+b=c?d%20") },
    };
    for (const Case& c : cases) {
        retype(f, c.typed);
        ASSERT_TRUE(answered(f)) << c.typed.toStdString();
        EXPECT_EQ(f.server.service().pages().names().asked().last(), c.asked) << c.typed.toStdString();
        EXPECT_EQ(name_status(f)->text(), FREE) << c.typed.toStdString();
    }
}

// Three ways a name change can go wrong, run in turn on one page, so each part starts from the
// field and the counts that the part before it left.
TEST(ClubAccount, AFailedCheckAStaleSaveAndARefusedSave)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_account(f);

    // The fault affects one check: the same name is checked again further down and is found free.
    f.server.faults().add(AVAILABILITY, Fault::with_status(500));
    retype(f, QStringLiteral("Gordafarid"));
    ASSERT_TRUE(answered(f));
    EXPECT_EQ(name_status(f)->text(), QStringLiteral("بررسی نام انجام نشد؛ دوباره تلاش کن."));
    EXPECT_TRUE(save_button(f)->is_disabled());

    // An empty field gets its message straight away, without waiting for a pause or a reply.
    retype(f, {});
    EXPECT_EQ(name_status(f)->text(), QStringLiteral("یک نام کاربری انتخاب کن."));
    retype(f, QStringLiteral("Gordafarid"));
    ASSERT_TRUE(answered(f));
    ASSERT_EQ(name_status(f)->text(), FREE);
    ASSERT_FALSE(save_button(f)->is_disabled());

    // Text the program put there after the check was never checked.
    name_field(f)->set_text(QStringLiteral("Gordafarid2"));
    emit save_button(f)->pressed();
    f.harness->step();
    // Nothing pending and no profile request together show that the save was refused on the page,
    // before anything was sent.
    EXPECT_FALSE(f.club->pending);
    EXPECT_EQ(f.server.requests_to("/api/social/profile"), 0);
    // Puts the checked name back, which makes the save valid again without another check.
    name_field(f)->set_text(QStringLiteral("Gordafarid"));

    // Another player takes the name between the check and the save.
    f.server.service().pages().names().reserve(QStringLiteral("gordafarid"));
    emit save_button(f)->pressed();
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    EXPECT_EQ(f.server.requests_to("/api/social/profile"), 1);
    EXPECT_EQ(f.club->notice->text(), TAKEN);
    EXPECT_EQ(name_field(f)->text(), QStringLiteral("Gordafarid")) << "the attempted name comes back into the field";
    // The name that was put back into the field is checked once more, now with the answer that it
    // is taken.
    ASSERT_TRUE(answered(f));
    EXPECT_EQ(name_status(f)->text(), TAKEN);
    EXPECT_TRUE(save_button(f)->is_disabled());
    // The server's own record still has the guest name, so the refused save changed nothing.
    EXPECT_EQ(f.server.service().record_of(f.account_id()).value("socialIdentity").toObject().value("name").toString(),
        QStringLiteral("مهمان"));
}

TEST(ClubAccount, ARestoredPageChecksItsNameAgain)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.service().pages().names().reserve(QStringLiteral("Tahmineh"));
    open_account(f);
    retype(f, QStringLiteral("Tahmineh"));
    ASSERT_TRUE(answered(f));
    const int asked = f.server.requests_to(AVAILABILITY);
    f.club->navigate(QStringLiteral("missions"));
    ASSERT_TRUE(f.idle());
    // Counts built pages. If the number is the same after returning, the page was taken from the
    // cache and not built again.
    const int builds = f.club->page_builds;
    f.club->navigate(QStringLiteral("account"));
    f.harness->step();
    EXPECT_EQ(f.club->page_builds, builds) << "the page came back from the cache";
    EXPECT_EQ(name_field(f)->text(), QStringLiteral("Tahmineh"));
    ASSERT_TRUE(f.idle());
    ASSERT_TRUE(answered(f));
    // The restored text is kept, but its old answer is not relied on: exactly one new check is
    // made.
    EXPECT_EQ(f.server.requests_to(AVAILABILITY), asked + 1);
    EXPECT_EQ(name_status(f)->text(), TAKEN);
}

TEST(ClubAccount, TheProfileLedgerAndBadgesReadWhatTheServerSendsDefensively)
{
    // Four of these seven values are objects and the other three must be skipped. With the 16
    // added below there are 20 usable entries, of which the page shows the first 12, so the last
    // line is the daily reward of 10 + 7 = 17.
    QJsonArray ledger { entry("welcome", 500), QStringLiteral("not a record"), entry("table_entry", -120),
        QJsonValue(), entry("jackpot", 40), entry("table_prize", QStringLiteral("ten")), 17 };
    for (int i = 0; i < 16; ++i)
        ledger.append(entry("mission_daily", 10 + i));
    // Well-formed for the most part, with a progress of 7.5, far above a full bar, and a badge
    // list that contains an empty object and a string.
    const QJsonObject full {
        { "level", 1000 },
        { "stats", QJsonObject { { "matches", 1234 }, { "wins", 567 } } },
        { "reservedCoins", 2500000 },
        { "levelProgress", QJsonObject { { "earned", 40 }, { "needed", 120 }, { "progress", 7.5 } } },
        { "authentication", QJsonObject { { "username", "sara_player" }, { "passwordConfigured", true } } },
        { "moderation", QJsonObject { { "mute", QJsonObject { { "active", true }, { "reason", "spam 3" } } } } },
        { "ledger", ledger },
        { "collectionBadges", QJsonArray { QJsonObject { { "title", QStringLiteral("سیمرغ") },
                                               { "description", QStringLiteral("همهٔ قطعه‌ها") } },
                                  QJsonObject {}, QStringLiteral("broken") } },
    };
    // Nearly every field has the wrong type. The page must fall back to level 1 and zeros, and
    // "yes" as a string must not count as a password being set.
    const QJsonObject odd {
        { "level", QStringLiteral("high") },
        { "stats", QStringLiteral("none") },
        { "reservedCoins", QJsonObject {} },
        { "levelProgress", QJsonObject { { "earned", 40 }, { "needed", 120 } } },
        { "authentication", QJsonObject { { "username", "hidden" }, { "passwordConfigured", "yes" } } },
        { "ledger", QJsonArray { 1, QStringLiteral("x"), QJsonArray {} } },
        { "collectionBadges", QJsonObject {} },
    };
    // A profile with what the page should show for it: three texts, whether a login exists, and
    // the number of ledger lines and badges.
    struct Case {
        const char* name;
        QJsonObject profile;
        QString stats;
        QString experience;
        QString reserved;
        bool password;
        int entries;
        int badges;
    };
    // The full profile expects two badges from three list entries: the string is dropped, while
    // the empty object stays and gets a general title.
    const Case cases[] = {
        { "full", full, QStringLiteral("سطح ۱۰۰۰  ·  ۱۲۳۴ بازی  ·  ۵۶۷ برد"), QStringLiteral("بالاترین سطح: ۱۰۰۰"),
            QStringLiteral("رزرو در میز: ۲۵۰۰۰۰۰ سکه"), true, 12, 2 },
        { "odd", odd, QStringLiteral("سطح ۱  ·  ۰ بازی  ·  ۰ برد"), QStringLiteral("۴۰ از ۱۲۰ تجربه تا سطح بعد"),
            QStringLiteral("رزرو در میز: ۰ سکه"), false, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own fixture, so keys left by the first profile can't reach the second.
        ClubFixture f;
        ASSERT_TRUE(f.signed_in());
        f.dismiss_intro();
        QJsonObject& held = f.server.service().club().profile_of(f.account_id());
        for (auto it = c.profile.begin(); it != c.profile.end(); ++it)
            held.insert(it.key(), it.value());
        open_account(f);
        EXPECT_EQ(named<Label>(f, "ProfileStats")->text(), c.stats);
        EXPECT_EQ(named<Label>(f, "ProfileExperience")->text(), c.experience);
        EXPECT_EQ(named<Label>(f, "ProfileReserved")->text(), c.reserved);
        EXPECT_EQ(named<Label>(f, "ProfileName")->text(), QStringLiteral("مهمان"));
        // A login of one's own decides three parts: the reset button and the login name appear
        // with it, the hint only without it.
        EXPECT_EQ(named<Button>(f, "AccountReset") != nullptr, c.password);
        EXPECT_EQ(named<Label>(f, "LoginName") != nullptr, c.password);
        EXPECT_EQ(named<Label>(f, "LoginHint") == nullptr, c.password);
        QStringList lines;
        for (Label* label : f.club->content->findChildren<Label*>())
            if (label->has_mark("ledger_entry"))
                lines << label->text();
        EXPECT_EQ(lines.size(), c.entries);
        EXPECT_EQ(named<Control>(f, "LedgerCard") != nullptr, c.entries > 0);
        QStringList badges;
        for (Label* label : f.club->content->findChildren<Label*>())
            if (label->has_mark("badge_title"))
                badges << label->text();
        EXPECT_EQ(badges.size(), c.badges);
        EXPECT_EQ(named<Button>(f, "SeeCollections") != nullptr, c.badges > 0);
        // Without a password the label does not exist, and reading its text would go through a
        // null pointer.
        if (c.password) {
            EXPECT_EQ(named<Label>(f, "LoginName")->text(), QStringLiteral("نام کاربری ورود: sara_player"));
        }
        if (c.entries > 0) {
            EXPECT_EQ(lines.at(0), QStringLiteral("هدیهٔ خوش‌آمد · +۵۰۰ سکه"));
            // A spending is written with the real minus sign U+2212, not with a hyphen.
            EXPECT_EQ(lines.at(1), QStringLiteral("رزرو ورودی میز · \u2212۱۲۰ سکه"));
            // A reason the page doesn't know gets the general words for an account transaction.
            EXPECT_EQ(lines.at(2), QStringLiteral("تراکنش حساب · +۴۰ سکه"));
            // The amount was the string "ten"; the entry stays in the list and counts as 0.
            EXPECT_EQ(lines.at(3), QStringLiteral("جایزهٔ برد میز · +۰ سکه"));
            EXPECT_EQ(lines.last(), QStringLiteral("پاداش روزانه · +۱۷ سکه"));
            EXPECT_EQ(badges, (QStringList { QStringLiteral("✦ سیمرغ"), QStringLiteral("✦ مجموعه کامل") }));
            // The mute has no end time, so the text says it lasts until support lifts it. The
            // digit in the reason is shown as a Persian one.
            EXPECT_EQ(named<Label>(f, "ProfileRestriction")->text(),
                QStringLiteral("ارسال پیام محدود شده؛ تا رفع محدودیت توسط پشتیبانی · دلیل: spam ۳"));
        } else {
            EXPECT_EQ(named<Label>(f, "ProfileRestriction"), nullptr);
        }
    }
}

TEST(ClubAccount, TheEntryPointsOpenThePanelSupportRewardsAndTheShop)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    // The reset button needs a configured password and the collections button at least one badge,
    // so both are put into the profile before the page opens.
    f.server.service().club().profile_of(f.account_id()).insert("authentication",
        QJsonObject { { "username", "sara_player" }, { "passwordConfigured", true } });
    f.server.service().club().profile_of(f.account_id()).insert("collectionBadges",
        QJsonArray { QJsonObject { { "title", QStringLiteral("سیمرغ") } } });
    open_account(f);

    emit named<Button>(f, "PrivacyLink")->pressed();
    emit named<Button>(f, "DownloadLink")->pressed();
    // The recording device keeps the addresses in a list, so the test can read them in the order
    // of the presses.
    ASSERT_EQ(f.device.opened.size(), 2);
    EXPECT_EQ(f.device.opened.at(0), QUrl(f.server.origin() + "/privacy"));
    EXPECT_EQ(f.device.opened.at(1), QUrl(AndroidUpdate::DOWNLOAD_PAGE));
    EXPECT_TRUE(named<Label>(f, "Version")->text().startsWith(QStringLiteral("نسخهٔ ")));

    struct Case {
        const char* button;
        const char* mode;
    };
    // Each button with the mode in which it must open the phone panel.
    const Case panels[] = {
        { "AccountLogin", "login_password" },
        { "AccountRegister", "register" },
        { "AccountReset", "reset" },
        { "VerifyPhone", "verify" },
    };
    for (const Case& c : panels) {
        Button* made = named<Button>(f, c.button);
        ASSERT_NE(made, nullptr) << c.button;
        EXPECT_FALSE(made->is_disabled()) << c.button;
        emit made->pressed();
        f.harness->step();
        EXPECT_TRUE(f.main->online->phone_visible()) << c.button;
        EXPECT_EQ(f.main->online->phone_mode, c.mode) << c.button;
        // Closes the panel through the same way back that the player has; the next button is
        // pressed on the account page again.
        f.main->request_back();
        f.harness->step();
        ASSERT_FALSE(f.main->online->phone_visible()) << c.button;
    }

    emit named<Button>(f, "OpenSupport")->pressed();
    ASSERT_TRUE(f.settle([&] { return f.main->support->visible(); }));
    f.main->request_back();
    f.harness->step(2);
    ASSERT_FALSE(f.main->support->visible());

    emit named<Button>(f, "OpenRewards")->pressed();
    EXPECT_EQ(f.club->page, "rewards");
    ASSERT_TRUE(f.idle());
    open_account(f);
    // Starts from another kind, so that "bundle" afterwards can only come from the button.
    f.club->shop_kind = QStringLiteral("board");
    emit named<Button>(f, "SeeCollections")->pressed();
    EXPECT_EQ(f.club->page, "shop");
    EXPECT_EQ(f.club->shop_kind, "bundle");
    EXPECT_TRUE(f.idle());
}

TEST(ClubAccount, TheAccountButtonsShutSignedOutAndWhileARoomIsHeld)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_account(f);
    const char* account_buttons[] = { "AccountLogin", "AccountRegister", "DeleteAccount" };
    for (const char* name : account_buttons)
        EXPECT_FALSE(named<Button>(f, name)->is_disabled()) << name;

    // The task is kept in a local until it is ready, so that entering the room can be followed to
    // its end.
    QCoro::Task<ApiReply> entering = f.net()->enter(QStringLiteral("create"), QStringLiteral("میزبان"));
    ASSERT_TRUE(f.settle([&] { return entering.isReady(); }));
    ASSERT_FALSE(f.net()->room().is_empty());
    // Held, but the club is shown over it.
    f.main->online->enabled = false;
    if (f.main->online->screen)
        f.main->online->screen->hide();
    f.club->screen->show();
    f.club->render();
    for (const char* name : account_buttons)
        EXPECT_TRUE(named<Button>(f, name)->is_disabled()) << name;
    EXPECT_FALSE(named<Button>(f, "VerifyPhone")->is_disabled()) << "a held room that is not shown leaves verifying open";
    // Calls the action directly, past the disabled button. No request follows, so the method
    // itself refuses while a room is held.
    f.club->delete_account();
    f.harness->step();
    EXPECT_EQ(f.server.requests_to("/api/account/delete"), 0);

    // Signing out as well shuts more buttons than the held room did, among them phone
    // verification, support and rewards.
    f.club->account_ready = false;
    f.club->render();
    const char* shut[] = { "AccountLogin", "AccountRegister", "DeleteAccount", "VerifyPhone", "OpenSupport", "OpenRewards" };
    for (const char* name : shut)
        EXPECT_TRUE(named<Button>(f, name)->is_disabled()) << name;
    retype(f, QStringLiteral("Sohrab"));
    // Signed out, the field answers at once with a request to reconnect, without the usual
    // waiting.
    EXPECT_EQ(name_status(f)->text(), QStringLiteral("برای بررسی نام کاربری، دوباره متصل شو."));
    // These need no account and must stay usable.
    for (const char* name : { "SoundSwitch", "MotionSwitch", "MusicSwitch", "PrivacyLink", "DownloadLink" })
        EXPECT_FALSE(named<Button>(f, name)->is_disabled()) << name;
}

TEST(ClubAccount, AnAnswerForANameTypedOverIsDropped)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.service().pages().names().reserve(QStringLiteral("Esfandiar"));
    open_account(f);
    // Holds the reply back for 400 ms, which leaves time to type while it is on its way.
    f.server.faults().add(AVAILABILITY, Fault::delayed(400));
    retype(f, QStringLiteral("Esfandiar"));
    f.harness->step_seconds(0.4);
    // The server must have received the question before the text changes, otherwise the old name
    // would never be asked for.
    ASSERT_TRUE(f.settle([&] { return f.server.service().pages().names().asked().size() == 1; }));
    // Typed over while the answer is on its way.
    name_field(f)->insert_text_at_caret(QStringLiteral(" Rooyin"));
    ASSERT_TRUE(f.settle([&] { return f.server.requests_to(AVAILABILITY) == 1 && f.club->pending == false; }));
    // Runs for 700 ms, longer than the delay, so the old reply has had time to arrive before the
    // label is read.
    f.settle([] { return false; }, 700);
    EXPECT_EQ(name_status(f)->text(), CHECKING) << "the taken answer for the old name is not shown";
    // The field's mark holds the name that was found free. It must still be empty, or a save could
    // rely on an answer for other text.
    EXPECT_TRUE(name_field(f)->mark("username_checked").toString().isEmpty());
    ASSERT_TRUE(answered(f));
    EXPECT_EQ(f.server.service().pages().names().asked().last(), QStringLiteral("Esfandiar Rooyin"));
    EXPECT_EQ(name_status(f)->text(), FREE);
    // After the second check the mark holds the full new name.
    EXPECT_EQ(name_field(f)->mark("username_checked").toString(), QStringLiteral("Esfandiar Rooyin"));
}
