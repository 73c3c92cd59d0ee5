#pragma once

#include "art/die.h"
#include "art/pawn.h"
#include "platform/system/recording_device.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/user_files.h"
#include "shell/main.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The whole app root in an offscreen window, with its own user folder and a
// recording device, stepped on the harness clock.
class MainFixture {
public:
    explicit MainFixture(QSize pixels = QSize(540, 960), QStringList arguments = { "--visual-fixture" })
    {
        device.arguments = std::move(arguments);
        Device::set_current(&device);
        UserFiles::set_folder(folder.path());
        harness = std::make_unique<SceneHarness>(pixels);
        main = harness->set_root(new Main);
        harness->step(2);
    }
    ~MainFixture()
    {
        // The window's teardown trips over a focused control, so focus is let go first.
        harness->tree().set_focused_control(nullptr);
        harness.reset();
        UserFiles::set_folder({});
        Device::set_current(nullptr);
    }

    // Steps until the match is idle (no roll or move animating) or the limit passes.
    void settle(double limit_seconds = 10)
    {
        double waited = 0;
        while ((main->busy || main->die_sprite->running()) && waited < limit_seconds) {
            harness->step_seconds(0.05);
            waited += 0.05;
        }
    }
    // Steps until the die has landed.
    void land(double limit_seconds = 5)
    {
        double waited = 0;
        harness->step();
        while (main->die_sprite->running() && waited < limit_seconds) {
            harness->step();
            waited += harness->delta();
        }
        harness->step();
    }
    void roll(int face)
    {
        main->fixed_faces = { face };
        main->request_roll();
        settle();
    }
    QString output(const QString& name) const
    {
        return QDir(QString::fromLocal8Bit(qgetenv("DORVAK_TEST_OUTPUT"))).filePath(name);
    }

    RecordingDevice device;
    QTemporaryDir folder;
    std::unique_ptr<SceneHarness> harness;
    Main* main = nullptr;
};
