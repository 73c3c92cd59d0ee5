#pragma once

#include "club/club.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"
#include "tools/contract_server/contract_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The club at 1080 x 1920 on a contract server on loopback, signed in as a
// guest and shown over the match, in a user folder of its own.
struct SignedInClub {
    explicit SignedInClub(int settle_msec = 5000)
        : settle_msec(settle_msec)
    {
        server.listen();
        device.arguments = { "--server=" + server.origin() };
        Device::set_current(&device);
        UserFiles::set_folder(folder.path());
        harness = std::make_unique<SceneHarness>(QSize(1080, 1920));
        main = harness->set_root(new Main);
        club = main->club;
        settle([this] { return club->account_ready && !club->pending; });
        main->request_back();
        harness->step(3);
    }
    ~SignedInClub()
    {
        harness->tree().set_focused_control(nullptr);
        harness.reset();
        UserFiles::set_folder({});
        Device::set_current(nullptr);
    }
    QByteArray account()
    {
        return server.service().account_of(main->online->net->cookie().mid(10).toLatin1());
    }
    void open(const QString& page)
    {
        club->navigate(page);
        settle([this] { return !club->pending; });
    }
    // Steps the scene until done or the time is up, then two frames more.
    void settle(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < settle_msec) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            harness->step();
        }
        harness->step(2);
    }

    int settle_msec;
    ContractServer server;
    RecordingDevice device;
    QTemporaryDir folder;
    std::unique_ptr<SceneHarness> harness;
    Main* main = nullptr;
    Club* club = nullptr;
};
