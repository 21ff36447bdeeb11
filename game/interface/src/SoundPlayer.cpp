/*
 * Opens the music and sound effects listed in a script, plays them and keeps their volumes in
 * Config.dat. load() opens the device first, then the tracks and effect groups, and applies the
 * stored volumes before the first track starts. After that update() is meant to run each frame: it
 * moves the music through playing, fading out and fading in, and sets off random effects at
 * intervals. Fades use dt in seconds, while the track and effect timers count milliseconds. A
 * music volume of zero halts both.
 */
#include "game/interface/SoundPlayer.h"

#include "audio/AudioLog.h"
#include "audio/SampleSource.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/interface/ProfilesList.h"
#include "game/simulation/Timers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace game {
namespace {

using kelc::file::Section;
using kelc::file::SectionCursor;
using kelc::file::TCfgFile;
using kelc::tv3du::TLog;

constexpr const char* kScriptPath = "Data\\Scripts\\Sound.dat";
constexpr const char* kAudioSection = "Audio";
// A fade from 0.8 down to silence takes 0.8 / 0.2 = 4 seconds.
constexpr float kFadeRate = 0.2f; // volume per second
constexpr float kSilentBelow = 0.1f;

std::string configPath()
{
    return ProfilesList::instance().folder + "Config.dat";
}

// Text that reads as no finite number ("nan", "inf") gives the default.
float readVolume(SectionCursor& in)
{
    const float volume = in.nextFloat();
    // The test has to come before the clamp, which would let a NaN through because comparisons
    // with it are false.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : SoundPlayer::kDefaultVolume;
}

// Volumes under the threshold become exactly zero, the value update() tests for: 0.05 gives 0,
// while 0.1 stays.
float audible(float volume)
{
    return volume < kSilentBelow ? 0.0f : volume;
}

std::string formatVolume(float volume)
{
    std::ostringstream out;
    out << volume;
    return out.str();
}

// Writes value at position index of the section, appending an entry under key when the
// section is shorter.
void setEntry(Section& section, std::size_t index, const char* key, const std::string& value)
{
    // An existing entry keeps its key. A missing one is added at the end whatever the index, so
    // entries have to be written in ascending order.
    if (index < section.entries.size())
        section.entries[index].value = value;
    else
        section.entries.push_back({key, value});
}

} // namespace

// Random choices in this class go through this callable. Its results are used with %, so they must
// not be negative.
SoundPlayer::SoundPlayer() : random([] { return std::rand(); }) {}

SoundPlayer::~SoundPlayer()
{
    // Effects and streams are released before the device they were opened on.
    groups.clear();
    musicStreams.clear();
    device.reset();
}

// A missing script, device or music track makes loading fail, whereas a missing effect or config
// file is only logged.
bool SoundPlayer::load()
{
    TCfgFile script;
    if (!TCfgFile::loadFile(kScriptPath, script, false, "")) {
        TLog::getInstance()->write("<SoundPlayer: load()> Loading \"%s\" script FAILED", kScriptPath);
        return false;
    }
    // Set before the device is opened so that messages from the opening reach the log too. The
    // line is passed as an argument to "%s", so a percent sign in it is harmless.
    audio::setLogSink([](const std::string& line) { TLog::getInstance()->write("%s", line.c_str()); });
    device = audio::AdrOpenDevice();
    if (!device || script.sections.empty())
        return false;

    SectionCursor in(script.sections.front());
    if (!loadMusic(in))
        return false;
    loadGroups(in);
    loadVolumes();
    // Started last, so the first track begins at the volume read from the config.
    if (!musicStreams.empty())
        musicStreams[static_cast<std::size_t>(currentTrack)]->play();
    return true;
}

// Reads in script order: track count, paths, shortest and longest track time, starting track and
// random interval. The cursor is left where loadGroups() has to go on.
bool SoundPlayer::loadMusic(SectionCursor& in)
{
    const int tracks = in.nextCount();
    // A count larger than the script's remaining entries ends the loop at the last entry.
    for (int i = 0; i < tracks && !in.exhausted(); ++i) {
        const std::string& path = in.next();
        audio::OutputStreamPtr stream = audio::AdrOpenSound(device, audio::AdrOpenSampleSource(path), true);
        if (!stream) {
            TLog::getInstance()->write("<SoundPlayer: load()> Loading \"%s\" sound file FAILED", path.c_str());
            return false;
        }
        stream->setVolume(musicVolume);
        stream->setRepeat(true);
        musicStreams.push_back(stream);
    }

    minTrackTime = in.nextInt();
    maxTrackTime = in.nextInt();
    // Widened to 64 bits so the subtraction can't overflow. Times of 60 and 120 give a span of 60
    // and a track time from 60 to 119; equal times skip the modulo, which would divide by zero.
    const std::int64_t span = std::llabs(static_cast<std::int64_t>(maxTrackTime) - minTrackTime);
    trackTime = span == 0 ? minTrackTime : static_cast<int>(minTrackTime + random() % span);

    const auto count = static_cast<int>(musicStreams.size());
    // The script counts tracks from 1, so 1 means index 0. A number outside the list picks a
    // random track.
    const int start = in.nextInt();
    if (start >= 1 && start <= count)
        currentTrack = start - 1;
    else if (count > 0)
        currentTrack = random() % count;
    randomInterval = in.nextInt();
    return true;
}

void SoundPlayer::loadGroups(SectionCursor& in)
{
    const int groupCount = in.nextCount();
    for (int g = 0; g < groupCount && !in.exhausted(); ++g) {
        // The group is stored before its entries are read, so openEffect() also finds a path
        // repeated within the same group.
        groups.push_back({in.next(), {}});
        const int entryCount = in.nextCount();
        for (int e = 0; e < entryCount && !in.exhausted(); ++e) {
            SoundEntry entry;
            entry.name = in.next();
            entry.path = in.next();
            entry.effect = openEffect(entry.path);
            // Skipping keeps stored entries free of null effects, which playEffect() and
            // setEffectVolume() rely on. Name and path have both been read by now, so the cursor
            // stays in step, but later entries move down one position.
            if (!entry.effect) {
                TLog::getInstance()->write("<SoundPlayer: load()> Loading \"%s\" file FAILED", entry.path.c_str());
                continue;
            }
            groups.back().entries.push_back(std::move(entry));
        }
        if (groups.back().name == "Random")
            randomGroup = g;
    }
}

// A path that is already loaded returns the same effect object, so entries with equal paths share
// one effect and its volume.
audio::SoundEffectPtr SoundPlayer::openEffect(const std::string& path) const
{
    for (const SoundGroup& group : groups)
        for (const SoundEntry& entry : group.entries)
            if (entry.path == path)
                return entry.effect;
    return audio::AdrOpenSoundEffect(device, audio::AdrOpenSampleSource(path), audio::SoundEffectType::Single);
}

bool SoundPlayer::loadConfig(TCfgFile& config) const
{
    const std::string path = configPath();
    if (TCfgFile::loadFile(path, config, false, ""))
        return true;
    TLog::getInstance()->write("<SoundPlayer: load()> Loading config file \"%s\" FAILED", path.c_str());
    return false;
}

// The "Audio" section by name, not by position: after start-up has appended the default
// sections to a damaged file, the second section is a "Video mode".
void SoundPlayer::loadVolumes()
{
    TCfgFile config;
    if (!loadConfig(config))
        return;
    // Starting from the present values means that an absent section or entry changes nothing.
    float music = musicVolume;
    float effect = effectVolume;
    if (const Section* audio = config.findSection(kAudioSection)) {
        SectionCursor in(*audio);
        if (!in.exhausted())
            music = readVolume(in);
        if (!in.exhausted())
            effect = readVolume(in);
    }
    // The setters pass the volumes on to what is already loaded, so this has to run after the
    // tracks and groups are opened.
    setMusicVolume(music);
    setEffectVolume(effect);
}

// Reads the file again and changes only the audio entries, so the other sections are written back
// with it. If it can't be read, nothing is saved.
void SoundPlayer::saveVolumes()
{
    TCfgFile config;
    if (!loadConfig(config))
        return;
    Section* audio = config.findSection(kAudioSection);
    if (!audio) {
        config.sections.push_back({kAudioSection, {}});
        // The pointer is taken after push_back, which may move the sections.
        audio = &config.sections.back();
    }
    setEntry(*audio, 0, "Music", formatVolume(musicVolume));
    setEntry(*audio, 1, "Effect", formatVolume(effectVolume));
    config.saveFile("", "");
}

void SoundPlayer::setMusicVolume(float volume)
{
    // fadeVolume is set too, so a change during a fade-out restarts it from the new volume, and
    // one during a fade-in ends it at the next update.
    musicVolume = fadeVolume = audible(volume);
    for (const audio::OutputStreamPtr& stream : musicStreams)
        stream->setVolume(musicVolume);
}

void SoundPlayer::setEffectVolume(float volume)
{
    effectVolume = audible(volume);
    for (const SoundGroup& group : groups)
        for (const SoundEntry& entry : group.entries)
            entry.effect->setVolume(effectVolume);
}

void SoundPlayer::playEffect(int group, int entry)
{
    // Positions outside the loaded groups or entries are ignored, so callers may use fixed numbers
    // even if the script has fewer sounds.
    if (group < 0 || static_cast<std::size_t>(group) >= groups.size())
        return;
    const std::vector<SoundEntry>& entries = groups[static_cast<std::size_t>(group)].entries;
    if (entry < 0 || static_cast<std::size_t>(entry) >= entries.size())
        return;
    entries[static_cast<std::size_t>(entry)].effect->play();
}

void SoundPlayer::update(float dt, int ms)
{
    if (musicVolume == 0.0f)
        return;
    // updateMusic() returns true only in the frame that switches streams, and random effects are
    // skipped for that frame.
    if (!musicStreams.empty() && updateMusic(dt, ms))
        return;
    updateRandomEffects(ms);
}

// Needs at least one stream, which update() checks. Track time is counted only between fades.
bool SoundPlayer::updateMusic(float dt, int ms)
{
    audio::OutputStream& current = *musicStreams[static_cast<std::size_t>(currentTrack)];
    audio::OutputStream& next = *musicStreams[static_cast<std::size_t>(nextTrack)];
    if (fadingOut) {
        fadeVolume -= kFadeRate * dt;
        if (fadeVolume > 0.0f) {
            current.setVolume(fadeVolume);
            return false;
        }
        current.stop();
        fadeVolume = 0.0f;
        fadingOut = false;
        fadingIn = true;
        next.setVolume(0.0f);
        next.play();
        return true;
    }
    if (fadingIn) {
        fadeVolume += kFadeRate * dt;
        if (fadeVolume >= musicVolume) {
            fadeVolume = musicVolume;
            fadingIn = false;
            // The new track becomes current only when its fade-in is complete. next was bound
            // before this change, so the volume below still goes to the right stream.
            currentTrack = nextTrack;
        }
        next.setVolume(fadeVolume);
        return false;
    }
    // trackTime is in seconds and trackElapsed in milliseconds: 60 is compared as 60000. The
    // 64-bit product can't overflow.
    if (trackElapsed < static_cast<std::int64_t>(trackTime) * 1000) {
        addMs(trackElapsed, ms);
        return false;
    }
    const auto count = static_cast<int>(musicStreams.size());
    fadingOut = true;
    trackElapsed = 0;
    nextTrack = random() % count;
    // If the draw repeats the current track, the following one is taken, wrapping at the end: of
    // three tracks, 2 leads to 0. A single track fades out and starts again.
    if (nextTrack == currentTrack)
        nextTrack = currentTrack + 1 < count ? currentTrack + 1 : 0;
    // The fade starts from the stream's own volume.
    fadeVolume = current.getVolume();
    return false;
}

void SoundPlayer::updateRandomEffects(int ms)
{
    if (randomGroup < 0 || !randomEffectsOn)
        return;
    if (randomElapsed < static_cast<std::int64_t>(randomInterval) * 1000) {
        addMs(randomElapsed, ms);
        return;
    }
    randomElapsed = 0;
    const auto count = static_cast<int>(groups[static_cast<std::size_t>(randomGroup)].entries.size());
    // An empty group must not reach the modulo, which would divide by zero. With a single entry no
    // random number is drawn.
    if (count > 1)
        playEffect(randomGroup, random() % count);
    else if (count == 1)
        playEffect(randomGroup, 0);
}

} // namespace game
