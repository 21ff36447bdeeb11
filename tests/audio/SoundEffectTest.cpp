/*
 * Checks that a sound effect uses one mixer channel at a time, keeps its volume as set, and stores
 * its samples without spare memory. Playback is observed through SDL_mixer's channel count, and
 * the samples are compared with what the mixer itself makes of the same file.
 */
#include "AudioFixture.h"

#include "audio/Audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstring>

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
    // The tone lasts two seconds, so the first play is still running here; a layered second one
    // would make the count 2.
    a->play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    b->play();
    EXPECT_EQ(Mix_Playing(-1), 2);
    a->stop();
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Dropping the last reference to a playing effect must silence it, since the mixer would
    // otherwise read freed samples.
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

TEST(SoundEffect, HoldsTheMixersConvertedSamplesWithoutItsConversionSpace)
{
    AudioFixture files;
    AudioDevicePtr device = AdrOpenDevice();
    const std::string tone = files.writeTone("a.wav", 2);
    SoundEffectPtr a = AdrOpenSoundEffect(device, AdrOpenSampleSource(tone));
    ASSERT_TRUE(a);
    a->play();
    Mix_Chunk* playing = nullptr;
    // Asking for -1 channels returns their number without changing it. The effect is the one sound
    // playing, so the first busy channel holds its chunk.
    for (int channel = 0; channel < Mix_AllocateChannels(-1) && !playing; ++channel)
        if (Mix_Playing(channel))
            playing = Mix_GetChunk(channel);
    ASSERT_NE(playing, nullptr);

    // What the mixer makes of the file on its own is what must be heard.
    Mix_Chunk* reference = Mix_LoadWAV(tone.c_str());
    ASSERT_NE(reference, nullptr);
    // The lengths must match before the comparison below, which reads that many bytes from both
    // blocks.
    ASSERT_EQ(playing->alen, reference->alen);
    EXPECT_EQ(std::memcmp(playing->abuf, reference->abuf, reference->alen), 0);
    // The mixer's own load keeps a block over one and a half times the sample length, left from
    // conversion. The effect's block may exceed the samples by less than an eighth.
    EXPECT_GT(malloc_usable_size(reference->abuf), 3 * reference->alen / 2);
    EXPECT_LT(malloc_usable_size(playing->abuf), reference->alen + reference->alen / 8);
    Mix_FreeChunk(reference);
}
