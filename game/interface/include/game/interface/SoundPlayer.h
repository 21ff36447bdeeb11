#pragma once

#include "audio/AudioDevice.h"
#include "audio/OutputStream.h"
#include "audio/SoundEffect.h"
#include "game/common/EffectPlayer.h"

#include <functional>
#include <string>
#include <vector>

namespace kelc::file {
class SectionCursor;
class TCfgFile;
}

namespace game {

struct SoundEntry {
    std::string name;
    std::string path;
    audio::SoundEffectPtr effect; // entries with one path share one effect
};

struct SoundGroup {
    std::string name;
    std::vector<SoundEntry> entries;
};

// The game's music and sound effects from Data\Scripts\Sound.dat, with the volumes of the
// "Audio" section of Config.dat. Music plays one track at a time on repeat; after trackTime
// seconds it fades out and another track fades in. Effects are addressed by group and entry
// position; the group named "Random" plays now and then during play.
class SoundPlayer : public EffectPlayer {
public:
    SoundPlayer();
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Reads Sound.dat and the volumes and starts the first track.
    bool load();
    // Track switching and random effects; dt in seconds, ms the frame's milliseconds.
    void update(float dt, int ms);
    void playEffect(int group, int entry) override;
    void setMusicVolume(float volume);
    void setEffectVolume(float volume);
    // Writes both volumes into the "Audio" section of Config.dat, adding it when missing.
    void saveVolumes();

    audio::AudioDevicePtr device;
    std::vector<audio::OutputStreamPtr> musicStreams;
    int minTrackTime = 0;
    int maxTrackTime = 0;
    int trackTime = 0;
    int trackElapsed = 0;
    int currentTrack = 0;
    int nextTrack = 0;
    float fadeVolume = 0.0f;
    static constexpr float kDefaultVolume = 0.8f;
    float musicVolume = kDefaultVolume;
    float effectVolume = kDefaultVolume;
    bool fadingOut = false;
    bool fadingIn = false;
    std::vector<SoundGroup> groups;
    int randomGroup = -1;
    bool randomEffectsOn = false;
    int randomInterval = 2;
    int randomElapsed = 0;

    // The random draws of track choice and random effects; rand() unless a test replaces it.
    std::function<int()> random;

private:
    bool loadMusic(kelc::file::SectionCursor& in);
    void loadGroups(kelc::file::SectionCursor& in);
    audio::SoundEffectPtr openEffect(const std::string& path) const;
    void loadVolumes();
    bool loadConfig(kelc::file::TCfgFile& config) const;
    // True when the frame ends with the switch to the next track.
    bool updateMusic(float dt, int ms);
    void updateRandomEffects(int ms);
};

} // namespace game
