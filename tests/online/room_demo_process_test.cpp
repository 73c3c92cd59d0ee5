#include "network_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>

// The demo as two processes of the app, each with its own profile, sharing
// one user folder and the contract server this test runs. The host's player
// entered and confirmed the room in an earlier run, so its window finds the
// room at sign-in; the guest follows the invitation to the coin quote of
// that very room, where its own player would confirm.
class RoomDemoProcesses : public NetworkFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data_home.isValid());
        app_folder = QDir(data_home.path()).filePath(QStringLiteral("dorvak"));
        ASSERT_TRUE(QDir().mkpath(app_folder));
        NetworkFixture::SetUp();
        UserFiles::set_folder(app_folder);
    }

    void TearDown() override
    {
        for (QProcess* process : { &host, &guest }) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
        NetworkFixture::TearDown();
    }

    void start(QProcess& process, const QString& profile, const QString& role)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data_home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../dorvak")),
            { QStringLiteral("--profile=") + profile, QStringLiteral("--server=") + server.origin(), role,
                QStringLiteral("--demo-id=c0ffee") });
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    QTemporaryDir data_home;
    QString app_folder;
    QProcess host;
    QProcess guest;
};

TEST_F(RoomDemoProcesses, TheGuestProcessFollowsTheHostProcesssInvitation)
{
    ASSERT_TRUE(sign_in(*net, QStringLiteral("ava")).ok);
    const QJsonObject table = net->account().tables().first().toObject();
    ASSERT_TRUE(finish(net->enter("create", "آوا", {}, 2, 4, "classic", "ludo", table)).ok);
    const QString code = net->room().code();
    net->shutdown();

    start(host, QStringLiteral("ava"), QStringLiteral("--demo-host"));
    start(guest, QStringLiteral("mani"), QStringLiteral("--demo-guest"));
    const QString invitation = QDir(app_folder).filePath(QStringLiteral("demo-c0ffee.json"));
    ASSERT_TRUE(settle([&] { return QFile::exists(invitation); }, 20000));
    QFile file(invitation);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject written = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(written.value("code").toString(), code);
    EXPECT_EQ(written.value("server").toString(), server.origin());

    const auto quoted = [&] {
        for (const ServerRequest& request : server.requests()) {
            if (request.path() == "/api/private/quote" && request.json().value("code").toString() == code)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(settle(quoted, 20000));
    EXPECT_EQ(host.state(), QProcess::Running);
    EXPECT_EQ(guest.state(), QProcess::Running);
    EXPECT_GE(server.service().account_count(), 2);
}
