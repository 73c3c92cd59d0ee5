#pragma once

#include "online/network.h"
#include "platform/scene/manual_clock.h"
#include "platform/scene/scene_clock.h"
#include "platform/system/user_files.h"
#include "tools/contract_server/contract_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// A contract server on loopback, a stepped scene clock and a private user
// folder. Frames are run by hand: each one lets Qt deliver what arrived and
// then runs the client's frame work.
class NetworkFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneClock::set_current(&clock);
        ASSERT_TRUE(folder.isValid());
        UserFiles::set_folder(folder.path());
        ASSERT_TRUE(server.listen());
        server.set_pulse_interval_ms(0);
        net = std::make_unique<Network>();
        net->set_request_deadline_ms(3000);
    }

    void TearDown() override
    {
        net.reset();
        extra.clear();
        UserFiles::set_folder({});
        SceneClock::set_current(nullptr);
    }

    Network& another(const QString& name)
    {
        extra.push_back(std::make_unique<Network>());
        extra.back()->set_name(name);
        extra.back()->set_request_deadline_ms(3000);
        return *extra.back();
    }

    void frame(double seconds = 1.0 / 60.0)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        clock.advance_seconds(seconds);
        net->process(seconds);
        for (const std::unique_ptr<Network>& other : extra)
            other->process(seconds);
    }

    // Runs frames without moving the clock until the condition holds, for at
    // most a few real seconds.
    bool settle(const std::function<bool()>& done, int limit_ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > limit_ms)
                return false;
            frame(0);
        }
        return true;
    }

    template<class T>
    T finish(QCoro::Task<T>& task)
    {
        EXPECT_TRUE(settle([&] { return task.isReady(); }));
        return QCoro::waitFor(task);
    }

    template<class T>
    T finish(QCoro::Task<T>&& task)
    {
        return finish(task);
    }

    void finish_void(QCoro::Task<void>&& task)
    {
        EXPECT_TRUE(settle([&] { return task.isReady(); }));
        QCoro::waitFor(task);
    }

    ApiReply sign_in(Network& client, const QString& profile = QStringLiteral("player"))
    {
        return finish(client.login(server.origin(), profile));
    }

    // Signs in, creates a two-seat room and waits for the stream.
    void seat_in_room(Network& client, const QString& kind = QStringLiteral("ludo"), int capacity = 2, int pieces = 4)
    {
        ASSERT_TRUE(sign_in(client, &client == net.get() ? QStringLiteral("player") : client.name()).ok);
        const ApiReply made = finish(client.enter(QStringLiteral("create"), QStringLiteral("میزبان"), {}, capacity, pieces,
            QStringLiteral("classic"), kind));
        ASSERT_TRUE(made.ok) << made.error.toStdString();
        ASSERT_TRUE(settle([&] { return client.connected(); }));
    }

    // Waits until the client holds the server's latest state of its room.
    bool level(Network& client)
    {
        return settle([&] {
            ServerRoom* room = server.service().room(client.room().room_id());
            return room && client.room().revision() == room->revision();
        });
    }

    QByteArray account_of(const Network& client)
    {
        return server.service().account_of(client.cookie().mid(10).toLatin1());
    }

    ManualClock clock;
    QTemporaryDir folder;
    ContractServer server;
    std::unique_ptr<Network> net;
    std::vector<std::unique_ptr<Network>> extra;
};
