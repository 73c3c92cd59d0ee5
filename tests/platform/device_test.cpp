/*
 * Checks how scenes meet the system: which addresses may be opened, how a window runs its loop and
 * handles closing, and when the on-screen keyboard appears. The window test uses the real Qt event
 * loop with time limits, while the keyboard test steps a harness and counts calls on a recording
 * device.
 */
#include "platform/scene/controls/control.h"
#include "platform/system/device.h"
#include "platform/system/recording_device.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_window.h"
#include "platform/scene/node2d.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

TEST(Device, OnlyWebMailAndPhoneAddressesOpen)
{
    EXPECT_TRUE(Device::is_openable_address(QUrl("https://example.org/help")));
    EXPECT_TRUE(Device::is_openable_address(QUrl("mailto:help@example.org")));
    EXPECT_TRUE(Device::is_openable_address(QUrl("tel:+981234")));
    EXPECT_FALSE(Device::is_openable_address(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(Device::is_openable_address(QUrl("intent://x#Intent;end")));
    EXPECT_FALSE(Device::is_openable_address(QUrl("javascript:alert(1)")));
    // An accepted scheme is not enough: a web address without a host is refused.
    EXPECT_FALSE(Device::is_openable_address(QUrl("https://")));
    EXPECT_FALSE(Device::current().open_address(QUrl("file:///tmp")));
}

namespace {
// Counts frames and close notifications, and takes no action on a close itself.
class CloseWatcher : public Node2D {
public:
    void notification(int what) override
    {
        if (what == NOTIFICATION_CLOSE_REQUEST)
            ++closes;
    }
    void process(double) override { ++frames; }
    int closes = 0;
    int frames = 0;
};
}

TEST(SceneWindowLoop, RunsFramesByItselfAndTurnsCloseIntoANotification)
{
    SceneWindow window;
    auto* root = new CloseWatcher;
    root->set_process(true);
    window.set_root(root);
    int requests = 0;
    QObject::connect(&window, &SceneWindow::close_requested, [&] { ++requests; });
    window.show();
    QElapsedTimer waited;
    waited.start();
    // The window has to produce the frames by itself; the test just keeps Qt events flowing. The
    // limit of 5 seconds turns a stalled loop into a failure instead of a hang.
    while (root->frames < 3 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(root->frames, 3);
    window.close();
    // Restarted so that the close gets its own full 5 seconds.
    waited.restart();
    while (root->closes == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(root->closes, 1);
    EXPECT_TRUE(window.isVisible()) << "the root decides whether to quit";
    EXPECT_FALSE(window.grab().isNull());
}

namespace {
// The smallest control that counts as a text field, which is enough to bring up the keyboard.
class Field : public Control {
public:
    bool accepts_text_input() const override { return true; }
};
}

TEST(Device, TheKeyboardShowsForTextFieldsAndHidesWhenTheyLetGo)
{
    RecordingDevice device;
    // The current device is a pointer to a local object. The inner block ends the harness first,
    // and the pointer is cleared before the device goes out of scope.
    Device::set_current(&device);
    {
        SceneHarness h;
        auto* root = h.set_root(new Node2D);
        auto* field = root->add_new<Field>();
        field->set_rect(QRectF(0, 0, 200, 40));
        field->set_focus_mode(Control::FocusMode::Click);
        h.step();
        h.tap({10, 10});
        EXPECT_EQ(device.keyboard_shows, 1);
        EXPECT_EQ(device.keyboard_hides, 0);
        // y = 500 is well below the 40 high field, so the tap takes its focus away.
        h.tap({10, 500});
        EXPECT_EQ(device.keyboard_hides, 1);
    }
    Device::set_current(nullptr);
}
