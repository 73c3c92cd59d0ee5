#pragma once

#include "club/club.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/net/http_client.h"
#include "platform/scene/controls/control.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"
#include "shell/startup_intro.h"
#include "tools/contract_server/contract_server.h"
#include "tools/contract_server/test_authority.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// The whole app against the contract server over TLS, from a fresh user
// folder, with a second player as a bare client on the same server.
class RoomScreenFixture : public ::testing::Test {
protected:

    void SetUp() override
    {
        const TestAuthority& authority = TestAuthority::shared();
        ASSERT_TRUE(authority.valid()) << authority.failure().toStdString();
        HttpClient::set_test_authorities({ authority.authority() });
        ASSERT_TRUE(server.listen_tls(authority.certificate(), authority.key()));
        server.set_pulse_interval_ms(0);
        // Frames step the scene's clock faster than the server's runs.
        server.service().talk().set_chat_spacing_ms(0);
        ASSERT_TRUE(folder.isValid());
    }

    void TearDown() override
    {
        close_app();
        other.reset();
        HttpClient::set_test_authorities({});
    }

    void open_app(QSize pixels = QSize(540, 960), QStringList arguments = {}, bool name_server = true)
    {
        if (name_server)
            arguments << QStringLiteral("--server=") + server.origin();
        device.arguments = arguments;
        Device::set_current(&device);
        UserFiles::set_folder(folder.path());
        harness = std::make_unique<SceneHarness>(pixels);
        main = harness->set_root(new Main);
        harness->step(2);
        if (main->startup_intro)
            main->startup_intro->dismiss();
        harness->step_seconds(1);
        online = main->online;
        online->net->set_request_deadline_ms(4000);
        // The club signs in at start and shows its home; the room screen is opened from there.
        EXPECT_TRUE(settle([this] { return !main->club->pending; }));
        main->club->screen->hide();
    }

    void close_app()
    {
        if (!harness)
            return;
        harness->tree().set_focused_control(nullptr);
        harness.reset();
        main = nullptr;
        online = nullptr;
        UserFiles::set_folder({});
        Device::set_current(nullptr);
    }

    // A second player, signed in on the same server.
    Network& second_player(const QString& profile = QStringLiteral("mani"))
    {
        other = std::make_unique<Network>();
        other->set_request_deadline_ms(4000);
        EXPECT_TRUE(finish(other->login(server.origin(), profile)).ok);
        return *other;
    }

    void frame(double seconds = 1.0 / 60.0)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        if (harness) {
            harness->set_delta(seconds);
            harness->step();
        }
        if (other)
            other->process(seconds);
    }

    // Frames until the condition holds, for at most a few real seconds.
    bool settle(const std::function<bool()>& done, int limit_ms = 8000, double seconds = 1.0 / 60.0)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > limit_ms)
                return false;
            frame(seconds);
        }
        return true;
    }

    template<class T>
    T finish(QCoro::Task<T>&& task)
    {
        EXPECT_TRUE(settle([&] { return task.isReady(); }));
        return QCoro::waitFor(task);
    }

    void tap(Control* control)
    {
        ASSERT_TRUE(control);
        ASSERT_TRUE(control->is_visible_in_tree()) << control->name().toStdString();
        harness->tap(control->to_global(control->local_rect().center()));
        frame();
    }

    template<class T>
    T* find(const QString& name) const
    {
        return qobject_cast<T*>(main->find_child(name, true));
    }

    QString output(const QString& name) const
    {
        return QDir(QString::fromLocal8Bit(qgetenv("DORVAK_TEST_OUTPUT"))).filePath(name);
    }

    QByteArray account_of(const Network& client) { return server.service().account_of(client.cookie().mid(10).toLatin1()); }

    bool level(const Network& client)
    {
        return settle([&] {
            ServerRoom* room = server.service().room(client.room().room_id());
            return room && client.room().revision() == room->revision();
        });
    }

    // The app makes a coin room through the form and its confirmation.
    void create_coin_room()
    {
        online->show_menu();
        frame();
        tap(find<Control>(QStringLiteral("CreateButton")));
        ASSERT_TRUE(settle([&] { return online->coin_confirmation->is_visible(); }));
        tap(find<Control>(QStringLiteral("CoinConfirm")));
        ASSERT_TRUE(settle([&] { return !online->net->room().is_empty() && online->net->connected(); }));
    }

    // A friend joins the app's room and both get ready, so the match is on.
    void start_match_with_friend()
    {
        Network& mani = second_player();
        const QString code = online->net->room().code();
        const ApiReply quote = finish(mani.api(QStringLiteral("/api/private/quote"), QJsonObject { { "code", code } }));
        ASSERT_TRUE(quote.ok) << quote.error.toStdString();
        ASSERT_TRUE(finish(mani.enter("join", "مانی", code, 2, 4, "classic", "ludo", quote.body.value("table").toObject())).ok);
        ASSERT_TRUE(settle([&] { return mani.connected(); }));
        ASSERT_TRUE(ready(*online->net));
        ASSERT_TRUE(ready(mani));
        ASSERT_TRUE(settle([&] { return online->net->room().phase() == QLatin1String("playing"); }));
    }

    // A seat's change of state makes a new turn token, so a ready sent just
    // before it arrived is stale; the player would press again.
    bool ready(Network& client)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!level(client))
                continue;
            if (finish(client.action(QStringLiteral("ready"))).ok)
                return true;
        }
        return false;
    }

    // The request ids of the chat lines the server was sent, in order.
    QStringList chat_request_ids() const
    {
        QStringList ids;
        for (const ServerRequest& request : server.requests()) {
            const QJsonObject body = request.json();
            if (request.path() == "/api/action" && body.value("type").toString() == QLatin1String("chat"))
                ids << body.value("requestId").toString();
        }
        return ids;
    }

    ContractServer server;
    QTemporaryDir folder;
    RecordingDevice device;
    std::unique_ptr<SceneHarness> harness;
    Main* main = nullptr;
    Online* online = nullptr;
    std::unique_ptr<Network> other;
};
