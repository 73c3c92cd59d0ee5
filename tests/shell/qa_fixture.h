#pragma once

#include "platform/system/recording_device.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/user_files.h"
#include "shell/main.h"
#include "shell/qa/visual_qa.h"

#include <QTemporaryDir>
#include <memory>

// The root in an offscreen window with a user folder and a picture folder of
// its own, stepped on the harness clock. The root runs in QA mode without
// starting a check, so each test starts the one it wants.
class QaFixture {
public:
    explicit QaFixture(double delta = 1.0 / 60.0, QSize pixels = QSize(540, 960))
    {
        device.arguments = { "--visual-fixture" };
        Device::set_current(&device);
        UserFiles::set_folder(user_folder.path());
        harness = std::make_unique<SceneHarness>(pixels, delta);
        main = harness->set_root(new Main);
        harness->step(2);
    }
    ~QaFixture()
    {
        harness->tree().set_focused_control(nullptr);
        harness.reset();
        UserFiles::set_folder({});
        Device::set_current(nullptr);
    }

    VisualQa* start() { return qa = VisualQa::start(main, pictures.path()); }
    // Steps until the check ends or the scene seconds run out.
    void run_to_end(double limit_seconds = 120)
    {
        double waited = 0;
        while (qa && !qa->finished() && waited < limit_seconds) {
            harness->step();
            waited += harness->delta();
        }
    }
    QString picture_path(const QString& name) const { return pictures.filePath(name + QStringLiteral(".png")); }

    RecordingDevice device;
    QTemporaryDir user_folder;
    QTemporaryDir pictures;
    std::unique_ptr<SceneHarness> harness;
    Main* main = nullptr;
    VisualQa* qa = nullptr;
};
