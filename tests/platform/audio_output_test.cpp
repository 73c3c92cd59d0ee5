#include "platform/audio_mixer.h"
#include "platform/audio_output.h"

#include <gtest/gtest.h>

// Whether or not this machine has a device, starting must not block or fail
// the app, and stopping must join the audio thread cleanly.
TEST(AudioOutput, StartsOrStaysSilentAndStopsCleanly)
{
    auto mixer = std::make_shared<AudioMixer>();
    {
        AudioOutput output(mixer);
        const bool started = output.start();
        EXPECT_EQ(output.is_running(), started);
        if (started) {
            EXPECT_EQ(mixer->output_rate(), output.format().sampleRate());
        }
        output.stop();
        EXPECT_FALSE(output.is_running());
        output.start();
    }
    AudioOutput::set_devices_allowed(false);
    AudioOutput off(mixer);
    EXPECT_FALSE(off.start());
    AudioOutput::set_devices_allowed(true);
}
