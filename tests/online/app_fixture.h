#pragma once

#include "club/club.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/scene/controls/control.h"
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

// The whole app in an offscreen window against a contract server over TLS,
// with its own user folder and a recording device. The club's screen is
// stood in for where the club has none yet, so what waits for it can run.
class AppFixture {
public:
    explicit AppFixture(QSize pixels = QSize(540, 960), bool android = true, QStringList arguments = { "--visual-fixture" })
    {
        const TestAuthority& authority = TestAuthority::shared();
        EXPECT_TRUE(authority.valid()) << authority.failure().toStdString();
        HttpClient::set_test_authorities({ authority.authority() });
        EXPECT_TRUE(server.listen_tls(authority.certificate(), authority.key()));
        server.set_pulse_interval_ms(0);
        device.android = android;
        device.arguments = std::move(arguments);
        Device::set_current(&device);
        UserFiles::set_folder(folder.path());
        harness = std::make_unique<SceneHarness>(pixels);
        main = harness->set_root(new Main);
        if (!main->club->screen_exists()) {
            stand_in_screen = new Control;
            stand_in_screen->set_visible(false);
            main->add_child(stand_in_screen);
            main->club->screen = stand_in_screen;
        }
        // QA runs keep no session file; these tests sign in more than once and
        // expect the account to stay, as it does outside QA.
        main->online->net->set_persist_session(true);
        harness->step(2);
    }
    ~AppFixture()
    {
        harness->tree().set_focused_control(nullptr);
        harness.reset();
        UserFiles::set_folder({});
        Device::set_current(nullptr);
        HttpClient::set_test_authorities({});
    }

    Network& net() { return *main->online->net; }

    // Runs frames that move no scene time, delivering what the network
    // brought, until the condition holds or a few real seconds pass.
    bool settle(const std::function<bool()>& done, int limit_ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        const double delta = harness->delta();
        harness->set_delta(0);
        bool held = true;
        while (!done()) {
            if (timer.elapsed() > limit_ms) {
                held = false;
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            harness->step();
        }
        harness->set_delta(delta);
        return held;
    }

    template<class T>
    T finish(QCoro::Task<T>&& task)
    {
        EXPECT_TRUE(settle([&] { return task.isReady(); }));
        return QCoro::waitFor(task);
    }

    void finish_void(QCoro::Task<void>&& task)
    {
        EXPECT_TRUE(settle([&] { return task.isReady(); }));
        QCoro::waitFor(task);
    }

    ApiReply sign_in(const QString& profile = QStringLiteral("player"))
    {
        return finish(net().login(server.origin(), profile));
    }

    QString output(const QString& name) const
    {
        return QDir(QString::fromLocal8Bit(qgetenv("DORVAK_TEST_OUTPUT"))).filePath(name);
    }

    RecordingDevice device;
    QTemporaryDir folder;
    ContractServer server;
    std::unique_ptr<SceneHarness> harness;
    Main* main = nullptr;
    Control* stand_in_screen = nullptr;
};
