#include "AudioFixture.h"

#include "audio/Audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

using namespace audio;

TEST(SoundEffect, PlayingAgainRestartsInsteadOfLayering)
{
    AudioFixture files;
    AudioDevicePtr device = AdrOpenDevice();
    ASSERT_TRUE(device);
    SoundEffectPtr a = AdrOpenSoundEffect(device, AdrOpenSampleSource(files.writeTone("a.wav", 2)));
    SoundEffectPtr b = AdrOpenSoundEffect(device, AdrOpenSampleSource(files.writeTone("b.wav", 2)));
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);

    a->play();
    a->play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    b->play();
    EXPECT_EQ(Mix_Playing(-1), 2);
    a->stop();
    EXPECT_EQ(Mix_Playing(-1), 1);
    b.reset();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(SoundEffect, VolumeStartsAtFullAndIsKeptAsGiven)
{
    AudioFixture files;
    AudioDevicePtr device = AdrOpenDevice();
    SoundEffectPtr a = AdrOpenSoundEffect(device, AdrOpenSampleSource(files.writeTone("a.wav", 0.1)));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getVolume(), 1.0f);
    a->setVolume(0.25f);
    EXPECT_EQ(a->getVolume(), 0.25f);
}
