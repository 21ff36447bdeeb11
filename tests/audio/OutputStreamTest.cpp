/*
 * Plays short tones as music streams and checks repeat, the rule of one track at a time, and
 * volume. The fixture gives each test a fresh folder and device, and the tests compare a stream's
 * own state with what SDL_mixer reports.
 */
#include "AudioFixture.h"

#include "audio/Audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace audio;
using namespace std::chrono_literals;

namespace {

class OutputStreamTest : public ::testing::Test {
protected:
    OutputStreamPtr open(double seconds)
    {
        // The counter gives each tone its own file, so two streams in one test never share one.
        return AdrOpenSound(device, AdrOpenSampleSource(files.writeTone("t" + std::to_string(n++) + ".wav", seconds)), true);
    }

    AudioFixture files;
    AudioDevicePtr device = AdrOpenDevice();
    int n = 0;
};

} // namespace

TEST_F(OutputStreamTest, RepeatKeepsATrackPlayingPastItsEnd)
{
    OutputStreamPtr once = open(0.1);
    OutputStreamPtr looped = open(0.1);
    ASSERT_TRUE(once);
    ASSERT_TRUE(looped);

    once->play();
    EXPECT_TRUE(once->isPlaying());
    // The wait is four times the length of the 0.1 second tone, which leaves room for slow
    // buffering.
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(once->isPlaying());

    looped->setRepeat(true);
    EXPECT_TRUE(looped->getRepeat());
    looped->play();
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(looped->isPlaying());
    looped->stop();
    EXPECT_FALSE(looped->isPlaying());
}

TEST_F(OutputStreamTest, OneTrackAtATime)
{
    OutputStreamPtr a = open(2);
    OutputStreamPtr b = open(2);
    a->play();
    b->play();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    // Stopping a track that was already displaced must leave the current one playing.
    a->stop();
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(OutputStreamTest, VolumeIsStoredAsGivenAndSentToTheMixerWhilePlaying)
{
    OutputStreamPtr a = open(2);
    OutputStreamPtr b = open(2);
    a->setVolume(0.37f);
    EXPECT_EQ(a->getVolume(), 0.37f);

    a->play();
    // The mixer counts volume from 0 to 128: 0.37 * 128 is 47.36, cut to 47. An argument of -1
    // asks without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 47);
    // This stream is not playing, so its volume is stored without touching the mixer until play
    // below.
    b->setVolume(0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 47);
    a->setVolume(1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    // The stream keeps 1.5 as given, while the mixer stays at its maximum.
    a->setVolume(1.5f);
    EXPECT_EQ(a->getVolume(), 1.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    b->play();
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}
