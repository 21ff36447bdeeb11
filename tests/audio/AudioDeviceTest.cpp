/*
 * Checks how long the shared audio device lives and what it can open. Whether it is open is seen
 * from outside through SDL_mixer, while refCount shows who still holds it. The tests drop
 * references one by one and expect the mixer to close with the last, so the order of the resets
 * matters. The last test covers sources that are missing, oddly spelled or no sound at all.
 */
#include "AudioFixture.h"

#include "audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace audio;

namespace {

// Mix_QuerySpec returns how often the mixer has been opened, so zero means closed; the three
// values it fills in are not used.
bool mixerOpen()
{
    int freq = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&freq, &format, &channels) != 0;
}

// Sets an environment variable for the scope and puts the old value back.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name)
    {
        // getenv points into the environment, which setenv may change, so the old value is copied
        // first.
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~EnvOverride()
    {
        // A variable that was not set before is removed again, since an empty value is not the
        // same as none.
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the tests pass a
    // literal.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

} // namespace

TEST(AudioDevice, FallsBackToDummyDriverWithOneLogLine)
{
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    {
        // No audio driver has this name, so opening the device must fall back.
        EnvOverride env("SDL_AUDIODRIVER", "no-such-driver");
        AudioDevicePtr device = AdrOpenDevice();
        ASSERT_TRUE(device);
        EXPECT_TRUE(device->isDummy());
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
        EXPECT_TRUE(mixerOpen());
    }
    // The device has closed at the end of the block above. The sink is replaced before the test
    // returns because the lambda refers to the local list.
    setLogSink({});
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(mixerOpen());
}

TEST(AudioDevice, OneDeviceSharedUntilTheLastReferenceGoes)
{
    AudioDevicePtr first = AdrOpenDevice();
    ASSERT_TRUE(first);
    AudioDevicePtr second = AdrOpenDevice();
    // The second call hands out the same device instead of opening another, hence the count of 2.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refCount(), 2);

    first.reset();
    EXPECT_TRUE(mixerOpen());
    second.reset();
    EXPECT_FALSE(mixerOpen());

    // A full close must not prevent a later open.
    AudioDevicePtr reopened = AdrOpenDevice();
    EXPECT_TRUE(reopened);
    EXPECT_TRUE(mixerOpen());
}

TEST(AudioDevice, StreamsAndEffectsKeepTheDeviceOpen)
{
    AudioFixture files;
    const std::string tone = files.writeTone("tone.wav", 0.2);
    AudioDevicePtr device = AdrOpenDevice();
    ASSERT_TRUE(device);
    SoundEffectPtr effect = AdrOpenSoundEffect(device, AdrOpenSampleSource(tone));
    OutputStreamPtr stream = AdrOpenSound(device, AdrOpenSampleSource(tone), true);
    ASSERT_TRUE(effect);
    ASSERT_TRUE(stream);
    // The local pointer, the effect and the stream each hold one reference to the device.
    EXPECT_EQ(device->refCount(), 3);
    EXPECT_EQ(effect->refCount(), 1);

    SoundEffectPtr shared = effect;
    EXPECT_EQ(effect->refCount(), 2);
    shared.reset();
    EXPECT_EQ(effect->refCount(), 1);

    // The caller's own reference goes first, then the effect's; the stream alone must still keep
    // the mixer open.
    device.reset();
    EXPECT_TRUE(mixerOpen());
    effect.reset();
    EXPECT_TRUE(mixerOpen());
    stream.reset();
    EXPECT_FALSE(mixerOpen());
}

TEST(SampleSource, OpensOnlyReadableFilesThroughTheResolver)
{
    AudioFixture files;
    files.writeTone("Click.wav", 0.1);
    const std::string text = files.write("notes.txt", "not a sound");
    AudioDevicePtr device = AdrOpenDevice();
    ASSERT_TRUE(device);

    EXPECT_FALSE(AdrOpenSampleSource(files.folder() + "/missing.wav"));
    EXPECT_FALSE(AdrOpenSampleSource(""));
    // The file on disk is Click.wav; the backslash and the upper-case name have to be resolved to
    // it.
    SampleSourcePtr mixedCase = AdrOpenSampleSource(files.folder() + "\\CLICK.WAV");
    ASSERT_TRUE(mixedCase);
    EXPECT_TRUE(AdrOpenSoundEffect(device, mixedCase));

    // A source opens for any readable file. Whether it holds sound is decided when an effect or
    // stream is made from it, and that yields null here.
    SampleSourcePtr notSound = AdrOpenSampleSource(text);
    ASSERT_TRUE(notSound);
    EXPECT_FALSE(AdrOpenSoundEffect(device, notSound));
    EXPECT_FALSE(AdrOpenSound(device, notSound, true));
    EXPECT_FALSE(AdrOpenSound(AudioDevicePtr(), mixedCase, true));
}
