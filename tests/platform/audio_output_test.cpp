#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Only reached on a machine with an audio device; the bound is generous.
bool wait_for_pulls(const AudioMixer& mixer)
{
    QDeadlineTimer deadline(5000);
    while (mixer.pulled_frames() == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return mixer.pulled_frames() > 0;
}

}

// Whether or not this machine has a device, starting must not block or fail
// the app, and stopping must join the audio thread cleanly.
TEST(AudioOutput, StartsOrStaysSilentAndStopsCleanly)
{
    EXPECT_FALSE(AudioOutput::devices_allowed()) << "offscreen runs keep the speakers quiet";
    AudioOutput::set_devices_allowed(true);
    auto mixer = std::make_shared<AudioMixer>();
    {
        AudioOutput output(mixer);
        const bool started = output.start();
        EXPECT_EQ(output.is_running(), started);
        if (started) {
            EXPECT_EQ(mixer->output_rate(), output.format().sampleRate());
            EXPECT_TRUE(wait_for_pulls(*mixer)) << "the device reads the mix";
        }
        output.stop();
        EXPECT_FALSE(output.is_running());
        output.start();
    }
    AudioOutput::set_devices_allowed(false);
    AudioOutput off(mixer);
    EXPECT_FALSE(off.start());
}
