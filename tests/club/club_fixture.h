#pragma once

#include "club/club.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/net/http_client.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"
#include "tools/contract_server/contract_server.h"
#include "tools/contract_server/test_authority.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// The whole app as a new user starts it, against the contract server over
// TLS on an ephemeral port, in an offscreen window with its own user folder.
// Waits for the server run frames that do not move the scene clock, so the
// club's timed polls run only when a test steps time on purpose.
class ClubFixture {
public:
    enum class Server { Running, Absent };

    explicit ClubFixture(QSize pixels = QSize(540, 960), Server server_state = Server::Running,
        QStringList extra_arguments = {}, std::function<void(const QString&)> before_start = {})
    {
        const TestAuthority& authority = TestAuthority::shared();
        EXPECT_TRUE(authority.valid()) << authority.failure().toStdString();
        HttpClient::set_test_authorities({ authority.authority() });
        QString origin = QStringLiteral("https://127.0.0.1:1");
        if (server_state == Server::Running) {
            EXPECT_TRUE(server.listen_tls(authority.certificate(), authority.key()));
            server.set_pulse_interval_ms(0);
            origin = server.origin();
        }
        device.arguments = QStringList { "--server=" + origin } + extra_arguments;
        Device::set_current(&device);
        UserFiles::set_folder(folder.path());
        if (before_start)
            before_start(origin);
        harness = std::make_unique<SceneHarness>(pixels);
        main = harness->set_root(new Main);
        club = main->club;
        harness->step(2);
    }

    ~ClubFixture()
    {
        harness->tree().set_focused_control(nullptr);
        harness.reset();
        UserFiles::set_folder({});
        Device::set_current(nullptr);
        HttpClient::set_test_authorities({});
    }

    // Frames without scene time until the condition holds, for a few real seconds at most.
    bool settle(const std::function<bool()>& done, int limit_ms = 8000)
    {
        const double delta = harness->delta();
        harness->set_delta(0);
        QElapsedTimer timer;
        timer.start();
        bool reached = true;
        while (!done()) {
            if (timer.elapsed() > limit_ms) {
                reached = false;
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            harness->step();
        }
        harness->set_delta(delta);
        return reached;
    }

    // Until the club has no request in flight.
    bool idle() { return settle([this] { return !club->pending; }); }

    // Past the intro and the sign-in: the club home, signed in.
    bool signed_in()
    {
        harness->step(3);
        return settle([this] { return club->account_ready && !club->pending; }) && idle();
    }

    void dismiss_intro()
    {
        main->request_back();
        harness->step(3);
    }

    QByteArray session() const { return net()->cookie().mid(10).toLatin1(); }
    QByteArray account_id() { return server.service().account_of(session()); }
    Network* net() const { return main->online->net; }

    QString output(const QString& name) const
    {
        const QDir dir(QString::fromLocal8Bit(qgetenv("DORVAK_TEST_OUTPUT")));
        dir.mkpath(QStringLiteral("club"));
        return dir.filePath(QStringLiteral("club/") + name);
    }

    ContractServer server;
    RecordingDevice device;
    QTemporaryDir folder;
    std::unique_ptr<SceneHarness> harness;
    Main* main = nullptr;
    Club* club = nullptr;
};
