/*
 * Runs the club without a server but with a stored session while a required update holds it, and
 * follows the repeated attempts to recover that session. The first attempt is started by hand and
 * must show the loading layer; the later ones come from the update gate as time is stepped, and
 * must leave the screen uncovered.
 */
#include "club_fixture.h"

#include "online/android_update.h"
#include "platform/system/key_file.h"

#include <QCryptographicHash>

namespace {

QJsonObject required_policy()
{
    return { { "schemaVersion", 1 }, { "mode", "required" }, { "latestVersionCode", 40 }, { "minimumVersionCode", 30 },
        { "revision", 3 }, { "latestVersionName", QStringLiteral("2.4.0") }, { "message", QString() },
        { "downloadUrl", AndroidUpdate::DOWNLOAD_PAGE }, { "updatedAt", QStringLiteral("2025-01-01T12:00:00Z") } };
}

// A stored session for the server and the default profile, as an earlier run left it.
void store_session(const QString& origin)
{
    // The client looks for the session under the first 24 hex digits of this SHA-256, so the
    // hashed text and the file name must match its own scheme exactly, or it starts without a
    // session.
    const QByteArray digest = QCryptographicHash::hash((origin + "|player").toUtf8(), QCryptographicHash::Sha256).toHex();
    KeyFile file;
    file.set_value("session", "cookie", "tirva_sid=" + QString(48, QLatin1Char('a')));
    UserFiles::ensure_folder();
    file.save(UserFiles::path("online-" + QString::fromLatin1(digest.first(24)) + ".cfg"));
}

}

// Offline under a required update, the gate retries the session's recovery
// every few seconds; the loading layer covers the screen the first time only.
TEST(ClubRecovery, TheLoadingLayerShowsOnceWhileTheGateRetriesOffline)
{
    // The session writer is handed to the fixture because the file has to exist before the client
    // looks for it.
    ClubFixture f(QSize(540, 960), ClubFixture::Server::Absent, {}, store_session);
    f.device.android = true;
    AndroidUpdate& gate = *f.main->android_update;
    gate.enabled = true;
    gate.set_process(true);
    ASSERT_TRUE(f.idle());
    ASSERT_TRUE(gate.accept_policy(required_policy()));
    ASSERT_TRUE(gate.requires_update());

    auto first = f.club->connect_account(true);
    EXPECT_NE(f.club->story_loader, nullptr);
    ASSERT_TRUE(f.settle([&] { return first.isReady(); }));
    EXPECT_TRUE(f.club->queue_unknown) << "a stored session that could not be read leaves the queue in doubt";
    const int attempts = f.club->recovery_attempts;
    bool covered = false;
    // Four rounds of 5.5 s give 22 s in all, enough for the two further attempts required below.
    for (int i = 0; i < 4; ++i) {
        f.harness->step_seconds(5.5);
        ASSERT_TRUE(f.settle([&] {
            // Sampled inside the wait and kept once true, so a layer that appears only briefly
            // during an attempt is still caught.
            covered = covered || f.club->story_loader;
            return !f.club->pending;
        }));
    }
    EXPECT_GE(f.club->recovery_attempts, attempts + 2) << "the gate retried";
    EXPECT_FALSE(covered);
    EXPECT_FALSE(f.club->pending);
}
