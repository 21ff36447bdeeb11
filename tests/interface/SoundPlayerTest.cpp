/*
 * Runs the sound player on short generated tones and checks its script reading, track changes,
 * effects, timers and stored volumes. A test writes a sound script, and a Config.dat where it
 * matters, before load reads them; after that, update is fed fixed time steps, so minutes of music
 * pass without waiting. The configuration lives in the profiles folder, which the tests share, so
 * each one cleans it up. The last test reads the game's own script independently and compares the
 * counts with what the player loaded.
 */
#include "game/interface/ProfilesList.h"
#include "game/interface/SoundPlayer.h"

#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "platform/PathResolver.h"

#include "RunFolder.h"
#include "TempFolder.h"
#include "WavTone.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using game::ProfilesList;
using game::SoundPlayer;
namespace fs = std::filesystem;

namespace {

std::string tone(double seconds)
{
    return fixture::wavTone(seconds, 6000, 0.05);
}

struct Group {
    std::string name;
    std::vector<std::string> paths;
};

// The values of a sound script, in the positional layout the player reads.
std::string soundScript(const std::vector<std::string>& tracks, int minTime, int maxTime, int start, int interval,
                        const std::vector<Group>& groups)
{
    // The values are read in exactly this order and the keys do not matter. A count stands ahead
    // of each list, and a group is its name, its count and then two values per effect. A new value
    // has to go in at the same place as in the player's reading.
    std::string text = "[Sound]\nTracks=" + std::to_string(tracks.size()) + "\n";
    for (const std::string& t : tracks)
        text += "Track=" + t + "\n";
    text += "Min=" + std::to_string(minTime) + "\nMax=" + std::to_string(maxTime) + "\nStart=" +
            std::to_string(start) + "\nInterval=" + std::to_string(interval) + "\nGroups=" +
            std::to_string(groups.size()) + "\n";
    for (const Group& g : groups) {
        text += "Group=" + g.name + "\nCount=" + std::to_string(g.paths.size()) + "\n";
        for (const std::string& p : g.paths)
            text += "Name=x\nPath=" + p + "\n";
    }
    return text;
}

const char* const kVideoMode = "[Video mode]\nResolution width=800\nResolution height=600\n";

// The profiles folder (with Config.dat) and the debug log in temporary folders of this
// process, before anything is logged.
class PrivateFolders : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Must precede the first call of instance(), because the list takes its folder from this
        // variable when it is constructed and then lives as long as the process.
        setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
        previous = fs::current_path();
        // Done before the list is constructed, so that whatever it logs to debug.txt lands in the
        // temporary folder.
        fs::current_path(logs.path());
        ProfilesList::instance();
    }
    void TearDown() override { fs::current_path(previous); }

private:
    TempFolder xdg;
    TempFolder logs;
    fs::path previous;
};

[[maybe_unused]] const auto* const kPrivateFolders = ::testing::AddGlobalTestEnvironment(new PrivateFolders);

// Gives each test its own run folder as working directory, because the scripts name their sounds
// by relative path.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = fs::current_path();
        fs::current_path(run.path());
        for (const char* name : {"t1.wav", "t2.wav", "t3.wav"})
            run.write(std::string("Data/Music/") + name, tone(1.0));
        for (const char* name : {"a.wav", "b.wav", "c.wav"})
            run.write(std::string("Data/Sounds/") + name, tone(0.5));
        // Exists but cannot be decoded, unlike a missing file. The player has to drop both kinds.
        run.write("Data/Sounds/broken.wav", "not a sound");
    }

    void TearDown() override
    {
        fs::current_path(previous);
        // The profiles folder is shared by the whole process, so a configuration left here would
        // change the next test's volumes. Removing a file that does not exist is no error.
        fs::remove(configPath());
    }

    void script(const std::string& text) { run.write("Data/Scripts/Sound.dat", text); }
    static std::string configPath() { return ProfilesList::instance().folder + "Config.dat"; }
    static void config(const std::string& text) { std::ofstream(configPath(), std::ios::binary) << text; }

    // One track, one group of the given paths, times in seconds.
    void simpleScript(int tracks, const std::vector<Group>& groups = {{"Pen", {"Data\\Sounds\\a.wav"}}},
                      int trackTime = 1)
    {
        // Three files are there to choose from, so the number of tracks has to lie between 0 and
        // 3.
        const std::vector<std::string> all{"Data\\Music\\t1.wav", "Data\\Music\\t2.wav", "Data\\Music\\t3.wav"};
        // Equal minimum and maximum fix the track time, and start 1 means the first track, so this
        // script needs no random draw to load.
        script(soundScript({all.begin(), all.begin() + tracks}, trackTime, trackTime, 1, 1, groups));
    }

    // Frames of 100 ms until the condition holds; false when it never does.
    static bool runUntil(SoundPlayer& player, const std::function<bool()>& done, int frames = 1000)
    {
        // The condition is tested ahead of each step, so the loop stops on the first frame that
        // meets it, and no step is made if it already holds. The default of 1000 frames is 100
        // seconds of playing time.
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            // The same time step twice, in seconds and in milliseconds; the two must agree.
            player.update(0.1f, 100);
        }
        return done();
    }

    TempFolder run;
    fs::path previous;
};

} // namespace

TEST_F(SoundPlayerTest, ReadsTheScriptByPosition)
{
    // The second track is spelled in a different case from the file on disk and must still be
    // found. The starting track counts from one in the script, so 2 becomes index 1.
    script(soundScript({"Data\\Music\\t1.wav", "data\\music\\T2.WAV"}, 30, 30, 2, 7,
                       {{"Pen", {"Data\\Sounds\\a.wav", "Data\\Sounds\\b.wav", "Data\\Sounds\\a.wav"}},
                        {"Random", {"Data\\Sounds\\c.wav", "Data\\Sounds\\a.wav"}}}));
    SoundPlayer player;
    ASSERT_TRUE(player.load());

    ASSERT_EQ(player.musicStreams.size(), 2u);
    EXPECT_EQ(player.trackTime, 30);
    EXPECT_EQ(player.currentTrack, 1);
    EXPECT_TRUE(player.musicStreams[1]->isPlaying());
    EXPECT_TRUE(player.musicStreams[1]->getRepeat());
    EXPECT_EQ(player.randomInterval, 7);
    ASSERT_EQ(player.groups.size(), 2u);
    EXPECT_EQ(player.groups[0].name, "Pen");
    EXPECT_EQ(player.groups[0].entries.size(), 3u);
    EXPECT_EQ(player.groups[1].entries[0].path, "Data\\Sounds\\c.wav");
    EXPECT_EQ(player.randomGroup, 1);

    // One effect per path, one reference per entry.
    const auto& shared = player.groups[0].entries[0].effect;
    EXPECT_EQ(shared, player.groups[0].entries[2].effect);
    EXPECT_EQ(shared, player.groups[1].entries[1].effect);
    EXPECT_EQ(shared->refCount(), 3);
    player.setEffectVolume(0.5f);
    EXPECT_EQ(shared->getVolume(), 0.5f);
}

TEST_F(SoundPlayerTest, FailsOrDropsAsTheFilesRequire)
{
    {
        SoundPlayer player;
        EXPECT_FALSE(player.load()) << "no script";
    }
    {
        script("no sections at all\n");
        SoundPlayer player;
        EXPECT_FALSE(player.load()) << "empty script";
    }
    {
        script(soundScript({"Data\\Music\\t1.wav", "Data\\Music\\missing.ogg", "Data\\Music\\t2.wav"}, 1, 1, 1, 1,
                           {}));
        SoundPlayer player;
        EXPECT_FALSE(player.load()) << "missing track";
        // Loading stops at the missing track: the first stream is there and the third is not
        // reached. A missing track is fatal, while the missing effects below are merely left out.
        EXPECT_EQ(player.musicStreams.size(), 1u);
    }
    {
        script(soundScript({"Data\\Music\\t1.wav"}, 1, 1, 1, 1,
                           {{"Pen", {"Data\\Sounds\\a.wav", "Data\\Sounds\\missing.wav", "Data\\Sounds\\broken.wav",
                                     "Data\\Sounds\\b.wav"}},
                            {"Menu", {"Data\\Sounds\\c.wav"}}}));
        SoundPlayer player;
        ASSERT_TRUE(player.load());
        ASSERT_EQ(player.groups[0].entries.size(), 2u);
        // Dropping entries closes the gap, so b.wav moves from index 3 to index 1. The following
        // group keeps its content, because the values of the dropped entries were still read past.
        EXPECT_EQ(player.groups[0].entries[1].path, "Data\\Sounds\\b.wav");
        EXPECT_EQ(player.groups[1].entries.size(), 1u);
    }
}

TEST_F(SoundPlayerTest, CountsThatRunPastTheEntriesStopTheReading)
{
    // Announces four groups and nine effects but contains one of each. Reading ends with the last
    // value and keeps what it has, without making up empty groups.
    script("[Sound]\nTracks=1\nTrack=Data\\Music\\t1.wav\nMin=5\nMax=5\nStart=1\nInterval=3\nGroups=4\n"
           "Group=Pen\nCount=9\nName=a\nPath=Data\\Sounds\\a.wav\n");
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    ASSERT_EQ(player.groups.size(), 1u);
    EXPECT_EQ(player.groups[0].entries.size(), 1u);

    script("[Sound]\nTracks=-4\nMin=5\nMax=5\nStart=1\nInterval=3\nGroups=-1\n");
    SoundPlayer negative;
    ASSERT_TRUE(negative.load());
    EXPECT_TRUE(negative.musicStreams.empty());
    // The negative track count is taken as zero. That the time is 5 shows the reading went
    // straight on with the next value instead of losing its place.
    EXPECT_EQ(negative.trackTime, 5);
    EXPECT_TRUE(negative.groups.empty());
}

TEST_F(SoundPlayerTest, StartTrackAndTrackTimeRules)
{
    // A start from 1 to 3 is used directly as index start - 1; others are drawn, so 0, 4 and -2
    // give 7 mod 3 = 1. The time is the minimum plus the draw modulo the distance to the maximum:
    // 10 to 20 gives 10 + 7 = 17, 10 to 12 gives 10 + 1 = 11, and the reversed pair 50 and 40
    // gives 50 + 7 = 57. Equal limits give the minimum, with no division by zero.
    struct Case {
        int start;
        int minTime;
        int maxTime;
        int expectedTrack;
        int expectedTime;
    };
    // The injected draw is always 7: 7 mod 3 = 1; 7 mod |span|.
    for (const Case c : {Case{1, 10, 10, 0, 10}, Case{3, 10, 20, 2, 17}, Case{0, 10, 12, 1, 11},
                         Case{4, 50, 40, 1, 57}, Case{-2, 0, 0, 1, 0}}) {
        script(soundScript({"Data\\Music\\t1.wav", "Data\\Music\\t2.wav", "Data\\Music\\t3.wav"}, c.minTime,
                           c.maxTime, c.start, 1, {}));
        SoundPlayer player;
        // Set before load, since the starting track and the first track time are drawn there.
        player.random = [] { return 7; };
        ASSERT_TRUE(player.load());
        EXPECT_EQ(player.currentTrack, c.expectedTrack) << "start " << c.start;
        EXPECT_EQ(player.trackTime, c.expectedTime) << "start " << c.start;
        EXPECT_TRUE(player.musicStreams[static_cast<std::size_t>(c.expectedTrack)]->isPlaying());
    }
}

TEST_F(SoundPlayerTest, OneTrackFadesOutAndBackIn)
{
    simpleScript(1);
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    auto& stream = *player.musicStreams[0];

    ASSERT_TRUE(runUntil(player, [&] { return player.fadingOut; }));
    // With a single track the next one is the same track, which fades out and comes back.
    EXPECT_EQ(player.nextTrack, 0);
    ASSERT_TRUE(runUntil(player, [&] { return player.fadingIn; }));
    // runUntil returns on the very frame in which the fade-in begins, so the volume is still zero
    // while the stream already plays.
    EXPECT_EQ(stream.getVolume(), 0.0f);
    EXPECT_TRUE(stream.isPlaying());
    ASSERT_TRUE(runUntil(player, [&] { return !player.fadingIn; }));
    EXPECT_EQ(player.currentTrack, 0);
    EXPECT_EQ(stream.getVolume(), 0.8f);
    // The timer is at zero when the fade-in ends, so the time spent fading does not count towards
    // the next period.
    EXPECT_EQ(player.trackElapsed, 0);
}

TEST_F(SoundPlayerTest, SwitchPicksAnotherTrackThanTheCurrentOne)
{
    simpleScript(2);
    SoundPlayer player;
    // A draw of 0 would name the current track. That the next one is 1 all the same shows that the
    // current track is left out of the choice.
    player.random = [] { return 0; };
    ASSERT_TRUE(player.load());
    ASSERT_EQ(player.currentTrack, 0);

    ASSERT_TRUE(runUntil(player, [&] { return player.fadingOut; }));
    EXPECT_EQ(player.nextTrack, 1);
    // The fade starts from the music volume, 0.8 by default.
    EXPECT_EQ(player.fadeVolume, 0.8f);
    ASSERT_TRUE(runUntil(player, [&] { return player.currentTrack == 1; }));
    EXPECT_TRUE(player.musicStreams[1]->isPlaying());
    EXPECT_FALSE(player.musicStreams[0]->isPlaying());
}

TEST_F(SoundPlayerTest, NoMusicTrackPlaysNothingAndNeverSwitches)
{
    // No tracks, a track time of zero and an interval of zero: the timers are due at once, which
    // would bring out a switch between tracks that are not there.
    script(soundScript({}, 0, 0, 1, 0, {{"Random", {"Data\\Sounds\\a.wav"}}}));
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    player.randomEffectsOn = true;
    for (int i = 0; i < 50; ++i)
        player.update(0.1f, 100);
    EXPECT_FALSE(player.fadingOut);
    // SDL_mixer reports music and effect channels separately. Here no music may play, while -1 in
    // the next call counts the busy channels.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 1) << "random effects still play";
}

TEST_F(SoundPlayerTest, EffectsPlayOnlyForExistingGroupsAndEntries)
{
    simpleScript(1, {{"Pen", {"Data\\Sounds\\a.wav", "Data\\Sounds\\b.wav"}}});
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    // One step outside at each end: group -1, group 1 of one, entry -1 and entry 2 of two. The
    // calls must do nothing, and the valid pair afterwards proves that sound does work.
    for (const auto& [g, e] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 2}})
        player.playEffect(g, e);
    EXPECT_EQ(Mix_Playing(-1), 0);
    player.playEffect(0, 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SoundPlayerTest, RandomEffectsNeedThePlayStateTheGroupAndMusic)
{
    // Two groups that differ in case: just the exact name "Random" counts. The track time of 1000
    // seconds keeps a track change out of this test.
    simpleScript(1, {{"random", {"Data\\Sounds\\a.wav"}}, {"Random", {"Data\\Sounds\\b.wav"}}}, 1000);
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    EXPECT_EQ(player.randomGroup, 1);

    for (int i = 0; i < 20; ++i)
        player.update(0.1f, 100);
    EXPECT_EQ(Mix_Playing(-1), 0) << "off outside play";

    player.randomEffectsOn = true;
    player.setMusicVolume(0.05f);
    // Volumes below 0.1 are taken as silence, so 0.05 becomes exactly zero, both in the player and
    // in the stream.
    EXPECT_EQ(player.musicVolume, 0.0f);
    EXPECT_EQ(player.musicStreams[0]->getVolume(), 0.0f);
    const int elapsed = player.trackElapsed;
    for (int i = 0; i < 20; ++i)
        player.update(0.1f, 100);
    EXPECT_EQ(Mix_Playing(-1), 0) << "silent music stops them";
    // While the music is silent its timer stands still as well, so no track change comes due
    // unheard.
    EXPECT_EQ(player.trackElapsed, elapsed);

    player.setMusicVolume(0.8f);
    // Ten steps make exactly 1000 ms, which equals the interval of one second and is not enough.
    // The eleventh goes beyond it, plays the effect and sets the timer back to zero.
    for (int i = 0; i < 10; ++i)
        player.update(0.1f, 100);
    EXPECT_EQ(Mix_Playing(-1), 0);
    player.update(0.1f, 100);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(player.randomElapsed, 0);
}

TEST_F(SoundPlayerTest, LongPeriodsStopTheirTimersAtTheLargestCount)
{
    simpleScript(1, {{"Random", {"Data\\Sounds\\a.wav"}}});
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    player.randomEffectsOn = true;
    // 2147484 seconds are 2147484000 ms, a little above INT_MAX at 2147483647, so the comparison
    // with the timer must not be made in int.
    player.trackTime = INT_MAX / 1000 + 1;  // a period of more milliseconds than an int holds
    player.randomInterval = INT_MAX / 1000 + 1;
    // 50 ms short of the limit, so the first step of 100 ms would overflow. The timer stays at
    // INT_MAX instead, and as the period is longer still, no fade starts.
    player.trackElapsed = INT_MAX - 50;
    player.randomElapsed = INT_MAX - 50;
    for (int i = 0; i < 3; ++i)
        player.update(0.1f, 100);
    EXPECT_EQ(player.trackElapsed, INT_MAX);
    EXPECT_EQ(player.randomElapsed, INT_MAX);
    EXPECT_FALSE(player.fadingOut);
}

TEST_F(SoundPlayerTest, VolumesComeFromTheAudioSection)
{
    // Values are limited to 0 to 1, so 7 becomes 1 and -2 becomes 0, and those under 0.1 become 0.
    // A missing value or one that is not finite gives 0.8, also for 1e999, which is too large for
    // a double. The section is found by name, so an additional one ahead of it does no harm.
    struct Case {
        std::string config;
        float music;
        float effect;
    };
    const std::string audio = "\n[Audio]\nMusic=0.5\nEffect=0.3\n";
    for (const Case& c : {
             Case{kVideoMode + audio, 0.5f, 0.3f},
             // Defaults appended after a damaged first section: the second one is a video mode.
             Case{std::string(kVideoMode) + "\n" + kVideoMode + audio, 0.5f, 0.3f},
             Case{kVideoMode, 0.8f, 0.8f},
             Case{std::string(kVideoMode) + "\n[Audio]\nMusic=7\nEffect=-2\n", 1.0f, 0.0f},
             Case{std::string(kVideoMode) + "\n[Audio]\nMusic=0.05\nEffect=0.09\n", 0.0f, 0.0f},
             Case{std::string(kVideoMode) + "\n[Audio]\nMusic=0.6\n", 0.6f, 0.8f},
             // No finite number: the defaults.
             Case{std::string(kVideoMode) + "\n[Audio]\nMusic=nan\nEffect=inf\n", 0.8f, 0.8f},
             Case{std::string(kVideoMode) + "\n[Audio]\nMusic=-inf\nEffect=1e999\n", 0.8f, 0.8f},
             Case{std::string(kVideoMode) + "\n[Audio]\nMusic=0.5\nEffect=-nan\n", 0.5f, 0.8f},
         }) {
        config(c.config);
        simpleScript(1);
        SoundPlayer player;
        ASSERT_TRUE(player.load());
        EXPECT_EQ(player.musicVolume, c.music) << c.config;
        EXPECT_EQ(player.effectVolume, c.effect) << c.config;
        // Loading also hands the volumes on to the streams and effects, so the first sound already
        // has the right loudness.
        EXPECT_EQ(player.musicStreams[0]->getVolume(), c.music);
        EXPECT_EQ(player.groups[0].entries[0].effect->getVolume(), c.effect);
    }
}

TEST_F(SoundPlayerTest, WithoutConfigTheDefaultsStayUnapplied)
{
    simpleScript(1);
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    EXPECT_EQ(player.musicVolume, 0.8f);
    EXPECT_EQ(player.effectVolume, 0.8f);
    // Without the file the default exists in the player's field alone; the effect keeps its own
    // initial volume of 1. With a Config.dat that lacks the audio section, the 0.8 does reach the
    // effects.
    EXPECT_EQ(player.groups[0].entries[0].effect->getVolume(), 1.0f);
    player.saveVolumes();
    EXPECT_FALSE(fs::exists(configPath()));
}

TEST_F(SoundPlayerTest, SaveVolumesWritesTheAudioSectionOnly)
{
    simpleScript(1);
    // Once with the audio section present and once without, so that both changing it and appending
    // it are covered. The result has to be the same two sections.
    for (const std::string& before : {std::string(kVideoMode) + "\n[Audio]\nMusic=0.8\nEffect=0.8\n",
                                      std::string(kVideoMode)}) {
        config(before);
        {
            // The inner block destroys the player before the file is read again and before a
            // second player loads.
            SoundPlayer player;
            ASSERT_TRUE(player.load());
            player.setMusicVolume(0.7f);
            player.setEffectVolume(0.0f);
            player.saveVolumes();
        }
        kelc::file::TCfgFile saved;
        ASSERT_TRUE(kelc::file::TCfgFile::loadFile(configPath(), saved, false, ""));
        ASSERT_EQ(saved.sections.size(), 2u);
        EXPECT_EQ(saved.sections[0].name, "Video mode");
        EXPECT_EQ(saved.sections[0].entries[0].value, "800");
        const auto* audio = saved.findSection("Audio");
        ASSERT_NE(audio, nullptr);
        ASSERT_EQ(audio->entries.size(), 2u);
        EXPECT_EQ(audio->entries[0].key, "Music");
        // Written in short form, "0.7" and "0", and read back below to exactly the same float.
        EXPECT_EQ(audio->entries[0].value, "0.7");
        EXPECT_EQ(audio->entries[1].key, "Effect");
        EXPECT_EQ(audio->entries[1].value, "0");

        SoundPlayer again;
        ASSERT_TRUE(again.load());
        EXPECT_EQ(again.musicVolume, 0.7f);
        EXPECT_EQ(again.effectVolume, 0.0f);
    }
}

// The game's own sound script: every file it names exists in the run folder and decodes, so
// no entry is dropped and no group shifts.
TEST(SoundData, EveryFileTheScriptNamesLoads)
{
    const fs::path runDir = runFolder();
    const fs::path previous = fs::current_path();
    fs::current_path(runDir);

    kelc::file::TCfgFile script;
    ASSERT_TRUE(kelc::file::TCfgFile::loadFile("Data\\Scripts\\Sound.dat", script, false, ""));
    ASSERT_FALSE(script.sections.empty());
    // Goes through the script on its own, in the same order as the player, to learn how many
    // tracks and entries it declares.
    kelc::file::SectionCursor in(script.sections[0]);
    const int tracks = in.nextCount();
    std::vector<std::string> trackPaths;
    for (int i = 0; i < tracks; ++i)
        trackPaths.push_back(platform::resolvePath(in.next()));
    // Passes over minimum, maximum, start and interval.
    in.skip(4);
    std::vector<int> declared;
    const int groups = in.nextCount();
    for (int g = 0; g < groups && !in.exhausted(); ++g) {
        in.next();
        declared.push_back(in.nextCount());
        // Two values for each entry, its name and its path.
        in.skip(2 * static_cast<std::size_t>(declared.back()));
    }
    // Being exactly at the end shows that the counts in the script fit its entries; a count that
    // is too small would leave values over.
    EXPECT_TRUE(in.exhausted());
    EXPECT_GE(groups, 14);

    SoundPlayer player;
    const bool loaded = player.load();
    // Whole tracks, not just readable headers.
    for (const std::string& path : trackPaths) {
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        ASSERT_NE(music, nullptr) << path;
        // The duration is negative when it cannot be determined, so that case fails here too.
        EXPECT_GT(Mix_MusicDuration(music), 30.0) << path;
        Mix_FreeMusic(music);
    }
    // Back to the old directory before the result is asserted, so a failed load does not leave the
    // process in the run folder.
    fs::current_path(previous);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(player.musicStreams.size(), static_cast<std::size_t>(tracks));
    EXPECT_GE(tracks, 1);
    // Fatal on purpose: the loop below uses one index for both lists.
    ASSERT_EQ(player.groups.size(), declared.size());
    for (std::size_t g = 0; g < declared.size(); ++g)
        EXPECT_EQ(player.groups[g].entries.size(), static_cast<std::size_t>(declared[g])) << player.groups[g].name;
    // -1 would mean that the script has no group named "Random", and then no random effects would
    // play.
    EXPECT_GE(player.randomGroup, 0);
}
