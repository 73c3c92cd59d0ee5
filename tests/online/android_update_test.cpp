/*
 * Runs the update gate inside an app fixture with a fake server, and checks its validator directly
 * as well. A policy reaches the gate through a refused request, a check, the cache or a direct
 * accept_policy call; the tests then compare it with installed_code to see whether new games are
 * held and which prompt appears. Showing the prompt depends on shared app state such as busy, the
 * room, a pending exit and session recovery, so most tests set that state first and then step
 * frames. Hiding it is expected at once, with no frame in between.
 */
#include "app_fixture.h"

#include "online/android_update.h"
#include "platform/scene/canvas_layer.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/system/key_file.h"

#include <QFile>
#include <QJsonArray>
#include <functional>

namespace {

// Builds a policy with all nine keys present. Combinations the validator refuses can be built too,
// such as optional with a minimum of 1, which the cache test relies on.
QJsonObject policy_of(const QString& mode, qint64 latest, qint64 minimum, qint64 revision, const QString& message = {})
{
    return {
        { "schemaVersion", 1 },
        { "mode", mode },
        { "latestVersionCode", latest },
        { "minimumVersionCode", minimum },
        { "revision", revision },
        { "latestVersionName", QStringLiteral("2.4.0") },
        { "message", message },
        { "downloadUrl", AndroidUpdate::DOWNLOAD_PAGE },
        { "updatedAt", QStringLiteral("2025-01-01T12:00:00Z") },
    };
}

// With a latest of 40 and a minimum of 30, installed code 0 must update, 35 may update and 40 has
// nothing to do.
QJsonObject required_policy(qint64 revision = 3) { return policy_of("required", 40, 30, revision); }
// The minimum has to be 0 here, because validation refuses an optional policy with any other
// minimum.
QJsonObject optional_policy(qint64 revision = 3) { return policy_of("optional", 40, 0, revision); }

QJsonObject entry_payload()
{
    return { { "name", QStringLiteral("میزبان") }, { "capacity", 2 }, { "pieceCount", 4 }, { "mode", "classic" },
        { "gameKind", "ludo" }, { "pace", "quick" } };
}

}

// Each row breaks or stretches one rule on a fresh copy of a valid policy, so a failure points to
// a single rule. A refused candidate yields no policy at all, not a repaired one.
TEST(UpdatePolicyRules, CandidateBreakingAnyRuleIsRejectedWhole)
{
    struct Case {
        const char* name;
        std::function<void(QJsonObject&)> change;
        bool accepted;
    };
    // The lambdas that capture by reference read this string when they are called, so it must
    // outlive the table below.
    const QString long_name(64, QLatin1Char('n'));
    // The base is optional with latest 40 and minimum 0. That is why changing only the mode to
    // required is refused, while required with minimum 1 or 40 passes and 41 fails. The number
    // limits are tested from both sides where it matters: 2147483648 is one past the signed 32-bit
    // range, and 9007199254740991 is 2^53 - 1, the last integer before doubles start to skip
    // values. The 500-character message uses a non-Latin letter that takes two bytes in UTF-8, so
    // the limit cannot be a count of UTF-8 bytes.
    const QList<Case> cases {
        { "as published", [](QJsonObject&) {}, true },
        { "extra keys are dropped", [](QJsonObject& p) { p["extra"] = 1; }, true },
        { "message of 500 characters", [](QJsonObject& p) { p["message"] = QString(500, QChar(0x0645)); }, true },
        { "name of 64 characters", [&](QJsonObject& p) { p["latestVersionName"] = long_name; }, true },
        { "updatedAt as the largest exact number", [](QJsonObject& p) { p["updatedAt"] = qint64(9007199254740991); }, true },
        { "updatedAt zero", [](QJsonObject& p) { p["updatedAt"] = 0; }, true },
        { "required with a minimum", [](QJsonObject& p) { p["mode"] = "required"; p["minimumVersionCode"] = 1; }, true },
        { "minimum equal to latest", [](QJsonObject& p) { p["mode"] = "required"; p["minimumVersionCode"] = 40; }, true },
        { "off", [](QJsonObject& p) { p["mode"] = "off"; }, true },
        { "schema 2", [](QJsonObject& p) { p["schemaVersion"] = 2; }, false },
        { "schema as text", [](QJsonObject& p) { p["schemaVersion"] = "1"; }, false },
        { "unknown mode", [](QJsonObject& p) { p["mode"] = "soon"; }, false },
        { "latest zero", [](QJsonObject& p) { p["latestVersionCode"] = 0; }, false },
        { "latest beyond the range", [](QJsonObject& p) { p["latestVersionCode"] = qint64(2147483648); }, false },
        { "latest with a fraction", [](QJsonObject& p) { p["latestVersionCode"] = 40.5; }, false },
        { "latest as digits in text", [](QJsonObject& p) { p["latestVersionCode"] = "40"; }, false },
        { "required with minimum zero", [](QJsonObject& p) { p["mode"] = "required"; }, false },
        { "optional with a minimum", [](QJsonObject& p) { p["minimumVersionCode"] = 1; }, false },
        { "minimum above latest", [](QJsonObject& p) { p["mode"] = "required"; p["minimumVersionCode"] = 41; }, false },
        { "negative revision", [](QJsonObject& p) { p["revision"] = -1; }, false },
        { "missing revision", [](QJsonObject& p) { p.remove("revision"); }, false },
        { "empty name", [](QJsonObject& p) { p["latestVersionName"] = ""; }, false },
        { "name of 65 characters", [&](QJsonObject& p) { p["latestVersionName"] = long_name + "n"; }, false },
        { "message of 501 characters", [](QJsonObject& p) { p["message"] = QString(501, QChar(0x0645)); }, false },
        { "missing message", [](QJsonObject& p) { p.remove("message"); }, false },
        { "another download page", [](QJsonObject& p) { p["downloadUrl"] = AndroidUpdate::DOWNLOAD_PAGE + "/"; }, false },
        { "download page in capitals", [](QJsonObject& p) { p["downloadUrl"] = AndroidUpdate::DOWNLOAD_PAGE.toUpper(); }, false },
        { "updatedAt beyond exact numbers", [](QJsonObject& p) { p["updatedAt"] = qint64(9007199254740992); }, false },
        { "updatedAt empty", [](QJsonObject& p) { p["updatedAt"] = ""; }, false },
        { "updatedAt with a fraction", [](QJsonObject& p) { p["updatedAt"] = 1.5; }, false },
        { "updatedAt as a list", [](QJsonObject& p) { p["updatedAt"] = QJsonArray { 1 }; }, false },
    };
    for (const Case& c : cases) {
        QJsonObject candidate = optional_policy(7);
        c.change(candidate);
        const std::optional<UpdatePolicy> policy = AndroidUpdate::validate(candidate);
        EXPECT_EQ(policy.has_value(), c.accepted) << c.name;
        // Refused candidates hold no value, so the contents are read only after this test.
        if (policy) {
            // The row with an extra key starts with ten keys, so a count of nine shows that
            // unknown ones do not pass through.
            EXPECT_EQ(policy->json().keys().size(), 9) << c.name;
            // updatedAt may be text or a number, and it must come back in the form it was given,
            // without conversion.
            EXPECT_EQ(policy->json().value("updatedAt"), candidate.value("updatedAt")) << c.name;
        }
    }
    // The policy inside the array is valid by itself; the wrapping alone makes it unacceptable.
    EXPECT_FALSE(AndroidUpdate::validate(QJsonArray { optional_policy() }).has_value());
    // The key is the revision, a colon and the latest version code. With no policy it is "-1:0",
    // which no valid policy can produce, since revisions are not negative and the latest code is
    // at least 1.
    EXPECT_EQ(AndroidUpdate::validate(policy_of("optional", 123, 0, 7))->notification_key(), "7:123");
    EXPECT_EQ(UpdatePolicy::notification_key(std::nullopt), "-1:0");
}

TEST(UpdateGate, RequiredPolicyFromRefusedCreateHoldsNewGamesAndWaitsForAnIdleBoard)
{
    AppFixture f;
    AndroidUpdate& gate = *f.main->android_update;
    ASSERT_TRUE(gate.enabled);
    EXPECT_EQ(gate.installed_code, 0);
    ASSERT_TRUE(f.sign_in().ok);
    f.server.service().updates().set_policy(required_policy());
    f.server.service().updates().set_refuse_entries(true);

    // Set before the request, so the policy that arrives with the refusal finds the board
    // occupied. The requirement takes effect immediately; only the prompt waits.
    f.main->busy = true;
    const ApiReply refused = f.finish(f.net().api("/api/create", entry_payload()));
    EXPECT_EQ(refused.status, 426);
    ASSERT_TRUE(gate.policy.has_value());
    EXPECT_TRUE(gate.requires_update());
    f.harness->step(2);
    EXPECT_FALSE(gate.visible_prompt()) << "a local animation is running";

    f.main->busy = false;
    f.harness->step();
    ASSERT_TRUE(gate.visible_prompt());
    EXPECT_EQ(gate.title->text(), QStringLiteral("برای ادامه، دورواک را آپدیت کن"));
    EXPECT_EQ(gate.later_button->text(), QStringLiteral("خروج"));
    EXPECT_FALSE(f.main->board_input_open());

    // The count is taken after the first refusal. The second create also reports 426, yet the
    // count stays the same, so callers see one status whether the server or the client refused.
    const int creates = f.server.requests_to("/api/create");
    const ApiReply local = f.finish(f.net().api("/api/create", entry_payload()));
    EXPECT_EQ(local.status, 426);
    EXPECT_EQ(f.server.requests_to("/api/create"), creates) << "refused on the client, nothing sent";
    EXPECT_FALSE(gate.allow_new_game());
    // An unchanged epoch is the sign that start_game did not begin a game, so the hold covers this
    // path as well as requests to the server.
    const int epoch = f.main->epoch.value();
    f.main->start_game(true);
    EXPECT_EQ(f.main->epoch.value(), epoch);

    f.main->request_back();
    EXPECT_TRUE(gate.visible_prompt()) << "a required update cannot be put off";
    f.harness->tap(QPointF(270, 40));
    EXPECT_TRUE(gate.visible_prompt());
    // For a required update this button asks the device to quit, where for an optional one it puts
    // the update off. The list must hold exactly one entry, 0.
    gate.later_button->emit pressed();
    EXPECT_EQ(f.device.quits, QList<int> { 0 });
    gate.update_button->emit pressed();
    EXPECT_TRUE(f.device.opened.isEmpty()) << "a QA run opens nothing";
}

TEST(UpdateGate, PromptWaitsWhileARoomIsPlayedOrAnExitIsSent)
{
    AppFixture f;
    AndroidUpdate& gate = *f.main->android_update;
    ASSERT_TRUE(f.sign_in().ok);
    // Entering the room has to come before the server starts refusing entries, or there would be
    // no lobby to wait in.
    ASSERT_TRUE(f.finish(f.net().enter("create", QStringLiteral("میزبان"))).ok);
    EXPECT_EQ(f.net().room().phase(), "lobby");
    f.server.service().updates().set_policy(required_policy());
    f.server.service().updates().set_refuse_entries(true);
    // The flag is raised around the join request and lowered before the frames run, so the room
    // alone accounts for the prompt staying hidden afterwards.
    f.main->online->sending = true;
    EXPECT_EQ(f.finish(f.net().api("/api/join", QJsonObject { { "code", "ABCDEF" } })).status, 426);
    EXPECT_TRUE(gate.requires_update());
    f.main->online->sending = false;
    f.harness->step(2);
    EXPECT_FALSE(gate.visible_prompt()) << "the room is in its lobby";

    // Raised before leaving, so there is no moment when the room is gone and the exit already
    // looks settled. Once it is cleared, one frame is enough for the prompt.
    f.main->online->exit_pending = true;
    ASSERT_TRUE(f.finish(f.net().action("leave")).ok);
    f.harness->step(2);
    EXPECT_FALSE(gate.visible_prompt());
    f.main->online->exit_pending = false;
    f.harness->step();
    EXPECT_TRUE(f.net().room().is_empty());
    EXPECT_TRUE(gate.visible_prompt());
}

TEST(UpdateGate, OptionalUpdatePutOffIsOfferedAgainOnlyUnderANewKey)
{
    AppFixture f;
    AndroidUpdate& gate = *f.main->android_update;
    // The policy is handed straight to the gate, with no server involved. Installed code 0 is
    // below the latest 40, so there is an update to offer, and with a minimum of 0 new games stay
    // allowed.
    EXPECT_TRUE(gate.accept_policy(optional_policy(3)));
    f.harness->step();
    ASSERT_TRUE(gate.visible_prompt());
    EXPECT_EQ(gate.title->text(), QStringLiteral("نسخهٔ تازهٔ دورواک آماده است"));
    EXPECT_EQ(gate.later_button->text(), QStringLiteral("فعلاً نه"));
    EXPECT_TRUE(gate.caption->text().startsWith(QStringLiteral("نسخهٔ 2.4.0\n\n")));
    EXPECT_TRUE(gate.allow_new_game());

    // Going back on an optional prompt counts as putting it off and records the key of the current
    // policy, here "3:40".
    f.main->request_back();
    EXPECT_FALSE(gate.visible_prompt());
    EXPECT_EQ(gate.dismissed, "3:40");
    EXPECT_TRUE(gate.accept_policy(optional_policy(3)));
    f.harness->step(2);
    EXPECT_FALSE(gate.visible_prompt()) << "the same key stays put off";

    // The latest version is still 40, but the key becomes "4:40", which differs from the stored
    // "3:40". Revision alone is enough to bring the offer back.
    EXPECT_TRUE(gate.accept_policy(optional_policy(4)));
    f.harness->step();
    ASSERT_TRUE(gate.visible_prompt()) << "a new revision offers it again";
    gate.later_button->emit pressed();
    EXPECT_FALSE(gate.visible_prompt());
    EXPECT_EQ(gate.dismissed, "4:40");

    // Keys are compared for equality, not order: "2:40" is not the dismissed "4:40", so the older
    // revision is offered too.
    EXPECT_TRUE(gate.accept_policy(optional_policy(2))) << "a lower revision still replaces the policy";
    EXPECT_EQ(gate.policy->revision(), 2);
    f.harness->step();
    ASSERT_TRUE(gate.visible_prompt());
    // No frame is stepped between this call and the next check, so hiding must happen inside
    // accept_policy.
    EXPECT_TRUE(gate.accept_policy(policy_of("off", 40, 0, 5)));
    EXPECT_FALSE(gate.visible_prompt()) << "off hides a shown prompt at once";

    gate.installed_code = 40;
    EXPECT_TRUE(gate.accept_policy(optional_policy(6)));
    f.harness->step();
    EXPECT_FALSE(gate.has_update()) << "this build is the latest";
    EXPECT_FALSE(gate.visible_prompt());
    // 35 lies between the minimum 30 and the latest 40. The policy's mode is required, but the
    // gate's answer depends on the installed code, so the prompt carries the optional wording.
    gate.installed_code = 35;
    EXPECT_TRUE(gate.accept_policy(policy_of("required", 40, 30, 7)));
    EXPECT_FALSE(gate.requires_update()) << "meets the minimum, so the update is optional";
    EXPECT_TRUE(gate.allow_new_game());
    f.harness->step();
    EXPECT_TRUE(gate.visible_prompt());
    EXPECT_EQ(gate.later_button->text(), QStringLiteral("فعلاً نه"));
}

TEST(UpdateGate, DesktopCachesThePolicyButNeverHoldsAGame)
{
    // The second argument turns off the Android behaviour. The gate still takes in the policy, but
    // installed code 0 under a minimum of 30 no longer holds anything.
    AppFixture f(QSize(540, 960), false);
    AndroidUpdate& gate = *f.main->android_update;
    ASSERT_TRUE(f.sign_in().ok);
    f.server.service().updates().set_policy(required_policy());
    f.server.service().updates().set_refuse_entries(true);
    EXPECT_EQ(f.finish(f.net().api("/api/create", entry_payload())).status, 426);
    EXPECT_TRUE(gate.policy.has_value());
    EXPECT_FALSE(gate.requires_update());
    EXPECT_TRUE(gate.allow_new_game());
    // The check still finishes, so callers may await it on desktop; it just sends no request.
    f.finish_void(gate.check_now());
    EXPECT_EQ(f.server.requests_to("/api/android-update"), 0);
    f.harness->step(3);
    EXPECT_FALSE(gate.visible_prompt());
}

TEST(UpdateGate, ChecksFetchThePolicyWithoutTheSessionAndStayFiveSecondsApart)
{
    AppFixture f;
    AndroidUpdate& gate = *f.main->android_update;
    // Signing in first gives the app a session, which makes the missing cookie below meaningful.
    ASSERT_TRUE(f.sign_in().ok);
    f.server.service().updates().set_policy(optional_policy(9));
    f.finish_void(gate.check_now());
    ASSERT_EQ(f.server.requests_to("/api/android-update"), 1);
    const ServerRequest& sent = f.server.requests().last();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_TRUE(sent.header("cookie").isEmpty());
    EXPECT_EQ(sent.header("x-dorvak-platform"), "android");
    // This header carries installed_code, which is 0 in the fixture.
    EXPECT_EQ(sent.header("x-dorvak-version-code"), "0");
    EXPECT_EQ(gate.policy->revision(), 9);

    f.server.service().updates().set_policy(optional_policy(10));
    f.harness->set_delta(0.5);
    // This call returns without a request, so revision 10, already waiting on the server, is not
    // fetched yet.
    f.finish_void(gate.check_now());
    EXPECT_EQ(f.server.requests_to("/api/android-update"), 1) << "under five seconds since the last attempt";
    // Nobody calls check_now here: the gate sends the second request by itself as time passes.
    f.harness->step_seconds(61);
    // The server counts a request before its reply has been handled, so waiting for the count
    // alone could read the old revision. request_busy going false marks the end of the exchange.
    EXPECT_TRUE(f.settle([&] { return f.server.requests_to("/api/android-update") == 2 && !gate.request_busy; }));
    EXPECT_EQ(gate.policy->revision(), 10);

    struct Case {
        const char* name;
        Fault fault;
    };
    const QList<Case> dropped {
        { "refused", Fault::with_status(500) },
        { "not JSON", Fault::of(Fault::Kind::non_json) },
        { "redirected", Fault::of(Fault::Kind::redirect) },
        { "broken policy", Fault::body(QJsonObject { { "schemaVersion", 2 } }) },
    };
    // Whatever goes wrong, the last good policy stays in force. A failed check neither clears it
    // nor replaces it with part of a reply.
    for (const Case& c : dropped) {
        f.server.faults().add("/api/android-update", c.fault);
        // Six seconds clear the five-second gap; without them check_now would send nothing and the
        // fault would not be met.
        f.harness->step_seconds(6);
        f.finish_void(gate.check_now());
        EXPECT_EQ(gate.policy->revision(), 10) << c.name;
    }

    // The loop above added requests of its own, so the next check compares against a fresh count.
    const int before = f.server.requests_to("/api/android-update");
    f.harness->step_seconds(6);
    f.main->notification(Node::NOTIFICATION_RESUMED);
    EXPECT_TRUE(f.settle([&] { return f.server.requests_to("/api/android-update") == before + 1 && !gate.request_busy; }))
        << "back in the foreground, the next frame checks";
}

TEST(UpdateGate, CacheSurvivesRestartsAndACorruptOneIsReplacedWhole)
{
    AppFixture f;
    const QString path = UserFiles::path(AndroidUpdate::CACHE_FILE);
    AndroidUpdate& qa = *f.main->android_update;
    EXPECT_FALSE(qa.persist);
    qa.accept_policy(optional_policy());
    EXPECT_FALSE(QFile::exists(path)) << "a QA run keeps no cache";

    // qa_mode is off only while setup runs, which is enough for the new gate to use the cache
    // file. It is switched back on before any frame is stepped. Every call adds another gate to
    // the same main, standing in for a restart that reads what the previous gate stored.
    auto start = [&] {
        f.main->qa_mode = false;
        auto* gate = new AndroidUpdate;
        f.main->add_child(gate);
        gate->setup(f.main);
        f.main->qa_mode = true;
        return gate;
    };
    {
        // The inner scope closes the file, and so flushes it, before the first gate reads it. The
        // policy value is cut off in the middle of its JSON.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[update]\npolicy={\"schemaVersion\":1,\n");
    }
    AndroidUpdate* first = start();
    EXPECT_FALSE(first->policy.has_value());
    EXPECT_TRUE(first->dismissed.isEmpty());
    // The gate that met the broken file must still work normally: it accepts a policy, records the
    // dismissal and writes a file that loads again.
    EXPECT_TRUE(first->accept_policy(optional_policy(5)));
    first->dismiss();

    KeyFile stored;
    ASSERT_EQ(stored.load(path), KeyFile::Status::Ok) << "the broken file was replaced";
    EXPECT_EQ(stored.sections(), QStringList { "update" });
    EXPECT_EQ(stored.string_value("update", "dismissed"), "5:40");

    AndroidUpdate* second = start();
    ASSERT_TRUE(second->policy.has_value());
    EXPECT_EQ(second->policy->revision(), 5);
    EXPECT_EQ(second->dismissed, "5:40");
    // Called directly instead of through a frame. The restored key "5:40" matches the restored
    // policy, so nothing is shown.
    second->present_if_safe();
    EXPECT_FALSE(second->visible_prompt()) << "put off across a restart";

    // The file itself is well formed this time, but an optional policy with minimum 1 breaks a
    // rule. Loading goes through validation too, and neither stored value survives.
    stored.set_value("update", "policy", policy_of("optional", 40, 1, 6).toVariantMap());
    stored.set_value("update", "dismissed", QString(81, QLatin1Char('9')));
    ASSERT_EQ(stored.save(path), KeyFile::SaveStatus::Saved);
    AndroidUpdate* third = start();
    EXPECT_FALSE(third->policy.has_value()) << "a stored policy is checked again";
    EXPECT_TRUE(third->dismissed.isEmpty());
}

TEST(UpdateGate, CachedRequiredPolicyWaitsForTheSessionRestore)
{
    AppFixture f;
    const QString path = UserFiles::path(AndroidUpdate::CACHE_FILE);
    KeyFile stored;
    stored.set_value("update", "policy", required_policy().toVariantMap());
    stored.set_value("update", "dismissed", QString());
    // No gate has written a cache in this test, so the folder must be made sure of before saving
    // into it.
    ASSERT_TRUE(UserFiles::ensure_folder());
    ASSERT_EQ(stored.save(path), KeyFile::SaveStatus::Saved);
    f.main->qa_mode = false;
    auto* gate = new AndroidUpdate;
    f.main->add_child(gate);
    gate->setup(f.main);
    f.main->qa_mode = true;
    ASSERT_TRUE(gate->requires_update());
    // A required policy from the cache applies before it is known whether the player still has a
    // seat. The prompt is held back until recovery settles that.
    EXPECT_TRUE(gate->recovery_pending);
    f.harness->step(3);
    EXPECT_FALSE(gate->visible_prompt());

    // True means recovery ended without an answer. That keeps the prompt hidden just as a pending
    // recovery does, until a new attempt finishes with false.
    gate->finish_recovery(true);
    EXPECT_TRUE(gate->recovery_unknown);
    f.harness->step(3);
    EXPECT_FALSE(gate->visible_prompt()) << "unsettled whether the player is seated";
    gate->begin_recovery();
    gate->finish_recovery(false);
    f.harness->step();
    EXPECT_TRUE(gate->visible_prompt());
    // A new recovery reopens the question, so a prompt already on screen is taken down without
    // waiting for a frame.
    gate->begin_recovery();
    EXPECT_FALSE(gate->visible_prompt());
    gate->accept_policy(policy_of("off", 40, 0, 4));
    EXPECT_FALSE(gate->recovery_pending) << "no update any more, nothing to wait for";
}

TEST(UpdateGate, PromptPictures)
{
    // Each size gets its own fixture, so the first picture starts from installed code 0, below the
    // minimum of 30, and shows the required prompt with a long message.
    for (const QSize size : { QSize(540, 960), QSize(360, 640), QSize(1080, 1920) }) {
        AppFixture f(size);
        AndroidUpdate& gate = *f.main->android_update;
        gate.accept_policy(policy_of("required", 40, 30, 3,
            QStringLiteral("این نسخه دیگر به میزهای آنلاین وصل نمی‌شود. نسخهٔ تازه را از صفحهٔ دانلود بگیر.")));
        f.harness->step(3);
        ASSERT_TRUE(gate.visible_prompt());
        const QString suffix = QStringLiteral("_%1x%2.png").arg(size.width()).arg(size.height());
        EXPECT_TRUE(f.harness->save_picture(f.output("update_prompt_required" + suffix)));
        // 35 is still below the latest 40, so the optional policy has something to offer and the
        // second picture shows its prompt, this time with no message.
        gate.installed_code = 35;
        gate.accept_policy(optional_policy(4));
        f.harness->step(3);
        ASSERT_TRUE(gate.visible_prompt());
        EXPECT_TRUE(f.harness->save_picture(f.output("update_prompt_optional" + suffix)));
    }
}
